// The page's batch (the WebAssembly module under Node) on the CLI's fixture files, text
// and workbooks: its output bytes and report must be exactly what `tsubasami-calc
// --batch` writes for each (tests/cli/fixtures/*/expected.out and expected.err), under
// the fixture's locale (LANG for the notes' language and the legacy code page, its
// decimal separator for the numbers) and options, and a file the tool refuses (status 2)
// must be refused here too.
//
//   node --no-experimental-fetch tests/web/batch_fixtures_test.js SITE_DIR FIXTURES
'use strict';
const fs = require('fs');
const path = require('path');

const SEPARATORS = { de_DE: ',' };

function readOptional(file) {
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').trim() : '';
}

// A fresh module whose environment names `locale` (as a browser's language would).
async function batchRunner(siteDir, locale) {
  const create = require(path.resolve(siteDir, 'tsubasami-batch.js'));
  const module = await create({ preRun: [(m) => { m.ENV.LANG = `${locale || 'C'}.UTF-8`; }] });
  return (bytes, name, separator, checkError, options) => {
    if (module.ccall('tsubasami_batch_options', 'number', ['string'], [options]) !== 0) {
      throw new Error(`options refused: ${module.UTF8ToString(module._tsubasami_batch_report())}`);
    }
    const at = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, at);
    const status = module.ccall('tsubasami_batch', 'number',
      ['number', 'number', 'string', 'number', 'number'],
      [at, bytes.length, name, separator.charCodeAt(0), checkError]);
    module._free(at);
    const output = module._tsubasami_batch_output();
    return {
      out: Buffer.from(module.HEAPU8.slice(output, output + module._tsubasami_batch_output_size())),
      err: module.UTF8ToString(module._tsubasami_batch_report()),
      status,
    };
  };
}

async function checkFixture(siteDir, dir) {
  const locale = readOptional(path.join(dir, 'locale'));
  const input = fs.readdirSync(dir).find((name) => name.startsWith('input.'));
  const options = readOptional(path.join(dir, 'arguments')).split('\n');
  const batchOptions = options.filter((option) => option.startsWith('--') && option !== '--check').join('\n');
  const run = await batchRunner(siteDir, locale);
  const result = run(fs.readFileSync(path.join(dir, input)), input, SEPARATORS[locale] || '.',
    options.includes('--check') ? 0.5 : 0, batchOptions);
  const failures = [];
  const refused = readOptional(path.join(dir, 'status')) === '2';
  if (refused !== (result.status !== 0)) failures.push(`status ${result.status}, the tool's ${refused ? 2 : 0}`);
  if (!result.out.equals(fs.readFileSync(path.join(dir, 'expected.out')))) failures.push('output bytes differ');
  if (result.err !== fs.readFileSync(path.join(dir, 'expected.err'), 'utf8')) {
    failures.push(`report differs:\n${result.err}`);
  }
  return failures;
}

async function main() {
  const [siteDir, fixtures] = process.argv.slice(2);
  if (!siteDir || !fixtures) {
    console.error('usage: batch_fixtures_test.js SITE_DIR FIXTURES');
    process.exit(2);
  }
  const failures = [];
  let compared = 0;
  for (const folder of fs.readdirSync(fixtures).sort()) {
    const dir = path.join(fixtures, folder);
    if (!fs.statSync(dir).isDirectory()) continue;
    compared += 1;
    (await checkFixture(siteDir, dir)).forEach((failure) => failures.push(`${folder}: ${failure}`));
  }
  console.log(`batch fixtures: ${compared} compared, ${failures.length} failing`);
  failures.forEach((failure) => console.error(`FAIL ${failure}`));
  process.exit(failures.length === 0 && compared > 0 ? 0 : 1);
}

main();
