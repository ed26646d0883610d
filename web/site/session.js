// The launch day's session on the page: its setup, events, roster and flights, kept as
// the text of a session file (the format the tool and the desktop read) in this
// device's storage after every change, so that nothing typed is lost across reloads,
// a closed tab or a lost network. Everything that follows from the session (each
// flight's status, words and height, the problems, the standings, the CSV files, the
// sheets) comes from the session's module (web/module/session_api.h), never from here.
// Its files and paper are in session-files.js.
'use strict';

const STORAGE_KEY = 'tsubasami-session';
const SESSION_LANGUAGE = 0;  // Japanese, as the page speaks
const $ = (id) => document.getElementById(id);

// The module's factory, from tsubasami-session.js.
const createSessionModule = window.createTsubasamiSession;
const sessionModule = typeof createSessionModule === 'function'
  ? createSessionModule({ preRun: [(m) => { m.ENV.LANG = 'ja_JP.UTF-8'; }] })
  : Promise.reject(new Error('the module script did not load'));
let api = null;
let evaluation = null;
let editing = null;  // the index of the flight in the form, or null for a new one

function emptySession() {
  return {
    format: 'tsubasami-session', version: 1, title: '', date: '',
    setup: { method: 'two-line', l1: '', l2: '', baseline: '', eye_heights: ['', ''], rule: 'no-score' },
    events: [{ name: '高度', kind: 'highest' }], roster: [], flights: [],
  };
}

// A session file's object with every member the page edits present.
function completeSession(file) {
  const session = Object.assign(emptySession(), file);
  session.setup = Object.assign(emptySession().setup, file.setup || {});
  session.setup.eye_heights = (session.setup.eye_heights || ['', '']).slice(0, 2);
  ['events', 'roster', 'flights'].forEach((key) => { session[key] = session[key] || []; });
  return session;
}

function loadStored() {
  try {
    const text = localStorage.getItem(STORAGE_KEY);
    return text ? completeSession(JSON.parse(text)) : emptySession();
  } catch (error) {
    return emptySession();
  }
}

let session = loadStored();

// The session file's text the module reads. Eye heights count with the baseline method
// alone: typed for it and kept on the device, they are left out under the two-line one.
function sessionText(value) {
  const file = value || session;
  if (file.setup.method === 'baseline') return JSON.stringify(file);
  return JSON.stringify(Object.assign({}, file, { setup: Object.assign({}, file.setup, { eye_heights: ['', ''] }) }));
}

function callApi(name, ...args) {
  const types = args.map((arg) => (typeof arg === 'number' ? 'number' : 'string'));
  return JSON.parse(api.ccall(name, 'string', types, args));
}

function store() {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(session));
  } catch (error) {
    $('FilesStatus').textContent = '端末に残せませんでした。記録のファイルを保存してください。';
  }
}

// Stores the session and shows what follows from it: at once, or while a field is typed
// in, once the typing pauses (a session of 300 flights takes the module about 0.1 s).
let pendingRefresh = null;
function changed(whileTyping) {
  store();
  clearTimeout(pendingRefresh);
  if (whileTyping) {
    pendingRefresh = setTimeout(refresh, 200);
  } else {
    refresh();
  }
}

function element(name, attributes, text) {
  const node = document.createElement(name);
  Object.entries(attributes || {}).forEach(([key, value]) => { node[key] = value; });
  if (text !== undefined) node.textContent = text;
  return node;
}

function setPath(path, value) {
  const keys = path.split('.');
  let at = session;
  keys.slice(0, -1).forEach((key) => { at = at[key]; });
  at[keys[keys.length - 1]] = value;
}

function getPath(path) {
  return path.split('.').reduce((at, key) => (at === undefined ? undefined : at[key]), session);
}

function showMethod() {
  const baseline = session.setup.method === 'baseline';
  document.body.classList.toggle('method-baseline', baseline);
  document.body.classList.toggle('method-two-line', !baseline);
}

function bindSetup() {
  document.querySelectorAll('[data-path]').forEach((input) => {
    input.value = getPath(input.dataset.path) || input.value;
    input.addEventListener(input.tagName === 'SELECT' ? 'change' : 'input', () => {
      setPath(input.dataset.path, input.value);
      showMethod();
      changed(input.tagName !== 'SELECT');
    });
  });
  showMethod();
}

