// The page's measurement check against the window's: the WebAssembly module's replies
// for a table of flights must be those of the same module compiled natively, which the
// window's and the tool's code share (present/): the same table of figures, the same
// words and the same plan, shape for shape.
//
//   node --no-experimental-fetch tests/web/check_faces_test.js SITE_DIR CHECK_REPLIES
//
// SITE_DIR is build/wasm/site; CHECK_REPLIES the native build's tests/web/native/check_replies.
'use strict';
const childProcess = require('child_process');
const path = require('path');

const FLIGHTS = [
  '300 400 30 20 40 35',      // closes
  '300 400 20 30 40 35',      // θ exchanged: open
  '150 120 35 30 42 40',      // labels near the sight lines
  '100 100 45 45 45 45',      // the sight lines coincide
  '300 400 30 20 -40 35',     // a sign slip: behind a station
  '300 400 150 150 40 35',    // the foot behind both stations
  '0 400 30 20 40 35',        // a station at the launch point
  '300 400 30 20 40 89.8',    // almost overhead
  '646.8774114385632 127 89 155 18 17',  // a foot outside the right angle
  '1e30 1e30 30 20 40 35',    // large figures; the check's arithmetic is long double, which is
                              // not the same format everywhere, so digits past the 17th of a
                              // figure are not pinned (1e70 shows them)
  '300 400 30 20 x 35',       // no conversion
];

// Numbers of the plan may differ in the last bits between two libraries' cosines.
const TOLERANCE = 1e-6;

function differences(wasm, native, where, found) {
  if (typeof wasm === 'number' && typeof native === 'number') {
    if (Math.abs(wasm - native) > TOLERANCE * Math.max(1, Math.abs(native))) found.push(`${where}: ${wasm} ≠ ${native}`);
  } else if (wasm !== null && native !== null && typeof wasm === 'object' && typeof native === 'object') {
    const keys = new Set([...Object.keys(wasm), ...Object.keys(native)]);
    keys.forEach((key) => differences(wasm[key], native[key], `${where}.${key}`, found));
  } else if (wasm !== native) {
    found.push(`${where}: ${JSON.stringify(wasm)} ≠ ${JSON.stringify(native)}`);
  }
  return found;
}

async function main() {
  const [siteDir, checkReplies] = process.argv.slice(2);
  const module = await require(path.resolve(siteDir, 'tsubasami.js'))();
  const check = module.cwrap('tsubasami_check', 'number', ['string', 'string', 'string', 'string', 'string',
    'string', 'number', 'number']);
  const native = childProcess.execFileSync(checkReplies, { input: `${FLIGHTS.join('\n')}\n` })
    .toString().trim().split('\n').map((line) => JSON.parse(line));
  const failures = [];
  FLIGHTS.forEach((flight, i) => {
    const reply = JSON.parse(module.UTF8ToString(check(...flight.split(' '), '.'.charCodeAt(0), 0.5)));
    failures.push(...differences(reply, native[i], flight, []));
    if (reply.converted && !(reply.plan.shapes.length > 10 && reply.figures.length === 8 && reply.words)) {
      failures.push(`${flight}: an empty check`);
    }
  });
  console.log(`check faces: ${FLIGHTS.length} flights, ${failures.length} differences`);
  failures.slice(0, 10).forEach((failure) => console.log(`  ${failure}`));
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
