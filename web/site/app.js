// The window's behaviour: the six boxes, 計算 and the answer box as the desktop program
// has them (tab order with wrap-around, Enter computes, the three messages, the error
// display and the math library's report), the decimal separator of the browser's
// locale, a row of six values pasted at once, and the offline cache. Around the window:
// the answer told to a screen reader and described in full at the answer box, and a
// notice at 計算 when the calculation cannot be loaded.
'use strict';

// What the page asks of the calculation's module.
function calculationApi(module) {
  const texts = ['string', 'string', 'string', 'string', 'string', 'string', 'number'];
  const calculate = module.cwrap('tsubasami_calculate', 'number', texts);
  const check = module.cwrap('tsubasami_check_sized', 'number', [...texts, 'number', 'number', 'number', 'number']);
  const describe = module.cwrap('tsubasami_answer_description', 'string', ['string']);
  const separator = () => decimalSeparator().charCodeAt(0);
  const plain = { width: 0, height: 0, textHeight: 0 };  // the module's usual size
  return {
    module,
    calculate: (six) => JSON.parse(module.UTF8ToString(calculate(...six, separator()))),
    // The check of six texts, its plan drawn for `plan` ({ width, height, textHeight }).
    check: (six, error, plan = plain) => JSON.parse(module.UTF8ToString(
      check(...six, separator(), error, plan.width, plan.height, plan.textHeight))),
    // "1154831148767842560.0" -> "1154831148767842560.0 m（約 1.15 × 10^18 m）"
    describeAnswer: (answer) => describe(answer),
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
}

const LOAD_FAILURE_CAPTION = 'ツバサミ';

// What the calculation's module offers; null when it cannot be loaded (its script or its
// WebAssembly missing, or a browser without WebAssembly), which the notice at 計算 then
// says.
const calculator = calculationModule.then((module) => {
  performance.mark('module-ready');
  return calculationApi(module);
}).catch(() => {
  byId('LoadFailure').hidden = false;
  return null;
});

function boxTexts() {
  return INPUT_IDS.map((id) => byId(id).value);
}

// The live region says a new answer, even the same one again.
function announce(text) {
  const news = byId('AnswerNews');
  news.textContent = '';
  setTimeout(() => { news.textContent = text; }, 50);
}

// The answer into the answer box, its caret at the start; then, a moment later so that
// the answer shows first, its whole text, its size and the check's summary as the box's
// description and tooltip, as the desktop gives them, and the check panel.
function showAnswer(api, texts, text) {
  const answer = byId('AnsEdit');
  answer.value = text;
  answer.setSelectionRange(0, 0);
  setTimeout(() => describeAnswer(api, texts, text), 0);
}

function describeAnswer(api, texts, text) {
  const answer = byId('AnsEdit');
  const whole = api.describeAnswer(text);
  const check = api.check(texts, api.defaultReadingError);
  const description = [whole, check.summary || ''].filter((part) => part).join('\n');
  byId('AnswerDescription').textContent = description;
  answer.title = description;
  announce(`${byId('Label7').textContent} ${whole}`);
  AnswerCheck.answered(texts, text);
}

// One press of 計算: the answer into the answer box, or the messages one after another
// (the math library's report comes first, as it does during the computation).
async function calcButtonClick() {
  const api = await calculator;
  if (!api) {
    await MessageBoxes.show(byId('LoadFailure').textContent, LOAD_FAILURE_CAPTION);
    return;
  }
  const texts = boxTexts();
  const reply = api.calculate(texts);
  if (reply.domainReport) await MessageBoxes.show(reply.domainReport, reply.domainCaption);
  if (reply.outcome === 'ok') {
    showAnswer(api, texts, reply.text);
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
// move to the next or previous control.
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
calculator.then((api) => {
  loaded = api;
  AnswerCheck.refresh();
});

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

// The installed page opens the flight logs the file manager hands it.
function openLaunchedFiles() {
  if (!('launchQueue' in window)) return;
  window.launchQueue.setConsumer(async (launch) => {
    if (launch.files && launch.files.length > 0) FlightLogs.process(await launch.files[0].getFile());
  });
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
    box.inputMode = 'decimal';
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('enterkeyhint', 'go');
  });
  if (pageLayout() === 'beside') AnswerCheck.open({ focus: false });
  moveFocus('L1Edit');
  openLaunchedFiles();
  // The offline cache fills once the calculation is ready, so that it never delays it.
  if ('serviceWorker' in navigator) calculator.then(() => navigator.serviceWorker.register('sw.js'));
}

start();
