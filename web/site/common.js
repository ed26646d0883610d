// What the page's scripts share: the calculation's module, started first of all so that
// it loads while the page is read; the window's controls in their tab order; the page's
// layouts as style.css chooses them; and the decimal separator of the browser's locale.
'use strict';

// The module, from the code the page's head began compiling when it could; or why there
// is none (its script did not load, or its code could not be fetched or compiled).
function startCalculationModule() {
  if (typeof createTsubasami !== 'function') return Promise.reject(new Error('the module script did not load'));
  const early = window.calculationCode;
  if (!early) return createTsubasami();
  let failed;
  const failure = new Promise((_, reject) => { failed = reject; });
  const instantiateWasm = (imports, ready) => {
    early.then((code) => WebAssembly.instantiate(code, imports).then((instance) => ready(instance, code)))
      .catch(failed);
    return {};
  };
  return Promise.race([createTsubasami({ instantiateWasm }), failure]);
}
const calculationModule = startCalculationModule();

const INPUT_IDS = ['L1Edit', 'L2Edit', 'T1Edit', 'T2Edit', 'P1Edit', 'P2Edit'];
const TAB_ORDER = [...INPUT_IDS, 'CalcButton', 'AnsEdit'];
const byId = (id) => document.getElementById(id);

// The page's three layouts, as style.css chooses them.
const COMPACT_LAYOUT = '(max-width: 433px), (max-height: 539px), (pointer: coarse) and (max-width: 752px), '
  + '(pointer: coarse) and (max-height: 968px)';
const WIDE_LAYOUT = '(min-width: 900px)';
function pageLayout() {
  if (matchMedia(COMPACT_LAYOUT).matches) return 'compact';
  return matchMedia(WIDE_LAYOUT).matches ? 'beside' : 'stacked';
}

// Locales that write numbers with a point, known without waking the browser's number
// formats: that takes 30-50 ms the first time, on a cold start on the page's critical path.
// The plural rules name the browser's locale at almost no cost.
const POINT_LOCALES = new Set(['ja', 'ja-JP', 'en', 'en-US', 'en-GB', 'zh', 'zh-CN', 'zh-TW', 'ko', 'ko-KR']);

// The browser's locale's decimal separator when it is one ASCII character, else ".".
function localeDecimalSeparator() {
  if (POINT_LOCALES.has(new Intl.PluralRules().resolvedOptions().locale)) return '.';
  const parts = new Intl.NumberFormat().formatToParts(1.5);
  const decimal = parts.find((part) => part.type === 'decimal');
  const separator = decimal ? decimal.value : '.';
  return separator.length === 1 && separator.charCodeAt(0) < 0x80 ? separator : '.';
}
// Read when first needed (the browser's number formats take a while to wake up the first
// time: the page reads them while the module loads), and again when the language changes.
let knownSeparator = null;
function decimalSeparator() {
  if (knownSeparator === null) knownSeparator = localeDecimalSeparator();
  return knownSeparator;
}
window.addEventListener('languagechange', () => { knownSeparator = null; });
setTimeout(decimalSeparator, 0);
