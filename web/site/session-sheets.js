// The session's printable sheets as HTML: the pages the module describes
// (tsubasami_session_sheets, millimetres from each A4 page's top left) drawn one
// sheet per printed page, boxes and lines in an SVG under the texts. A text whose font
// draws it wider than its box is narrowed to the box, never past it.
'use strict';

const SVG_NS = 'http://www.w3.org/2000/svg';

function sheetSvgElement(name, attributes) {
  const element = document.createElementNS(SVG_NS, name);
  Object.entries(attributes).forEach(([key, value]) => element.setAttribute(key, String(value)));
  return element;
}

// Shaded boxes first, under everything; then the outlines and the lines.
function drawSheetShapes(page) {
  const svg = sheetSvgElement('svg', { viewBox: '0 0 210 297', class: 'sheet-shapes' });
  page.boxes.filter((box) => box[5]).forEach(([x, y, width, height]) => {
    svg.appendChild(sheetSvgElement('rect', { x, y, width, height, fill: '#ddd' }));
  });
  page.boxes.filter((box) => box[4] > 0).forEach(([x, y, width, height, line]) => {
    svg.appendChild(sheetSvgElement('rect', { x, y, width, height, fill: 'none', stroke: '#000', 'stroke-width': line }));
  });
  page.lines.forEach(([x1, y1, x2, y2, line]) => {
    svg.appendChild(sheetSvgElement('line', { x1, y1, x2, y2, stroke: '#000', 'stroke-width': line }));
  });
  return svg;
}

function drawSheetText(run) {
  const box = document.createElement('div');
  box.className = `sheet-text align-${run.align}`;
  box.style.cssText = `left:${run.x}mm;top:${run.y}mm;width:${run.w}mm;height:${run.h}mm;`
    + `line-height:${run.h}mm;font-size:${run.size}pt;font-weight:${run.bold ? 700 : 400}`;
  const inner = document.createElement('span');
  inner.textContent = run.text;
  box.appendChild(inner);
  return box;
}

// Narrows each run that its font draws wider than its box.
function fitSheetTexts(container) {
  container.querySelectorAll('.sheet-text').forEach((box) => {
    const inner = box.firstChild;
    const room = box.clientWidth;
    const width = inner.getBoundingClientRect().width;
    if (room > 0 && width > room) inner.style.transform = `scaleX(${room / width})`;
  });
}

// Replaces the contents of `container` with `pages`.
function renderSheetPages(container, pages) {
  container.textContent = '';
  pages.forEach((page) => {
    const sheet = document.createElement('div');
    sheet.className = `sheet-page sheet-${page.kind}`;
    sheet.appendChild(drawSheetShapes(page));
    page.texts.forEach((run) => sheet.appendChild(drawSheetText(run)));
    container.appendChild(sheet);
  });
  fitSheetTexts(container);
}