// One row of an editable table: an input per member of `item`, and a remove button.
function editableRow(list, index, members, label) {
  const item = list[index];
  const row = element('tr');
  members.forEach(({ key, choices, caption }) => {
    const cell = element('td');
    const input = choices ? element('select') : element('input', { autocomplete: 'off' });
    if (choices) choices.forEach(([value, words]) => input.appendChild(element('option', { value }, words)));
    input.value = item[key] || (choices ? choices[0][0] : '');
    input.setAttribute('aria-label', `${caption}（${label(item, index)}）`);
    input.addEventListener(choices ? 'change' : 'input', () => { item[key] = input.value; changed(!choices); });
    cell.appendChild(input);
    row.appendChild(cell);
  });
  const remove = element('button', { type: 'button', className: 'remove' }, '削除');
  remove.setAttribute('aria-label', `${label(item, index)}を削除`);
  remove.addEventListener('click', () => {
    if (!window.confirm(`${label(item, index)}を削除しますか？`)) return;
    list.splice(index, 1);
    renderTables();
    changed();
  });
  row.appendChild(element('td', { className: 'actions' })).appendChild(remove);
  return row;
}

// Each cell's column heading, shown beside it where the table is laid out as cards (phones).
function labelCells(table) {
  const heads = [...table.tHead.rows[0].cells].map((cell) => cell.textContent);
  [...table.tBodies[0].rows].forEach((row) => {
    [...row.cells].forEach((cell, i) => { cell.dataset.label = heads[i] || ''; });
  });
}

function renderTable(tableId, list, members, label) {
  const body = $(tableId).tBodies[0];
  body.textContent = '';
  list.forEach((item, index) => body.appendChild(editableRow(list, index, members, label)));
  labelCells($(tableId));
}

const EVENT_MEMBERS = [
  { key: 'name', caption: '種目名' },
  { key: 'kind', caption: '順位の決め方', choices: [['highest', '高いほど上位'], ['target', '目標に近いほど上位']] },
  { key: 'target', caption: '目標の高さ' },
];
const ROSTER_MEMBERS = [{ key: 'bib', caption: 'ゼッケン' }, { key: 'name', caption: '氏名' }, { key: 'team', caption: 'チーム' }];

function renderTables() {
  renderTable('EventTable', session.events, EVENT_MEMBERS, (item, index) => `種目${index + 1}`);
  renderTable('RosterTable', session.roster, ROSTER_MEMBERS, (item, index) => `選手${index + 1}`);
}

function renderChoices() {
  const select = $('FlightEvent');
  const chosen = select.value;
  select.textContent = '';
  session.events.forEach((event) => select.appendChild(element('option', { value: event.name }, event.name)));
  if (session.events.some((event) => event.name === chosen)) select.value = chosen;
  const bibs = $('BibList');
  bibs.textContent = '';
  session.roster.forEach((c) => bibs.appendChild(element('option', { value: c.bib, label: `${c.name} ${c.team}` })));
}

function renderProblems() {
  const list = $('Problems');
  list.textContent = '';
  (evaluation.problems || []).forEach((problem) => list.appendChild(element('li', {}, problem.text)));
}

function readingText(station) {
  if (station.lost) return 'ロスト';
  const phi = station.phi || '—';
  return session.setup.method === 'baseline' ? phi : `${station.theta || '—'} / ${phi}`;
}

function flightRow(flight, index) {
  const result = evaluation.flights[index] || {};
  const competitor = session.roster.find((c) => c.bib === flight.bib) || {};
  const row = element('tr', { className: `status-${result.status || 'pending'}` });
  const stations = flight.stations || [{}, {}];
  [String(index + 1), flight.bib, competitor.name || '', flight.event, String(flight.attempt || 1),
    readingText(stations[0] || {}), readingText(stations[1] || {}),
    (flight.reflight ? '再飛行の記録。' : '') + (result.words || ''),
    (result.height || '') + (result.eyeHeight ? '（目の高さを含む）' : '')]
    .forEach((text) => row.appendChild(element('td', {}, text)));
  const edit = element('button', { type: 'button' }, '直す');
  edit.setAttribute('aria-label', `飛行${index + 1}を直す`);
  edit.addEventListener('click', () => loadFlight(index));
  const remove = element('button', { type: 'button', className: 'remove' }, '削除');
  remove.setAttribute('aria-label', `飛行${index + 1}を削除`);
  remove.addEventListener('click', () => {
    if (!window.confirm(`飛行${index + 1}（ゼッケン ${flight.bib}）の記録を削除しますか？`)) return;
    session.flights.splice(index, 1);
    changed();
  });
  const cell = element('td', { className: 'actions' });
  cell.append(edit, remove);
  row.appendChild(cell);
  return row;
}

