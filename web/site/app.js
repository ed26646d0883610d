// The window's behaviour: the six boxes, 計算 and the answer box as the desktop program
// has them (tab order with wrap-around, Enter computes, the three messages, the error
// display and the math library's report), the decimal separator of the browser's
// locale, a row of six values pasted at once, and the offline cache.
'use strict';

const INPUT_IDS = ['L1Edit', 'L2Edit', 'T1Edit', 'T2Edit', 'P1Edit', 'P2Edit'];
const TAB_ORDER = [...INPUT_IDS, 'CalcButton', 'AnsEdit'];
const byId = (id) => document.getElementById(id);

// The browser's locale's decimal separator when it is one ASCII character, else ".".
function localeDecimalSeparator() {
  const parts = new Intl.NumberFormat().formatToParts(1.5);
  const decimal = parts.find((part) => part.type === 'decimal');
  const separator = decimal ? decimal.value : '.';
  return separator.length === 1 && separator.charCodeAt(0) < 0x80 ? separator : '.';
}
let decimalSeparator = localeDecimalSeparator();
window.addEventListener('languagechange', () => { decimalSeparator = localeDecimalSeparator(); });

const calculator = createTsubasami().then((module) => {
  const texts = ['string', 'string', 'string', 'string', 'string', 'string', 'number'];
  const calculate = module.cwrap('tsubasami_calculate', 'number', texts);
  const check = module.cwrap('tsubasami_check', 'number', [...texts, 'number']);
  const separator = () => decimalSeparator.charCodeAt(0);
  return {
    module,
    calculate: (six) => JSON.parse(module.UTF8ToString(calculate(...six, separator()))),
    check: (six, error) => JSON.parse(module.UTF8ToString(check(...six, separator(), error))),
    // What pasting `text` into a box does: { firstLine, values: six texts or null }.
    paste: (text) => {
      const bytes = new TextEncoder().encode(text);
      const at = module._malloc(Math.max(bytes.length, 1));
      module.HEAPU8.set(bytes, at);
      const reply = module.UTF8ToString(module._tsubasami_paste(at, bytes.length, separator()));
      module._free(at);
      return JSON.parse(reply);
    },
    // The check window's fixed texts, as the window has them.
    checkTexts: JSON.parse(module.UTF8ToString(module._tsubasami_check_frame_texts())),
    defaultReadingError: module._tsubasami_default_reading_error(),
  };
});

function boxTexts() {
  return INPUT_IDS.map((id) => byId(id).value);
}

// One press of 計算: the answer into the answer box, or the messages one after another
// (the math library's report comes first, as it does during the computation).
async function calcButtonClick() {
  const api = await calculator;
  const texts = boxTexts();
  const reply = api.calculate(texts);
  if (reply.domainReport) await MessageBoxes.show(reply.domainReport, reply.domainCaption);
  if (reply.outcome === 'ok') {
    const answer = byId('AnsEdit');
    answer.value = reply.text;
    answer.setSelectionRange(0, 0);
    AnswerCheck.answered(texts, reply.text);
  } else {
    await MessageBoxes.show(reply.text, reply.caption);
  }
}

function moveFocus(id) {
  const control = byId(id);
  control.focus();
  if (control.select) control.select();
}

// Enter (no Shift, Ctrl or Alt) computes from every box and the button, held Enter
// included; Tab and Shift+Tab go round the eight controls; on the button the arrow keys
// move to the next or previous control. F2 opens the measurement check, Ctrl+O a flight log.
function onFormKeyDown(event) {
  const index = TAB_ORDER.indexOf(event.target.id);
  if (index < 0) return;
  const plain = !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;
  if (event.key === 'Enter') {
    event.preventDefault();
    if (plain && !event.isComposing) calcButtonClick();
  } else if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
    event.preventDefault();
    const step = event.shiftKey ? -1 : 1;
    moveFocus(TAB_ORDER[(index + step + TAB_ORDER.length) % TAB_ORDER.length]);
  } else if (event.target.id === 'CalcButton' && plain) {
    const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
    if (step) {
      event.preventDefault();
      moveFocus(TAB_ORDER[index + step]);
    }
  }
}

// A row of six values pasted into an input box fills the six boxes and moves on to 計算;
// anything else is pasted up to its first line break, as a one-line box holds it.
let loaded = null;
calculator.then((api) => { loaded = api; });

// Until the module has loaded (a moment after the page opens) a paste does nothing, as
// nothing can be calculated yet either.
function onPaste(event) {
  if (!loaded) {
    event.preventDefault();
    return;
  }
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  const pasted = loaded.paste(text);
  if (pasted.values) {
    event.preventDefault();
    INPUT_IDS.forEach((id, i) => { byId(id).value = pasted.values[i]; });
    byId('CalcButton').focus();
    return;
  }
  if (pasted.firstLine !== text) {
    event.preventDefault();
    document.execCommand('insertText', false, pasted.firstLine);
  }
}

function start() {
  const form = byId('Form1');
  form.addEventListener('keydown', onFormKeyDown);
  byId('CalcButton').addEventListener('click', () => calcButtonClick());
  INPUT_IDS.forEach((id) => byId(id).addEventListener('paste', onPaste));
  TAB_ORDER.filter((id) => id !== 'CalcButton').forEach((id) => {
    const box = byId(id);
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('enterkeyhint', 'go');
  });
  // The tab order stays the window's eight controls; the additions have keys of their own.
  document.addEventListener('keydown', (event) => {
    if (MessageBoxes.isOpen()) return;
    if (event.key === 'F2') {
      event.preventDefault();
      AnswerCheck.open();
    } else if (event.key.toLowerCase() === 'o' && (event.ctrlKey || event.metaKey) && !event.altKey) {
      event.preventDefault();
      byId('BatchFile').click();
    }
  });
  moveFocus('L1Edit');
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
}

start();
