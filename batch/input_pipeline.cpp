/*
 * Builds the chain of readers for one input, all within the constructor. The first bytes are read
 * and judged, then put back in front of the source by ReplaySource, and either the workbook or the
 * text layers are set on top. A refusal at any of these steps fills refusal_ and leaves records_
 * null, so Refusal() must be checked before Records() is used. The layers refer to the source and
 * the plan, which must outlive the pipeline.
 */
#include "batch/input_pipeline.h"

#include "batch/input_kind.h"
#include "batch/messages/messages.h"
#include "batch/workbook/workbook_error.h"
#include "batch/workbook/workbook_records.h"

namespace tsubasami::batch {
namespace {

struct Start {
  std::string bytes;
  // Set only when a read returned 0, so it stays false for an input of exactly kSniffBytes bytes.
  bool whole = false;  // the whole input
};

// The first bytes, as many as are there without waiting (at least one read's).
Start ReadStart(ByteSource& source) {
  Start start;
  char chunk[kSniffBytes];
  // The first read may wait, since nothing can be judged from no bytes. Later ones may not: a
  // writer that sends "No,L1\n" and then pauses is judged by those 6 bytes.
  while (start.bytes.size() < kSniffBytes && (start.bytes.empty() || !source.WouldWait())) {
    const std::size_t count = source.Read(chunk, kSniffBytes - start.bytes.size());
    if (count == 0) {
      start.whole = true;
      break;
    }
    start.bytes.append(chunk, count);
  }
  return start;
}

std::optional<TextEncoding> Utf16Of(InputKind kind, const EncodingOptions& options) {
  if (options.input == TextEncoding::kUtf16Le || options.input == TextEncoding::kUtf16Be) return options.input;
  // An encoding given in the options outranks the judgement, even when the bytes look like UTF-16.
  if (options.input) return std::nullopt;
  if (kind == InputKind::kUtf16LeUnmarked) return TextEncoding::kUtf16Le;
  if (kind == InputKind::kUtf16BeUnmarked) return TextEncoding::kUtf16Be;
  return std::nullopt;
}

std::string RefusalOf(InputKind kind, std::string_view start) {
  return Format(Tr("{1}, not a flight log; the batch reads CSV or TSV text and .xlsx or .ods workbooks"),
                {WhatItIs(kind, start)});
}

}  // namespace

InputPipeline::InputPipeline(ByteSource& source, const BatchInput& input, EncodingPlan& plan) : text_(plan) {
  Start start = ReadStart(source);
  const InputKind kind = SniffInput(start.bytes, start.whole);
  // An empty file goes on as text unless the options make it an error.
  const bool refused = !IsReadable(kind) && (kind != InputKind::kEmpty || input.options.empty_is_error);
  if (refused) {
    refusal_ = RefusalOf(kind, start.bytes);
    return;
  }
  // The source has already given up its first bytes, so from here on it must be read through
  // replay_ alone.
  replay_ = std::make_unique<ReplaySource>(std::move(start.bytes), source);
  if (kind == InputKind::kZip) {
    OpenWorkbook(input, plan);
  } else {
    OpenText(kind, input, plan);
  }
}

// A workbook is read whole (its directory is at its end), up to the limit.
void InputPipeline::OpenWorkbook(const BatchInput& input, EncodingPlan& plan) {
  std::string bytes;
  char chunk[kSniffBytes];
  for (std::size_t count; (count = replay_->Read(chunk, sizeof chunk)) > 0;) {
    bytes.append(chunk, count);
    // Checked after each chunk, so that an endless input is stopped at most one chunk past the
    // limit.
    if (bytes.size() > input.limits.max_workbook_bytes) {
      refusal_ = Format(Tr("a workbook larger than {1} MiB, which the batch does not read"),
                        {std::to_string(input.limits.max_workbook_bytes >> 20)});
      return;
    }
  }
  const WorkbookLimits limits{input.limits.max_workbook_part_bytes,
                              input.limits.max_workbook_part_bytes / 4,
                              {input.limits.max_fields, input.limits.max_record_bytes}};
  try {
    // When the constructor throws, records_ stays null and the error's message becomes the
    // refusal.
    records_ = std::make_unique<WorkbookRecords>(std::move(bytes), input.options.sheet, limits,
                                                 input.options.columns ? &*input.options.columns : nullptr);
  } catch (const WorkbookError& error) {
    refusal_ = error.what();
    return;
  }
  // Told only once the workbook has opened. The second argument is what a text file with a byte
  // order mark passes.
  plan.InputDecided(TextEncoding::kUtf8, true);
}

// Members are destroyed in reverse order, so each layer goes before the one it reads from.
InputPipeline::~InputPipeline() = default;

void InputPipeline::OpenText(InputKind kind, const BatchInput& input, EncodingPlan& plan) {
  decoded_ = std::make_unique<DecodingSource>(*replay_, Utf16Of(kind, input.options.encodings));
  // The plan must be told before TextInput is built, because its constructor decides at once when
  // the encoding is already known.
  if (const std::optional<TextEncoding> encoding = decoded_->Encoding())
    plan.InputDecided(*encoding, decoded_->Mark() != ByteOrderMark::kNone);
  text_input_ = std::make_unique<TextInput>(*decoded_, plan, input.limits.look_ahead_bytes);
  const DialectOptions options{input.delimiter, input.options.columns ? &*input.options.columns : nullptr};
  records_ = std::make_unique<DialectReader>(*text_input_, options, input.limits, text_);
}

}  // namespace tsubasami::batch
