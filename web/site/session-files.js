// The session page's files and paper: the session file saved and opened (the format the
// tool and the desktop read), the roster or flight table read from a workbook or CSV,
// the flights' and standings' CSV as the tool writes them, and the sheets for printing
// (session-sheets.js draws them). session.js holds the session and calls bindFiles().
'use strict';

function offerDownload(name, text, type) {
  const link = $('Download');
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  link.click();
  $('FilesStatus').textContent = `${name} を保存しました。`;
}

function fileStem() {
  const stem = [session.date, session.title].filter(Boolean).join(' ') || 'session';
  return stem.replace(/[\\/:*?"<>|]/g, '_');
}

function exportWith(apiName, member, suffix, type) {
  const answer = callApi(apiName, sessionText(), SESSION_LANGUAGE);
  if (!answer.ok) { $('FilesStatus').textContent = answer.error; return; }
  offerDownload(`${fileStem()}${suffix}`, answer[member], type);
}

async function importSessionFile(file) {
  const text = await file.text();
  const answer = callApi('tsubasami_session_file', text, SESSION_LANGUAGE);
  if (!answer.ok) { $('FilesStatus').textContent = `${file.name}：${answer.error}`; return; }
  const hasRecords = session.roster.length > 0 || session.flights.length > 0;
  if (hasRecords && !window.confirm(`今の記録を ${file.name} の記録に置き換えますか？（今の記録は戻せません）`)) return;
  session = completeSession(JSON.parse(answer.file));
  bindValues();
  clearForm();
  changed();
  $('FilesStatus').textContent = `${file.name} を開きました。`;
}

// A roster (or a whole flight table) from a workbook or CSV: its competitors replace
// those with the same bib, its events and flights are added.
async function importRoster(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const at = api._malloc(Math.max(bytes.length, 1));
  api.HEAPU8.set(bytes, at);
  const method = session.setup.method === 'baseline' ? 1 : 0;
  const answer = JSON.parse(api.ccall('tsubasami_session_import_table', 'string',
    ['number', 'number', 'string', 'number', 'number'], [at, bytes.length, file.name, method, SESSION_LANGUAGE]));
  api._free(at);
  if (!answer.ok) { $('RosterStatus').textContent = `${file.name}：${answer.error}`; return; }
  const table = JSON.parse(answer.session);
  (table.roster || []).forEach((competitor) => {
    const at = session.roster.findIndex((c) => c.bib === competitor.bib);
    if (at >= 0) session.roster[at] = competitor; else session.roster.push(competitor);
  });
  (table.events || []).forEach((event) => {
    if (!session.events.some((e) => e.name === event.name) && (table.flights || []).length) session.events.push(event);
  });
  session.flights.push(...(table.flights || []));
  renderTables();
  changed();
  const notes = answer.problems.map((p) => `${p.line} 行目：${p.text}`).join('　');
  $('RosterStatus').textContent = `${file.name} から ${(table.roster || []).length} 人を読み込みました。${notes}`;
}

// The sheets' language: the page's Japanese, or English for a club that needs it; kept on
// the device with the session.
const SHEET_LANGUAGE_KEY = 'tsubasami-sheet-language';

function sheetLanguage() { return Number($('SheetLanguage').value) === 1 ? 1 : 0; }

function renderSheets() {
  const answer = callApi('tsubasami_session_sheets', sessionText(), sheetLanguage());
  if (!answer.ok) { $('FilesStatus').textContent = answer.error; return false; }
  $('Sheets').lang = sheetLanguage() === 1 ? 'en' : 'ja';
  renderSheetPages($('Sheets'), answer.pages);
  return true;
}

function bindFiles() {
  $('ExportSession').addEventListener('click',
    () => exportWith('tsubasami_session_file', 'file', '.tsubasami.json', 'application/json'));
  $('ExportFlights').addEventListener('click',
    () => exportWith('tsubasami_session_flights_csv', 'csv', ' 飛行.csv', 'text/csv'));
  $('ExportStandings').addEventListener('click',
    () => exportWith('tsubasami_session_standings_csv', 'csv', ' 順位.csv', 'text/csv'));
  $('ImportSession').addEventListener('change', (event) => {
    if (event.target.files[0]) importSessionFile(event.target.files[0]);
    event.target.value = '';
  });
  $('RosterFile').addEventListener('change', (event) => {
    if (event.target.files[0]) importRoster(event.target.files[0]);
    event.target.value = '';
  });
  $('PrintSheets').addEventListener('click', () => { if (renderSheets()) window.print(); });
  window.addEventListener('beforeprint', renderSheets);
  $('SheetLanguage').value = localStorage.getItem(SHEET_LANGUAGE_KEY) === '1' ? '1' : '0';
  $('SheetLanguage').addEventListener('change', () => {
    localStorage.setItem(SHEET_LANGUAGE_KEY, String(sheetLanguage()));
  });
  $('NewSession').addEventListener('click', () => {
    if (!window.confirm('今の記録を消して、新しい打ち上げ会を始めますか？（保存していない記録は戻せません）')) return;
    session = emptySession();
    bindValues();
    clearForm();
    changed();
  });
}
