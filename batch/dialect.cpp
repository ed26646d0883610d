/*
 * Settles how a delimited input is laid out by reading its first lines more than once and keeping
 * the best reading. ProbeFirstLines takes the bytes from the source and records them; LinesWith
 * then parses that recording from memory with a single delimiter, and Rank and Place compare the
 * layouts found. The constructor does all of this, then puts the recorded bytes back in front of
 * the source through a ReplaySource, so that Next starts again at the first record.
 */
#include "batch/dialect.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tsubasami::batch {
namespace {

constexpr std::size_t kMemoryReaderBuffer = 4096;

// What the first lines show when read with all the candidates at once.
struct Probe {
  std::string start;  // the bytes read
  std::size_t lines = 0;
  bool whole = false;     // every line the input has, or kLayoutLines of them
  std::string first_met;  // the candidates outside quotes in the first line with content
  std::optional<LineEnd> line_end;
};

bool AllEmpty(const CsvRecord& record) {
  for (const std::string_view field : record.fields) {
    if (!field.empty()) return false;
  }
  return true;
}

Probe ProbeFirstLines(ByteSource& source, CsvReaderLimits limits) {
  Probe probe;
  RecordingSource recording(source, limits.max_record_bytes + limits.buffer_bytes);
  CsvReader reader(recording, kDelimiterCandidates, limits);
  CsvRecord record;
  bool ended = false;
  // The first line is waited for; later ones are read only while the reader need not wait, so a
  // slow input is judged on what has arrived.
  while (probe.lines < kLayoutLines && (probe.lines == 0 || !reader.MayWait())) {
    if (!reader.Next(record)) {
      // Next also fails when the recording is full, and the input may then go on, so only a
      // failure with room left counts as its end.
      ended = !recording.Full();
      break;
    }
    ++probe.lines;
    if (probe.line_end || record.comment || AllEmpty(record)) continue;
    probe.first_met = reader.DelimitersMet();
    const LineEnd line_end = reader.LastLineEnd();
    if (line_end != LineEnd::kNone) probe.line_end = line_end;
  }
  probe.whole = ended || probe.lines == kLayoutLines;
  probe.start = recording.Take();
  return probe;
}

std::vector<LayoutLine> LinesWith(const Probe& probe, char delimiter, CsvReaderLimits limits,
                                  const FileText& text) {
  MemorySource source(probe.start);
  limits.buffer_bytes = std::min(limits.buffer_bytes, kMemoryReaderBuffer);  // the bytes are all there
  CsvReader reader(source, std::string_view(&delimiter, 1), limits);
  CsvRecord record;
  std::vector<LayoutLine> lines;
  // The recorded bytes may run past the counted lines and stop inside a record, so the probe's
  // count ends the loop.
  while (lines.size() < probe.lines && reader.Next(record)) {
    LayoutLine line{{}, record.comment, record.problems.Any(), record.first_line};
    for (const std::string_view field : record.fields) line.fields.push_back(text.ToUtf8(field));
    lines.push_back(std::move(line));
  }
  return lines;
}

TableLayout LayoutWith(const Probe& probe, char delimiter, bool sep_line, CsvReaderLimits limits,
                       const FileText& text, const ColumnChoice* columns) {
  return FindTableLayout(LinesWith(probe, delimiter, limits, text), probe.whole, sep_line, columns);
}

// Which layout is better: a header before all, then the earlier one; then the earlier
// line of six numbers; then a header naming some inputs.
int Rank(const TableLayout& layout) {
  if (layout.kind == TableLayout::Kind::kHeader) return 0;
  if (layout.numbers_at < kLayoutLines) return 1;
  return layout.kind == TableLayout::Kind::kBadHeader ? 2 : 3;
}

std::size_t Place(const TableLayout& layout) { return Rank(layout) == 1 ? layout.numbers_at : layout.start; }

char FirstPresent(const std::string& met) {
  for (const char candidate : kDelimiterCandidates) {
    if (met.find(candidate) != std::string::npos) return candidate;
  }
  return ',';
}

}  // namespace

DialectReader::DialectReader(ByteSource& source, const DialectOptions& options, CsvReaderLimits limits,
                             const FileText& text) {
  Probe probe = ProbeFirstLines(source, limits);
  if (probe.line_end) dialect_.line_end = *probe.line_end;
  const char sep = SeparatorLine(std::string_view(probe.start).substr(0, probe.start.find_first_of("\r\n")));
  const bool sep_line = sep != '\0';
  // A forced delimiter beats the one in the separator line, but sep_line stays true, so the layout
  // search is still told of that line.
  const char chosen = options.forced_delimiter != '\0' ? options.forced_delimiter : sep;
  if (chosen != '\0') {
    dialect_.delimiter = chosen;
    layout_ = LayoutWith(probe, chosen, sep_line, limits, text, options.columns);
  } else {
    std::optional<TableLayout> best;
    for (const char candidate : kDelimiterCandidates) {
      TableLayout layout = LayoutWith(probe, candidate, sep_line, limits, text, options.columns);
      if (Rank(layout) == 3) continue;
      if (best && (Rank(*best) < Rank(layout) || (Rank(*best) == Rank(layout) && Place(*best) <= Place(layout))))
        continue;
      best = std::move(layout);
      dialect_.delimiter = candidate;
    }
    if (!best) {
      dialect_.delimiter = FirstPresent(probe.first_met);
      best = LayoutWith(probe, dialect_.delimiter, sep_line, limits, text, options.columns);
    }
    layout_ = std::move(*best);
  }
  // The start is moved out here, so the layouts have to be found before; the reader's view points
  // at dialect_.delimiter, which is final by now.
  replay_ = std::make_unique<ReplaySource>(std::move(probe.start), source);
  reader_ = std::make_unique<CsvReader>(*replay_, std::string_view(&dialect_.delimiter, 1), limits);
}

}  // namespace tsubasami::batch
