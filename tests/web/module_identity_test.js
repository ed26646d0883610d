// The page's WebAssembly module under Node: its answers to the backend corpus must be
// the native software build's, line for line, the calculation's own edge cases must
// give their outcomes and exact texts, the check window's fixed texts the window's, and the
// answer box's description its powers of ten.
//
//   node --no-experimental-fetch tests/web/module_identity_test.js SITE_DIR ANSWERS
//
// SITE_DIR is build/wasm/site; ANSWERS is the output of the native software build's
// calc_corpus_answers ("L1 L2 T1 T2 P1 P2<TAB>answer" lines; the conversion lines with
// fewer fields are skipped). Exits 1 on the first differences (up to 10 are printed).
'use strict';
const fs = require('fs');
const path = require('path');

const BAD = '入力に問題があります。\n半角英数字のみを入力してください。';
const ZERO = 'φ1またはφ2が0の場合は計算できません。';
const NONE = '計算できませんでした。';
const OVERFLOW = '浮動小数点数のオーバーフロー.';
const ok = ['100', '100', '45', '45', '45', '45'];
const withBox = (box, text) => ok.map((value, i) => (i === box ? text : value));

// [name, six texts, separator, outcome, text, caption, domain report]
const EDGE_CASES = [
  ['the worked example', ok, '.', 'ok', '70.7', '', ''],
  ['every box 0 as at start', ['0', '0', '0', '0', '0', '0'], '.', 'zero-elevation', ZERO, 'エラー', ''],
  ['an empty box', withBox(0, ''), '.', 'bad-input', BAD, 'エラー', ''],
  ['spaces only', withBox(1, '   '), '.', 'bad-input', BAD, 'エラー', ''],
  ['full-width digits', withBox(2, '１２'), '.', 'bad-input', BAD, 'エラー', ''],
  ['letters', withBox(3, 'abc'), '.', 'bad-input', BAD, 'エラー', ''],
  ['phi1 0 and a bad phi2', ['100', '100', '45', '45', '0', 'x'], '.', 'bad-input', BAD, 'エラー', ''],
  ...[0, 1, 2, 3, 4, 5].map((box) =>
    [`1e400 in box ${box + 1}`, withBox(box, '1e400'), '.', 'bad-input', BAD, 'エラー', '']),
  ['L1 1e155 with L2 0 overflows', ['1e155', '0', '45', '45', '45', '45'], '.', 'overflow', OVERFLOW, 'ツバサミ', ''],
  ['sight lines meeting behind', ['100', '100', '135', '135', '45', '45'], '.', 'no-solution', NONE, 'エラー',
    'sqrt: DOMAIN error'],
  ['spaces around a number', withBox(0, '  100  '), '.', 'ok', '70.7', '', ''],
  ['a comma separator reads commas', withBox(0, '100,0'), ',', 'ok', '70.7', '', ''],
  ['a comma separator refuses points', withBox(0, '100.0'), ',', 'bad-input', BAD, 'エラー', ''],
];

// The answer box's description: the whole answer, and from a million metres on its size
// with three significant digits, rounded to nearest with ties to even on the digits.
const E40 = '1.000000000000000030400000000000000000000e+40';
const DESCRIPTIONS = [
  ['70.7', '70.7 m'],
  ['999999.9', '999999.9 m'],
  ['1000000.0', '1000000.0 m（約 1.00 × 10^6 m）'],
  ['1154793009182505216.0', '1154793009182505216.0 m（約 1.15 × 10^18 m）'],
  ['1155000000000000000.0', '1155000000000000000.0 m（約 1.16 × 10^18 m）'],  // a tie, up to even
  ['1165000000000000000.0', '1165000000000000000.0 m（約 1.16 × 10^18 m）'],  // a tie, down to even
  ['1165000000000000001.0', '1165000000000000001.0 m（約 1.17 × 10^18 m）'],  // just above the tie
  ['9995000.0', '9995000.0 m（約 1.00 × 10^7 m）'],  // the carry moves the power
  ['-2500000.0', '-2500000.0 m（約 -2.50 × 10^6 m）'],
  [E40, `${E40} m（約 1.00 × 10^40 m）`],
  ['+INF', '+INF'],
];

