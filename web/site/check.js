// The measurement check of the latest answer, one tap (or F2) away: the ground plan
// drawn to scale as SVG, each station's own height, the closure, the height's band for
// a reading error of ±0.5°, and the verdict in words. It never changes the answer.
'use strict';

const AnswerCheck = (() => {
  const dialog = document.getElementById('CheckWindow');
  const body = document.getElementById('CheckBody');
  let latest = null;  // { texts, answer }

  // The module's texts: one decimal of the exact value, ties to even, as the window and
  // the tool write them (toFixed would round 6.25 up).
  const number = (value) => loaded.oneDecimal(value);
  const metres = (value) => (value === null || value === undefined ? '—' : `${number(value)} m`);
  const percent = (value) => (value === null || value === undefined ? '—' : `${number(value)} %`);
  const degrees = (value) => loaded.degreesText(value);

  const VERDICT_SHORT = {
    closed: '閉じている', open: '開いている', 'weak-geometry': '視線がほぼ平行',
    'behind-station': '観測点の後ろで交わる', 'no-check': '確認できない',
  };

  function bandFigure(value, height) {
    if (value === null) return '—';
    let text = `±${metres(value)}`;
    if (height !== null && height > 0) text += `（${percent((value / height) * 100)}）`;
    return text;
  }

  function bandText(check) {
    if (check.bandRss === null) return '—（この読み取り誤差では仰角が水平か真上を越えることがある）';
    return `${bandFigure(check.bandRss, check.height)}、最悪 ${bandFigure(check.bandWorst, check.height)}`;
  }

  function noCheckReason(check) {
    if (check.crossingDegrees === null) {
      return '観測点が発射点にあるか、距離が正でないため、確認できません。L1 と L2 は発射点から観測点までの距離です。';
    }
    if (check.sighting === null) return '観測点の高さが数として大きすぎるため、確認できません。';
    return '仰角が水平か真上から 5° 以内のため、確認できません。そこでは 0.5° の読み違いだけで観測点の高さが 10 % 以上動きます。';
  }

  function verdictWords(check) {
    switch (check.verdict) {
      case 'closed': return '二つの観測点から出した高さが 10 % 以内で一致しています。測定は閉じています。';
      case 'open':
        return '二つの観測点から出した高さが 10 % を超えて食い違っています。θ1 と θ2、φ1 と φ2、L1 と L2 の入れ違いや読み違いがないか、平面図で視線が足の位置で交わっているかを確かめてください。';
      case 'weak-geometry':
        return `二本の視線がほぼ平行です（交わる角 ${number(check.crossingDegrees)}°）。水平角から足の位置が定まらないため、閉合差は出せません。足が二つの観測点を結ぶ線の近くにあるか、ずっと遠くにあります。`;
      case 'behind-station':
        return '視線が観測点の後ろで交わるか、仰角が 0° から 90° の外にあります。角度を測る向きや符号を確かめてください。';
      default: return noCheckReason(check);
    }
  }

  function rows(check) {
    const s = check.sighting;
    return [
      ['観測点1からの高さ', metres(s && s.h1)],
      ['観測点2からの高さ', metres(s && s.h2)],
      ['閉合差', `${percent(check.closurePercent)}（${VERDICT_SHORT[check.verdict]}）`],
      [`読み取り誤差 ±${degrees(check.readingError)} での幅`, bandText(check)],
    ];
  }

  function element(name, attributes, text) {
    const svg = name !== 'table' && name !== 'tr' && name !== 'th' && name !== 'td' && name !== 'p';
    const node = svg ? document.createElementNS('http://www.w3.org/2000/svg', name) : document.createElement(name);
    Object.entries(attributes || {}).forEach(([key, value]) => node.setAttribute(key, value));
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // The plan: x along the first ground line (to station 1), y along the second (to
  // station 2, drawn upwards), fitted into a 320-unit square.
  function planSvg(check) {
    const { L1, L2, P1, P2 } = check.input;
    const s = check.sighting;
    const points = [[0, 0], [L1, 0], [0, L2]].concat(s ? [[s.footX, s.footY]] : []);
    const xs = points.map((p) => p[0]);
    const ys = points.map((p) => p[1]);
    const span = Math.max(Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys), 1e-9);
    const scale = 240 / span;
    const at = ([x, y]) => [40 + (x - Math.min(...xs)) * scale, 280 - (y - Math.min(...ys)) * scale];
    const svg = element('svg', { viewBox: '0 0 320 320', role: 'img', 'aria-label': '平面図' });
    const line = (a, b, style) => {
      const [x1, y1] = at(a);
      const [x2, y2] = at(b);
      svg.append(element('line', { x1, y1, x2, y2, ...style }));
    };
    const point = (p, label, colour) => {
      const [cx, cy] = at(p);
      svg.append(element('circle', { cx, cy, r: 3.5, fill: colour }));
      svg.append(element('text', { x: cx + 6, y: cy - 6, 'font-size': 12 }, label));
    };
    line([0, 0], [L1, 0], { stroke: '#888' });
    line([0, 0], [0, L2], { stroke: '#888' });
    if (s) {
      line([L1, 0], [s.footX, s.footY], { stroke: '#00c', 'stroke-width': 1.5 });
      line([0, L2], [s.footX, s.footY], { stroke: '#00c', 'stroke-width': 1.5 });
    }
    if (check.height !== null) {
      [[[L1, 0], P1], [[0, L2], P2]].forEach(([station, phi]) => {
        const [cx, cy] = at(station);
        const r = Math.abs(check.height / Math.tan(phi)) * scale;
        if (Number.isFinite(r) && r < 4000) {
          svg.append(element('circle', { cx, cy, r, fill: 'none', stroke: '#d00', 'stroke-dasharray': '4 3' }));
        }
      });
    }
    point([0, 0], '発射点', '#000');
    point([L1, 0], '観測点1', '#000');
    point([0, L2], '観測点2', '#000');
    if (s) point([s.footX, s.footY], '足', '#00c');
    return svg;
  }

  function render() {
    body.replaceChildren();
    const api = loaded;
    if (!latest || !api) {
      body.append(element('p', {}, 'まだ答えがありません。計算すると、ここに測定の確認が出ます。'));
      return;
    }
    const check = api.check(latest.texts, api.defaultReadingError);
    body.append(element('p', {}, `高さh ${latest.answer} m`));
    if (check.converted) body.append(planSvg(check));
    const table = element('table');
    if (check.converted) {
      rows(check).forEach(([name, figure]) => {
        const row = element('tr');
        row.append(element('th', {}, name), element('td', {}, figure));
        table.append(row);
      });
    }
    body.append(table, element('p', { id: 'CheckWords' }, check.converted ? verdictWords(check) : ''));
    body.append(element('p', { class: 'legend' },
      '平面図は縮尺どおりです。青の線は θ1、θ2 の視線で、交わる所が足です。赤の破線の円は、答えの高さ h から各観測点と足の距離（h ÷ tan φ）を描いたもので、測定が正しければ二つとも足を通ります。'));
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
