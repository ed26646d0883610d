// The page's batch (the WebAssembly module under Node) on the CLI's fixture files:
// its output bytes and report must be exactly what `tsubasami-calc --batch` writes for
// each (tests/cli/fixtures/*/expected.out and expected.err).
//
//   node --no-experimental-fetch tests/web/batch_fixtures_test.js SITE_DIR FIXTURES [CLI]
//
// The module's texts are English, so a fixture run under a Japanese locale is compared
// with the native CLI (the third argument) under the C locale instead, or skipped and
// listed without one. A "de_DE" locale means the decimal separator ",".
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

function readOptional(file) {
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').trim() : '';
}

async function batchRunner(siteDir) {
  const module = await require(path.resolve(siteDir, 'tsubasami.js'))();
  return (bytes, name, separator, checkError) => {
    const at = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, at);
    const stopped = module.ccall('tsubasami_batch', 'number',
      ['number', 'number', 'string', 'number', 'number'],
      [at, bytes.length, name, separator.charCodeAt(0), checkError]);
    module._free(at);
    const output = module._tsubasami_batch_output();
    return {
      out: Buffer.from(module.HEAPU8.slice(output, output + module._tsubasami_batch_output_size())),
      err: module.UTF8ToString(module._tsubasami_batch_report()),
      stopped,
    };
  };
}

// What the native tool writes for the fixture in `dir` under the C locale.
function nativeBatch(cli, dir, input, options) {
  const result = childProcess.spawnSync(path.resolve(cli), [...options, '--batch', input],
    { cwd: dir, env: { ...process.env, LC_ALL: 'C', LANGUAGE: '' } });
  return { out: result.stdout, err: result.stderr.toString('utf8') };
}

async function main() {
  const [siteDir, fixtures, cli] = process.argv.slice(2);
  if (!siteDir || !fixtures) {
    console.error('usage: batch_fixtures_test.js SITE_DIR FIXTURES');
    process.exit(2);
  }
  const run = await batchRunner(siteDir);
  const failures = [];
  const skipped = [];
  let compared = 0;
  for (const folder of fs.readdirSync(fixtures).sort()) {
    const dir = path.join(fixtures, folder);
    if (!fs.statSync(dir).isDirectory()) continue;
    const locale = readOptional(path.join(dir, 'locale'));
    const japanese = locale.startsWith('ja');
    if (japanese && !cli) {
      skipped.push(folder);
      continue;
    }
    const input = fs.readdirSync(dir).find((name) => name.startsWith('input.'));
    const options = readOptional(path.join(dir, 'arguments')).split('\n').filter((line) => line !== '');
    const check = options.includes('--check') ? 0.5 : 0;
    const result = run(fs.readFileSync(path.join(dir, input)), input, locale.startsWith('de') ? ',' : '.', check);
    const expected = japanese ? nativeBatch(cli, dir, input, options) : {
      out: fs.readFileSync(path.join(dir, 'expected.out')),
      err: fs.readFileSync(path.join(dir, 'expected.err'), 'utf8'),
    };
    compared += 1;
    if (!result.out.equals(expected.out)) failures.push(`${folder}: output bytes differ`);
    if (result.err !== expected.err) failures.push(`${folder}: report differs:\n${result.err}`);
  }
  console.log(`batch fixtures: ${compared} compared, ${failures.length} failing; skipped (Japanese texts, no CLI): ${skipped.join(', ') || 'none'}`);
  failures.forEach((failure) => console.error(`FAIL ${failure}`));
  process.exit(failures.length === 0 && compared > 0 ? 0 : 1);
}

main();
