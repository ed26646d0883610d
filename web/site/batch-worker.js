// The batch's worker: one flight log, run by the batch's module (tsubasami-batch.js)
// away from the page. It takes { bytes, name, separator, check } and answers with
//   { kind: 'progress', read, total }                bytes of the file read so far
//   { kind: 'done', status, summary, report, extension, parts }
//                                                     the module's status and summary
//                                                     (web/module/batch_api.h), its report,
//                                                     the result's file name extension
//                                                     ("" to keep the input's), its bytes
//                                                     in parts
//   { kind: 'unavailable' }                           the module could not be loaded
//   { kind: 'failed' }                                the module stopped (out of memory, say)
// A worker runs one batch: the page ends it after each batch, or to cancel one.
'use strict';

importScripts('tsubasami-batch.js');

function runBatch(module, parts, { bytes, name, separator, check }) {
  const input = new Uint8Array(bytes);
  const at = module._malloc(Math.max(input.length, 1));
  module.HEAPU8.set(input, at);
  const error = check ? module._tsubasami_batch_default_reading_error() : 0;
  const status = module.ccall('tsubasami_batch', 'number', ['number', 'number', 'string', 'number', 'number'],
    [at, input.length, name, separator.charCodeAt(0), error]);
  module._free(at);
  const summary = JSON.parse(module.UTF8ToString(module._tsubasami_batch_summary()));
  const report = module.UTF8ToString(module._tsubasami_batch_report());
  const extension = module.UTF8ToString(module._tsubasami_batch_output_extension());
  const buffers = parts.map((part) => part.buffer);
  self.postMessage({ kind: 'done', status, summary, report, extension, parts: buffers }, buffers);
}

// The module loads as soon as the worker starts, while the page still reads the file.
const parts = [];
const batchModule = createTsubasamiBatch({
  onBatchProgress: (read, total) => self.postMessage({ kind: 'progress', read, total }),
  onBatchOutput: (bytes) => parts.push(bytes.slice()),
});
batchModule.catch(() => self.postMessage({ kind: 'unavailable' }));

self.onmessage = (event) => {
  batchModule.then((module) => {
    try {
      runBatch(module, parts, event.data);
    } catch (error) {
      self.postMessage({ kind: 'failed' });
    }
  }, () => {});
};
