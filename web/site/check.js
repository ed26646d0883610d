// The measurement check of the latest answer, one tap (or F2) away: the ground plan
// drawn to scale as SVG, the window's table of figures and its words on the verdict.
// The module composes all of it as the window does; this file only lays it out. It
// never changes the answer.
'use strict';

const AnswerCheck = (() => {
  const dialog = document.getElementById('CheckWindow');
  const body = document.getElementById('CheckBody');
  const SVG = 'http://www.w3.org/2000/svg';
  let latest = null;  // { texts, answer }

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

  // The plan exactly as the window paints it, scaled to the room the dialog has.
  function planSvg(plan, name) {
    const svg = svgElement('svg', {
      viewBox: `0 0 ${plan.width} ${plan.height}`, role: 'img', 'aria-label': name, class: 'plan',
    });
    svg.append(svgElement('rect', { width: plan.width, height: plan.height, fill: '#ffffff' }));
    plan.shapes.forEach((shape) => svg.append(SHAPES[shape.kind](shape)));
    return svg;
  }

  function table(rows) {
    const node = element('table');
    rows.forEach(([name, figure], i) => {
      const row = element('tr', i === rows.length - 1 ? { class: 'under' } : {});
      row.append(element('th', {}, name), element('td', {}, figure));
      node.append(row);
    });
    return node;
  }

  function render() {
    body.replaceChildren();
    const api = loaded;
    if (!api) return;
    const texts = api.checkTexts;
    if (!latest) {
      body.append(element('p', {}, texts.noAnswerYet));
      return;
    }
    const check = api.check(latest.texts, api.defaultReadingError);
    if (!check.converted) return;
    body.append(planSvg(check.plan, texts.planName));
    body.append(table([[texts.answerRow, `${latest.answer} m`], ...check.figures]));
    body.append(element('p', { id: 'CheckWords' }, check.words));
    body.append(element('p', { class: 'legend' }, texts.legend));
  }

  function answered(texts, answer) {
    latest = { texts: texts.slice(), answer };
    if (dialog.open) render();
  }

  function open() {
    render();
    if (dialog.open) return;
    const returnTo = document.activeElement;
    dialog.addEventListener('close', () => {
      if (returnTo && returnTo.focus) returnTo.focus({ preventScroll: true });
    }, { once: true });
    dialog.showModal();
    document.getElementById('CheckClose').focus();
  }

  document.getElementById('CheckButton').addEventListener('click', open);
  return { answered, open };
})();
