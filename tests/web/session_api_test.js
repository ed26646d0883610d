// The session's module under Node (web/module/session_api.h) against the real tool: for
// each session file and flight table of tests/cli/session_fixtures, the page's flights
// and standings CSV must be the bytes `tsubasami-calc --session FILE [--standings]`
// writes, and a table the page imports must be the session the tool saves from it
// (--save-session); the statuses, words and refusals are checked on their own.
//
//   node --no-experimental-fetch tests/web/session_api_test.js SITE_DIR FIXTURES TOOL
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function tool(toolPath, args) {
  return childProcess.execFileSync(toolPath, args, { env: { LANG: 'ja_JP.UTF-8', PATH: process.env.PATH } });
}

async function sessionApi(siteDir) {
  const create = require(path.resolve(siteDir, 'tsubasami-session.js'));
  const module = await create({ preRun: [(m) => { m.ENV.LANG = 'ja_JP.UTF-8'; }] });
  const call = (name, ...args) => JSON.parse(module.ccall(name, 'string',
    args.map((arg) => (typeof arg === 'number' ? 'number' : 'string')), args));
  const importTable = (bytes, name, method) => {
    const at = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, at);
    const answer = JSON.parse(module.ccall('tsubasami_session_import_table', 'string',
      ['number', 'number', 'string', 'number', 'number'], [at, bytes.length, name, method, 0]));
    module._free(at);
    return answer;
  };
  return { call, importTable };
}

// The same CSV bytes as the tool, for the file and for the table the page imports.
function checkSameAsTool(api, fixtures, toolPath) {
  const day = path.join(fixtures, 'day.json');
  const text = fs.readFileSync(day, 'utf8');
  assert.strictEqual(api.call('tsubasami_session_standings_csv', text, 0).csv,
    tool(toolPath, ['--session', day, '--standings']).toString('utf8'), 'standings of day.json');
  assert.strictEqual(api.call('tsubasami_session_flights_csv', text, 0).csv,
    tool(toolPath, ['--session', day]).toString('utf8'), 'flights of day.json');
  const saved = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'session-')), 'saved.json');
  for (const name of ['baseline-table.csv', 'baseline-table-cp932.csv']) {
    const table = path.join(fixtures, name);
    tool(toolPath, ['--session', table, '--method=baseline', '--baseline=200', '--save-session', saved]);
    const imported = api.importTable(fs.readFileSync(table), name, 1);
    assert.ok(imported.ok, `${name}: ${imported.error}`);
    const fromTool = JSON.parse(fs.readFileSync(saved, 'utf8'));
    const fromPage = JSON.parse(imported.session);
    assert.deepStrictEqual(fromPage.roster, fromTool.roster, `${name}: roster`);
    assert.deepStrictEqual(fromPage.flights, fromTool.flights, `${name}: flights`);
  }
}

function checkResults(api, fixtures) {
  const day = fs.readFileSync(path.join(fixtures, 'day.json'), 'utf8');
  const answer = api.call('tsubasami_session_evaluate', day, 0);
  assert.ok(answer.ok);
  assert.deepStrictEqual(answer.flights.map((f) => [f.status, f.reason, f.height]), [
    ['valid', '', '203.0'], ['re-flight', 'lost', null], ['valid', '', '203.0'],
    ['re-flight', 'not-closed', '203.0'], ['valid', '', '188.6']]);
  assert.strictEqual(answer.flights[1].words, '再飛行：観測点2がロスト');
  assert.deepStrictEqual(answer.flights[1].lost, [false, true]);
  const highest = answer.standings[0];
  assert.deepStrictEqual(highest.competitors.map((c) => [c.bib, c.rank, c.result]),
    [['1', 1, '203.0'], ['2', 1, '203.0'], ['3', null, null]], 'ties share a rank, no flight no rank');
  assert.deepStrictEqual(highest.teams.map((t) => [t.team, t.rank, t.total]), [['1班', 1, '406.0'], ['2班', 2, '0.0']]);
  const baseline = (eye) => api.call('tsubasami_session_evaluate', JSON.stringify({
    format: 'tsubasami-session', version: 1, setup: { method: 'baseline', baseline: '200', eye_heights: [eye, eye] },
    events: [{ name: 'h' }], roster: [{ bib: '1' }],
    flights: [{ bib: '1', event: 'h', stations: [{ phi: '30' }, { phi: '45' }] }] }), 0).flights[0];
  assert.deepStrictEqual([baseline('').height, baseline('').eyeHeight], ['78.9', false]);
  assert.deepStrictEqual([baseline('1.5').height, baseline('1.5').eyeHeight], ['80.4', true]);
  const english = api.call('tsubasami_session_evaluate', day, 1);
  assert.strictEqual(english.flights[1].words, 're-flight: station 2 lost the track');
}

function checkFilesAndRefusals(api, fixtures) {
  const day = fs.readFileSync(path.join(fixtures, 'day.json'), 'utf8');
  const file = api.call('tsubasami_session_file', day, 0).file;
  assert.deepStrictEqual(JSON.parse(file), JSON.parse(api.call('tsubasami_session_file', file, 0).file));
  assert.strictEqual(JSON.parse(file).flights[1].stations[1].lost, true);
  const wrong = api.call('tsubasami_session_evaluate', '{"format":"tsubasami-session","version":1,"setup":{"metod":1}}', 1);
  assert.ok(!wrong.ok && wrong.error.includes('metod'), wrong.error);
  assert.ok(!api.call('tsubasami_session_evaluate', 'not json', 0).ok);
  const problems = api.call('tsubasami_session_evaluate',
    '{"format":"tsubasami-session","version":1,"setup":{"l1":"abc","l2":"100"}}', 0).problems;
  assert.deepStrictEqual(problems.map((p) => [p.kind, p.subject]), [['bad-distance', 'L1']]);
  const picture = api.importTable(Buffer.from('\x89PNG\r\n\x1a\n\0\0\0\rIHDR', 'latin1'), 'photo.png', -1);
  assert.ok(!picture.ok && picture.error.length > 0);
  const pages = api.call('tsubasami_session_sheets', day, 0).pages;
  assert.deepStrictEqual([...new Set(pages.map((p) => p.kind))], ['station-form', 'record', 'standings']);
  assert.ok(pages.some((p) => p.texts.some((t) => t.text.includes('山田 花子'))));
}

async function main([siteDir, fixtures, toolPath]) {
  const api = await sessionApi(siteDir);
  checkSameAsTool(api, fixtures, toolPath);
  checkResults(api, fixtures);
  checkFilesAndRefusals(api, fixtures);
  console.log('session module: same CSV and sessions as the tool, statuses, files and refusals');
}

main(process.argv.slice(2)).catch((error) => { console.error(error); process.exit(1); });
