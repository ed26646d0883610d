// Flight logs: a CSV/TSV file or a workbook (.xlsx, .ods) chosen, dropped on the page or
// opened with the installed page goes through the same batch as `tsubasami-calc --batch`,
// in a worker of its own that loads the batch's module only then (batch-worker.js), so the
// window stays ready while a progress bar and 中止 show the batch's way. What came of it is
// said where the result appears, and the result is offered for saving only when rows were
// answered (a workbook's as CSV). The worker ends with each batch, giving its memory back.
// Nothing leaves the device.
'use strict';

const FlightLogs = (() => {
  const panel = byId('BatchPanel');
  const status = byId('BatchStatus');
  const running = byId('BatchRunning');
  const progress = byId('BatchProgress');
  const link = byId('BatchDownload');
  const report = byId('BatchReport');
  const withCheck = byId('BatchCheck');
  let lastUrl = null;
  let job = null;  // { worker, name } while a batch runs

  // The result's file name: "flight.csv" -> "flight-高さ.csv"; a workbook's result is
  // CSV: "flight.xlsx" -> "flight-高さ.csv".
  function resultName(name, extension) {
    const dot = name.lastIndexOf('.');
    const base = dot > 0 ? name.slice(0, dot) : name;
    return `${base}-高さ${extension || (dot > 0 ? name.slice(dot) : '.csv')}`;
  }

  function say(text, failed) {
    status.textContent = text;
    status.classList.toggle('failed', failed);
  }

  const isCurrent = (worker) => job !== null && job.worker === worker;

  function stopWorker() {
    if (job) job.worker.terminate();
    job = null;
    running.hidden = true;
  }

  function clearResult() {
    if (lastUrl) URL.revokeObjectURL(lastUrl);
    lastUrl = null;
    link.hidden = true;
    link.removeAttribute('href');
    report.textContent = '';
  }

  // What came of a batch, from the module's status and summary (batch_api.h): any status
  // but 0 (stopped, failed, refused) or no row read leaves nothing to save.
  function outcome(name, done) {
    if (done.status !== 0) return { text: `${name} は計算できませんでした。わけは下のとおりです。`, save: false };
    const { rows, allOk } = done.summary;
    if (rows === 0) {
      return {
        text: `${name} には計算する行がありませんでした。1 行に L1、L2、θ1、θ2、φ1、φ2 の値が並んだ`
          + '飛行記録のファイルを選んでください。',
        save: false,
      };
    }
    if (!allOk) {
      return {
        text: `${name} の ${rows} 行を計算しました。答えの出なかった行があります（わけは下と、結果のファイルの note の列にあります）。`,
        save: true,
      };
    }
    return { text: `${name} の ${rows} 行を計算しました。`, save: true };
  }

  // The result in view; the keyboard on it unless the user is busy in the window.
  function reveal(target) {
    panel.scrollIntoView({ block: 'nearest' });
    if (!byId('Form1').contains(document.activeElement)) target.focus({ preventScroll: true });
  }

  function finish(name, done) {
    stopWorker();
    performance.mark('batch-done');
    const result = outcome(name, done);
    say(result.text, !result.save);
    report.textContent = done.report;
    if (result.save) {
      lastUrl = URL.createObjectURL(new Blob(done.parts, { type: 'application/octet-stream' }));
      link.href = lastUrl;
      link.download = resultName(name, done.extension);
      link.textContent = `${link.download} を保存`;
      link.hidden = false;
    }
    reveal(result.save ? link : panel);
  }

  function fail(text) {
    stopWorker();
    say(text, true);
    reveal(panel);
  }

  function cancel() {
    if (!job) return;
    const { name } = job;
    stopWorker();
    say(`${name} の計算を中止しました。`, true);
    reveal(panel);
  }

  // The worker starts at once, so that its module loads while the file is read.
  function startWorker(name) {
    const worker = new Worker('batch-worker.js');
    job = { worker, name };
    worker.onmessage = (event) => {
      if (!isCurrent(worker)) return;
      const message = event.data;
      if (message.kind === 'progress') {
        progress.value = message.total > 0 ? message.read / message.total : 1;
      } else if (message.kind === 'done') {
        finish(name, message);
      } else if (message.kind === 'unavailable') {
        fail('飛行記録を計算する部品を読み込めませんでした。ネットワークにつないで、ページを読み込み直してください。');
      } else {
        fail(`${name} の計算中に問題が起きたため、計算をやめました。`);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (isCurrent(worker)) fail(`${name} の計算中に問題が起きたため、計算をやめました。`);
    };
    return worker;
  }

  // While the file is read, 中止 or another file ends this batch: what was read then
  // goes nowhere.
  async function process(file) {
    performance.mark('batch-start');
    stopWorker();
    clearResult();
    panel.hidden = false;
    say(`${file.name} を計算しています…`, false);
    progress.value = 0;
    running.hidden = false;
    panel.scrollIntoView({ block: 'nearest' });
    const worker = startWorker(file.name);
    let bytes;
    try {
      bytes = await file.arrayBuffer();
    } catch (error) {
      if (isCurrent(worker)) fail(`${file.name} を読めませんでした。`);
      return;
    }
    if (!isCurrent(worker)) return;
    worker.postMessage({ bytes, name: file.name, separator: decimalSeparator(), check: withCheck.checked }, [bytes]);
  }

  function onDrop(event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) process(file);
  }

  byId('BatchFile').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file) process(file);
    event.target.value = '';
  });
  byId('BatchCancel').addEventListener('click', cancel);
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', onDrop);
  return { process, running: () => job !== null };
})();