function renderFlights() {
  const body = $('FlightTable').tBodies[0];
  body.textContent = '';
  session.flights.forEach((flight, index) => body.appendChild(flightRow(flight, index)));
  labelCells($('FlightTable'));
}

function standingsTable(caption, heads, rows) {
  const table = element('table', { className: 'grid standings' });
  table.appendChild(element('caption', {}, caption));
  const head = table.appendChild(element('thead')).appendChild(element('tr'));
  heads.forEach((text) => head.appendChild(element('th', { scope: 'col' }, text)));
  const body = table.appendChild(element('tbody'));
  rows.forEach((cells) => {
    const row = body.appendChild(element('tr'));
    cells.forEach((text) => row.appendChild(element('td', {}, text === null ? '—' : String(text))));
  });
  return table;
}

function renderStandings() {
  const box = $('Standings');
  box.textContent = '';
  (evaluation.standings || []).forEach((event) => {
    const target = event.kind === 'target';
    const title = target ? `${event.event}（目標 ${event.target} m）` : event.event;
    const heads = ['順位', 'ゼッケン', '氏名', 'チーム', ...(target ? ['目標との差[m]', '高さ[m]'] : ['高さ[m]'])];
    box.appendChild(standingsTable(title, heads, event.competitors.map((c) => [c.rank, c.bib, c.name, c.team,
      ...(target ? [c.result, c.height] : [c.height])])));
    if (event.teams.length > 0) {
      box.appendChild(standingsTable(`${event.event}：チーム`, ['順位', 'チーム', '合計[m]', '記録のある人'],
        event.teams.map((t) => [t.rank, t.team, t.total, `${t.scored}/${t.members}`])));
    }
  });
}

function refresh() {
  if (!api) return;
  evaluation = callApi('tsubasami_session_evaluate', sessionText(), SESSION_LANGUAGE);
  if (!evaluation.ok) {
    $('FilesStatus').textContent = evaluation.error;
    evaluation = { problems: [], flights: [], standings: [] };
  }
  renderChoices();
  renderProblems();
  renderFlights();
  renderStandings();
  showPreview();
}

// A reading box's text: "ロスト", "lost" or "l" marks the station lost.
function isLostWord(text) { return ['ロスト', 'lost', 'l', 'ｌ'].includes(text.trim().toLowerCase()); }

function stationFromForm(n) {
  const theta = $(`Theta${n}`).value.trim();
  const phi = $(`Phi${n}`).value.trim();
  if ($(`Lost${n}`).checked || isLostWord(theta) || isLostWord(phi)) return { lost: true };
  return session.setup.method === 'baseline' ? { phi } : { theta, phi };
}

function flightFromForm() {
  const flight = {
    bib: $('FlightBib').value.trim(), event: $('FlightEvent').value,
    attempt: Math.max(1, parseInt($('FlightAttempt').value, 10) || 1),
    stations: [stationFromForm(1), stationFromForm(2)],
  };
  if ($('FlightReflight').checked) flight.reflight = true;
  const note = $('FlightNote').value.trim();
  if (note) flight.note = note;
  return flight;
}

// The flight being typed, as the session would judge it.
function showPreview() {
  const preview = $('FlightPreview');
  if (!api || !$('FlightBib').value.trim()) { preview.textContent = ''; return; }
  const trial = Object.assign({}, session, { flights: [flightFromForm()] });
  const answer = callApi('tsubasami_session_evaluate', sessionText(trial), SESSION_LANGUAGE);
  const result = answer.ok && answer.flights[0];
  if (!result) { preview.textContent = ''; return; }
  const competitor = session.roster.find((c) => c.bib === trial.flights[0].bib);
  preview.textContent = `${competitor ? `${competitor.name}：` : ''}${result.words}`
    + (result.height ? `　高さ ${result.height} m` : '');
  preview.className = `preview status-${result.status}`;
}

// The attempt a new flight of `bib` in `event` is: the next one, or for a re-flight the
// last one flown (the attempt it flies again).
function attemptFor(bib, event, reflight) {
  const attempts = session.flights.filter((f) => f.bib === bib && f.event === event).map((f) => f.attempt || 1);
  const last = attempts.length ? Math.max(...attempts) : 0;
  return reflight ? Math.max(last, 1) : last + 1;
}