function checkDescriptions(module) {
  const describe = module.cwrap('tsubasami_answer_description', 'string', ['string']);
  const failures = DESCRIPTIONS.filter(([answer, want]) => describe(answer) !== want)
    .map(([answer, want]) => `description of ${answer}: want "${want}", got "${describe(answer)}"`);
  console.log(`answer descriptions: ${DESCRIPTIONS.length} rows, ${failures.length} failing`);
  return failures;
}

function moduleApi(siteDir) {
  const create = require(path.resolve(siteDir, 'tsubasami.js'));
  return create().then((module) => {
    const calculate = module.cwrap('tsubasami_calculate', 'number',
      ['string', 'string', 'string', 'string', 'string', 'string', 'number']);
    const ask = (texts, separator) =>
      JSON.parse(module.UTF8ToString(calculate(...texts, separator.charCodeAt(0))));
    return { ask, module };
  });
}

// The check window's fixed texts come from the same table as the window's, and the
// reading error is the window's and the tool's.
const FRAME_TEXTS = { title: '測定の確認', answerRow: '高さh（答え）', planName: '平面図' };

function checkFrame(module) {
  const failures = [];
  const texts = JSON.parse(module.UTF8ToString(module._tsubasami_check_frame_texts()));
  for (const [name, want] of Object.entries(FRAME_TEXTS)) {
    if (texts[name] !== want) failures.push(`frame text ${name}: want "${want}", got "${texts[name]}"`);
  }
  if (!String(texts.legend).includes('赤の破線の円')) failures.push(`legend: ${texts.legend}`);
  const readingError = module._tsubasami_default_reading_error();
  if (readingError !== 0.5) failures.push(`default reading error ${readingError}, want 0.5`);
  console.log(`check frame: ${failures.length} failing`);
  return failures;
}

// The corpus's answer line for one reply: "ok 70.7", "no-solution", "overflow".
function answerLine(reply) {
  return reply.outcome === 'ok' ? `ok ${reply.text}` : reply.outcome;
}

function checkCorpus(ask, answersFile) {
  const failures = [];
  let count = 0;
  for (const line of fs.readFileSync(answersFile, 'utf8').split('\n')) {
    const [question, expected] = line.split('\t');
    const texts = (question || '').split(' ');
    if (texts.length !== 6) continue;
    count += 1;
    const got = answerLine(ask(texts, '.'));
    if (got !== expected) failures.push(`${question}: native "${expected}", wasm "${got}"`);
  }
  console.log(`corpus: ${count} readings, ${failures.length} differences`);
  if (count < 1000) failures.push(`only ${count} readings in ${answersFile}`);
  return failures;
}

function checkEdgeCases(ask) {
  const failures = [];
  for (const [name, texts, separator, outcome, text, caption, domain] of EDGE_CASES) {
    const reply = ask(texts, separator);
    const got = [reply.outcome, reply.text, reply.caption, reply.domainReport];
    const want = [outcome, text, caption, domain];
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      failures.push(`${name}: want ${JSON.stringify(want)}, got ${JSON.stringify(got)}`);
    }
  }
  console.log(`edge cases: ${EDGE_CASES.length} rows, ${failures.length} failing`);
  return failures;
}

async function main() {
  const [siteDir, answersFile] = process.argv.slice(2);
  if (!siteDir || !answersFile) {
    console.error('usage: module_identity_test.js SITE_DIR ANSWERS');
    process.exit(2);
  }
  const { ask, module } = await moduleApi(siteDir);
  const failures = [...checkEdgeCases(ask), ...checkFrame(module), ...checkDescriptions(module),
    ...checkCorpus(ask, answersFile)];
  failures.slice(0, 10).forEach((failure) => console.error(`FAIL ${failure}`));
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
