// The measurement check of the latest answer in a panel beside the window (below it on
// a phone), as the desktop's check window stays beside its main window: it follows every
// new answer without taking the focus from the window. It shows the ground plan, drawn
// by the module for the room the panel has and the panel's text size, as SVG; the
// window's table of figures; and its words on the verdict. The module composes all of
// it as the window does; this file only lays it out. It never changes the answer.
'use strict';

const AnswerCheck = (() => {
  const panel = byId('CheckPanel');
  const body = byId('CheckBody');
  const opener = byId('CheckButton');
  const SVG = 'http://www.w3.org/2000/svg';
  // The plan is 26 text heights square, as the window draws it, or the panel's width.
  const PLAN_TEXT_HEIGHTS = 26;
  const TEXT_HEIGHT_PER_FONT = 1.25;
  let latest = null;  // { texts, answer }
  let drawnWidth = 0;

  function element(name, attributes, text) {
    const node = document.createElement(name);
    Object.entries(attributes || {}).forEach(([key, value]) => node.setAttribute(key, value));
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function svgElement(name, attributes, text) {
    const node = document.createElementNS(SVG, name);
    Object.entries(attributes || {}).forEach(([key, value]) => node.setAttribute(key, value));
    if (text !== undefined) node.textContent = text;
    return node;
  }

  const DASHES = { solid: null, dashed: '4 3', dotted: '1 3' };

  function stroke(shape) {
    const attributes = { stroke: shape.ink, 'stroke-width': shape.width, fill: 'none' };
    if (DASHES[shape.stroke]) attributes['stroke-dasharray'] = DASHES[shape.stroke];
    return attributes;
  }

  // An arc as the window's painter draws it: angles counter-clockwise as seen.
  function arcPath(arc) {
    const at = (degrees) => {
      const radians = (degrees * Math.PI) / 180;
      return [arc.cx + arc.r * Math.cos(radians), arc.cy - arc.r * Math.sin(radians)];
    };
    const [x1, y1] = at(arc.start);
    const [x2, y2] = at(arc.start + arc.span);
    const large = Math.abs(arc.span) > 180 ? 1 : 0;
    const sweep = arc.span > 0 ? 0 : 1;
    return `M ${x1} ${y1} A ${arc.r} ${arc.r} 0 ${large} ${sweep} ${x2} ${y2}`;
  }

  const LABEL_ANCHOR = {
    start: { 'text-anchor': 'start' },
    end: { 'text-anchor': 'end' },
    middle: { 'text-anchor': 'middle', 'dominant-baseline': 'central' },
  };

  const SHAPES = {
    line: (s) => svgElement('line', { x1: s.x1, y1: s.y1, x2: s.x2, y2: s.y2, ...stroke(s) }),
    polyline: (s) => svgElement('polyline', { points: s.points.map((p) => p.join(',')).join(' '), ...stroke(s) }),
    circle: (s) => svgElement('circle', { cx: s.cx, cy: s.cy, r: s.r, ...stroke(s) }),
    arc: (s) => svgElement('path', { d: arcPath(s), ...stroke(s) }),
    dot: (s) => svgElement('circle', {
      cx: s.cx, cy: s.cy, r: s.r, stroke: s.ink, 'stroke-width': 1.5, fill: s.filled ? s.ink : '#ffffff',
    }),
    label: (s) => svgElement('text', { x: s.x, y: s.y, fill: s.ink, ...LABEL_ANCHOR[s.anchor] }, s.text),
  };

  // The plan exactly as the window paints it, one plan unit to one CSS pixel.
  function planSvg(plan, name) {
    const svg = svgElement('svg', {
      viewBox: `0 0 ${plan.width} ${plan.height}`, width: plan.width, height: plan.height,
      role: 'img', 'aria-label': name, class: 'plan',
    });
    svg.append(svgElement('rect', { width: plan.width, height: plan.height, fill: '#ffffff' }));
    plan.shapes.forEach((shape) => svg.append(SHAPES[shape.kind](shape)));
    return svg;
  }

  function table(rows) {
    const node = element('table');
    rows.forEach(([name, figure], i) => {
      const row = element('tr', i === rows.length - 1 ? { class: 'under' } : {});
      row.append(element('th', { scope: 'row' }, name), element('td', {}, figure));
      node.append(row);
    });
    return node;
  }

  // The plan's size and text for the panel's width and font: { width, height, textHeight, font }.
  function planSize() {
    const font = parseFloat(getComputedStyle(body).fontSize);
    const textHeight = Math.round(font * TEXT_HEIGHT_PER_FONT);
    const side = Math.floor(Math.min(body.clientWidth, PLAN_TEXT_HEIGHTS * textHeight));
    return { width: side, height: side, textHeight, font };
  }

  function render() {
    body.replaceChildren();
    drawnWidth = body.clientWidth;
    const api = loaded;
    if (!api) return;
    const texts = api.checkTexts;
    if (!latest) {
      body.append(element('p', {}, texts.noAnswerYet));
      return;
    }
    const size = planSize();
    const check = api.check(latest.texts, api.defaultReadingError, size);
    if (!check.converted) return;
    body.style.setProperty('--plan-font', `${size.font}px`);
    body.append(planSvg(check.plan, texts.planName));
    body.append(table([[texts.answerRow, `${latest.answer} m`], ...check.figures]));
    body.append(element('p', { id: 'CheckWords' }, check.words));
    body.append(element('p', { class: 'legend' }, texts.legend));
  }

  // Draws the panel again (once the module has loaded, say).
  function refresh() {
    if (!panel.hidden) render();
  }

  function answered(texts, answer) {
    latest = { texts: texts.slice(), answer };
    if (!panel.hidden) render();
  }

  // Shows the panel (focus: moves the keyboard there, as the desktop activates its window).
  function open({ focus }) {
    const opening = panel.hidden;
    panel.hidden = false;
    opener.setAttribute('aria-expanded', 'true');
    if (opening) render();
    if (focus) PageRegions.enter('CheckPanel');
  }

  function close() {
    const hadFocus = panel.contains(document.activeElement);
    panel.hidden = true;
    opener.setAttribute('aria-expanded', 'false');
    if (hadFocus) PageRegions.enterWindow();
  }

  opener.addEventListener('click', () => open({ focus: true }));
  byId('CheckClose').addEventListener('click', close);
  panel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !MessageBoxes.isOpen()) {
      event.preventDefault();
      close();
    }
  });
  // A new width (a turned phone, a resized window) draws the plan for it.
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(() => {
      if (!panel.hidden && body.clientWidth !== drawnWidth) render();
    }).observe(body);
  }
  return { answered, open, refresh };
})();