// Whether the competitor's last flight in the event is owed a re-flight (its status says so).
function owesReflight(bib, event) {
  const at = session.flights.map((f, i) => (f.bib === bib && f.event === event ? i : -1)).filter((i) => i >= 0).pop();
  return at !== undefined && evaluation !== null && (evaluation.flights[at] || {}).status === 're-flight';
}

// A new flight's attempt, and its re-flight mark when the bib or the event changes.
function suggestAttempt(event) {
  if (editing !== null) return;
  const bib = $('FlightBib').value.trim();
  if (event.target.id !== 'FlightReflight') $('FlightReflight').checked = owesReflight(bib, $('FlightEvent').value);
  $('FlightAttempt').value = String(attemptFor(bib, $('FlightEvent').value, $('FlightReflight').checked));
}

function clearForm() {
  ['FlightBib', 'Theta1', 'Phi1', 'Theta2', 'Phi2', 'FlightNote'].forEach((id) => { $(id).value = ''; });
  ['Lost1', 'Lost2', 'FlightReflight'].forEach((id) => { $(id).checked = false; });
  $('FlightAttempt').value = '1';
  editing = null;
  $('RecordFlight').textContent = '記録する（Enter）';
  showPreview();
}

function loadFlight(index) {
  const flight = session.flights[index];
  clearForm();
  editing = index;
  $('FlightBib').value = flight.bib;
  $('FlightEvent').value = flight.event;
  $('FlightAttempt').value = String(flight.attempt || 1);
  (flight.stations || []).forEach((station, i) => {
    $(`Lost${i + 1}`).checked = Boolean(station.lost);
    $(`Theta${i + 1}`).value = station.theta || '';
    $(`Phi${i + 1}`).value = station.phi || '';
  });
  $('FlightReflight').checked = Boolean(flight.reflight);
  $('FlightNote').value = flight.note || '';
  $('RecordFlight').textContent = `飛行${index + 1}を直す（Enter）`;
  showPreview();
  $('FlightBib').focus();
}

function recordFlight(event) {
  event.preventDefault();
  const flight = flightFromForm();
  if (!flight.bib) { $('FlightBib').focus(); return; }
  if (editing === null) {
    session.flights.push(flight);
  } else {
    session.flights[editing] = flight;
  }
  const chosenEvent = flight.event;
  clearForm();
  $('FlightEvent').value = chosenEvent;
  changed();
  $('FlightBib').focus();
}

function bindFlightForm() {
  $('FlightForm').addEventListener('submit', recordFlight);
  $('FlightForm').addEventListener('input', showPreview);
  $('FlightForm').addEventListener('change', showPreview);
  ['FlightBib', 'FlightEvent', 'FlightReflight'].forEach((id) => $(id).addEventListener('change', suggestAttempt));
  $('ClearFlight').addEventListener('click', () => { clearForm(); $('FlightBib').focus(); });
}

function bindValues() {
  document.querySelectorAll('[data-path]').forEach((input) => {
    const value = getPath(input.dataset.path);
    input.value = value || (input.tagName === 'SELECT' ? input.options[0].value : '');
  });
  showMethod();
  renderTables();
}

function bindTables() {
  $('AddEvent').addEventListener('click', () => {
    session.events.push({ name: '', kind: 'highest' });
    renderTables();
    changed();
    $('EventTable').tBodies[0].lastChild.querySelector('input').focus();
  });
  $('AddCompetitor').addEventListener('click', () => {
    session.roster.push({ bib: String(session.roster.length + 1), name: '', team: '' });
    renderTables();
    changed();
    $('RosterTable').tBodies[0].lastChild.querySelectorAll('input')[1].focus();
  });
}

// Another tab of the page changed the session: show its version.
window.addEventListener('storage', (event) => {
  if (event.key !== STORAGE_KEY || !event.newValue) return;
  session = completeSession(JSON.parse(event.newValue));
  bindValues();
  refresh();
});

bindSetup();
bindValues();
bindTables();
bindFlightForm();
bindFiles();
sessionModule.then((module) => {
  api = module;
  refresh();
  document.body.dataset.ready = 'true';
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');  // the whole site, offline
}, () => {
  $('ModuleStatus').hidden = false;
  $('ModuleStatus').textContent = '計算の部品を読み込めませんでした。ページを読み込み直してください。';
});
