// Checks the JavaScript the repository tracks, as flake8 checks the Python: each file
// parses as an ECMAScript 2020 script (what the school tablets and Chromebooks of recent
// years run), says 'use strict' first, and uses no global that neither the platform nor
// another of the page's files declares (a misspelt name, a stray variable).
//
//   node scripts/lint_js.js FILE...     (NODE_PATH=/usr/share/nodejs for Debian's acorn)
//
// Files under web/site/ run in the browser and share their top-level names; the others
// run under Node.
'use strict';
const fs = require('fs');
const acorn = require('acorn');
const acornGlobals = require('acorn-globals');

const LANGUAGE = [
  'Array', 'Boolean', 'Date', 'Error', 'Infinity', 'JSON', 'Map', 'Math', 'NaN', 'Number', 'Object', 'Promise',
  'RegExp', 'Set', 'String', 'Symbol', 'TypeError', 'Uint8Array', 'WebAssembly', 'console', 'decodeURIComponent',
  'encodeURIComponent', 'globalThis', 'isFinite', 'isNaN', 'parseFloat', 'parseInt', 'queueMicrotask',
  'setTimeout', 'clearTimeout', 'undefined', 'TextDecoder', 'TextEncoder', 'URL', 'Intl',
];
const BROWSER = [
  'Blob', 'CustomEvent', 'DataTransfer', 'Event', 'File', 'FileReader', 'HTMLElement', 'KeyboardEvent', 'Worker',
  'caches', 'document', 'fetch', 'getComputedStyle', 'history', 'importScripts', 'localStorage', 'location',
  'matchMedia', 'navigator', 'performance', 'requestAnimationFrame', 'ResizeObserver', 'self', 'window',
  'createTsubasami',  // the modules' factories, from the generated tsubasami.js
  'createTsubasamiBatch',  // tsubasami-batch.js
  'createTsubasamiSession',  // and tsubasami-session.js
];
const NODE = ['Buffer', '__dirname', '__filename', 'module', 'process', 'require'];

function parse(file) {
  const source = fs.readFileSync(file, 'utf8');
  return acorn.parse(source, { ecmaVersion: 2020, sourceType: 'script', locations: true });
}

function topLevelNames(ast) {
  const names = [];
  for (const statement of ast.body) {
    if (statement.type === 'VariableDeclaration') {
      statement.declarations.forEach((d) => { if (d.id.type === 'Identifier') names.push(d.id.name); });
    } else if ((statement.type === 'FunctionDeclaration' || statement.type === 'ClassDeclaration') && statement.id) {
      names.push(statement.id.name);
    }
  }
  return names;
}

function saysUseStrict(ast) {
  const first = ast.body[0];
  return first && first.type === 'ExpressionStatement' && first.directive === 'use strict';
}

function main(files) {
  const problems = [];
  const parsed = new Map();
  for (const file of files) {
    try {
      parsed.set(file, parse(file));
    } catch (error) {
      problems.push(`${file}: ${error.message}`);
    }
  }
  const inBrowser = (file) => file.startsWith('web/site/');
  const pageNames = [...parsed].filter(([file]) => inBrowser(file)).flatMap(([, ast]) => topLevelNames(ast));
  for (const [file, ast] of parsed) {
    if (!saysUseStrict(ast)) problems.push(`${file}: does not start with 'use strict'`);
    const known = new Set([...LANGUAGE, ...(inBrowser(file) ? [...BROWSER, ...pageNames] : NODE)]);
    for (const global of acornGlobals(ast)) {
      if (known.has(global.name)) continue;
      const { line, column } = global.nodes[0].loc.start;
      problems.push(`${file}:${line}:${column + 1}: '${global.name}' is not declared anywhere`);
    }
  }
  problems.forEach((problem) => console.error(problem));
  console.log(`javascript: ${files.length} files, ${problems.length} problems`);
  process.exit(problems.length === 0 ? 0 : 1);
}

main(process.argv.slice(2));
