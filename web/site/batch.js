// Flight logs: a CSV/TSV file or a workbook (.xlsx, .ods) chosen or dropped on the page
// goes through the same batch reader as `tsubasami-calc --batch`, in this tab; the
// result is offered as a download.
// Nothing leaves the device.
'use strict';

const FlightLogs = (() => {
  const panel = document.getElementById('BatchPanel');
  const status = document.getElementById('BatchStatus');
  const link = document.getElementById('BatchDownload');
  const report = document.getElementById('BatchReport');
  const withCheck = document.getElementById('BatchCheck');
  let lastUrl = null;

  // The result's file name: "flight.csv" -> "flight-高さ.csv"; a workbook's result is
  // CSV: "flight.xlsx" -> "flight-高さ.csv".
  function resultName(name, extension) {
    const dot = name.lastIndexOf('.');
    const base = dot > 0 ? name.slice(0, dot) : name;
    return `${base}-高さ${extension || (dot > 0 ? name.slice(dot) : '.csv')}`;
  }

  // Runs the batch on the file's bytes; returns { bytes, report, stopped }.
  function run(api, name, bytes) {
    const { module } = api;
    const at = module._malloc(Math.max(bytes.length, 1));
    try {
      module.HEAPU8.set(bytes, at);
      const stopped = module.ccall('tsubasami_batch', 'number',
        ['number', 'number', 'string', 'number', 'number'],
        [at, bytes.length, name, decimalSeparator.charCodeAt(0), withCheck.checked ? api.defaultReadingError : 0]);
      const output = module._tsubasami_batch_output();
      const size = module._tsubasami_batch_output_size();
      return {
        bytes: module.HEAPU8.slice(output, output + size),
        report: module.UTF8ToString(module._tsubasami_batch_report()),
        extension: module.UTF8ToString(module._tsubasami_batch_output_extension()),
        stopped: stopped !== 0,
      };
    } finally {
      module._free(at);
    }
  }

  async function process(file) {
    const api = await calculator;
    const result = run(api, file.name, new Uint8Array(await file.arrayBuffer()));
    if (lastUrl) URL.revokeObjectURL(lastUrl);
    lastUrl = URL.createObjectURL(new Blob([result.bytes], { type: 'application/octet-stream' }));
    panel.hidden = false;
    report.textContent = result.report;
    if (result.stopped) {
      status.textContent = `${file.name} は計算しませんでした (理由は下のとおりです)。`;
      link.hidden = true;
      return;
    }
    status.textContent = `${file.name} を計算しました。結果のファイル:`;
    link.hidden = false;
    link.href = lastUrl;
    link.download = resultName(file.name, result.extension);
    link.textContent = `${link.download} を保存`;
  }

  function onDrop(event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) process(file);
  }

  // Workbooks as well as text (the chooser's list in index.html names text only).
  document.getElementById('BatchFile').accept += ',.xlsx,.ods';
  document.getElementById('BatchFile').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file) process(file);
    event.target.value = '';
  });
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', onDrop);
  return { process };
})();
