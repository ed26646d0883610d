// The batch loop on an in-memory stream of typical rows: reading, calculating and
// writing, the same with named, reordered and passed-through columns, and reading
// alone, in rows per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "batch/batch.h"
#include "batch/csv_reader.h"
#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"

namespace {

using tsubasami::batch::CsvReader;
using tsubasami::batch::CsvRecord;
using tsubasami::batch::DiscardSink;
using tsubasami::batch::MemorySource;

constexpr int kRows = 100000;

// Field measurements as a club would type them: lengths to the decimetre, angles to
// the tenth of a degree, a column-name row first.
std::string TypicalRows(int rows) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> decimetres(500, 5000);
  std::uniform_int_distribution<int> tenths_of_degree(50, 850);
  std::string text = "L1,L2,T1,T2,P1,P2\n";
  char line[96];
  for (int row = 0; row < rows; ++row) {
    const int length =
        std::snprintf(line, sizeof line, "%d.%d,%d.%d,%d.%d,%d.%d,%d.%d,%d.%d\n", decimetres(random) / 10,
                      decimetres(random) % 10, decimetres(random) / 10, decimetres(random) % 10,
                      tenths_of_degree(random) / 10, tenths_of_degree(random) % 10, tenths_of_degree(random) / 10,
                      tenths_of_degree(random) % 10, tenths_of_degree(random) / 10, tenths_of_degree(random) % 10,
                      tenths_of_degree(random) / 10, tenths_of_degree(random) % 10);
    text.append(line, static_cast<std::size_t>(length));
  }
  return text;
}

const std::string& Rows() {
  static const std::string rows = TypicalRows(kRows);
  return rows;
}

// Runs the batch over the rows, the answers and notes discarded.
void RunBatchOver(benchmark::State& state, const std::string& rows) {
  tsubasami::SetDecimalSeparator('.');
  for (auto _ : state) {
    MemorySource source(rows);
    DiscardSink out;
    DiscardSink err;
    benchmark::DoNotOptimize(tsubasami::batch::RunBatch({source, "rows"}, out, err).tally.Rows());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void BM_BatchTypicalRows(benchmark::State& state) { RunBatchOver(state, Rows()); }
BENCHMARK(BM_BatchTypicalRows)->Unit(benchmark::kMillisecond);

// The same flights with a team column first, the inputs in another order and a notes
// column: what mapping columns by name and passing others through costs.
std::string NamedRows(const std::string& rows) {
  std::string text = "班,φ1,θ1,L1,L2,θ2,φ2,メモ\n";
  std::size_t line_start = rows.find('\n') + 1;
  for (int row = 0; line_start < rows.size(); ++row) {
    const std::size_t line_end = rows.find('\n', line_start);
    std::string fields[6];
    std::size_t at = line_start;
    for (std::string& field : fields) {
      const std::size_t end = std::min(rows.find(',', at), line_end);
      field = rows.substr(at, end - at);
      at = end + 1;
    }
    text += "A" + std::to_string(row % 7) + "," + fields[4] + "," + fields[2] + "," + fields[0] + "," + fields[1] +
            "," + fields[3] + "," + fields[5] + "," + (row % 3 == 0 ? "風" : "") + "\n";
    line_start = line_end + 1;
  }
  return text;
}

void BM_BatchNamedColumns(benchmark::State& state) {
  static const std::string rows = NamedRows(Rows());
  RunBatchOver(state, rows);
}
BENCHMARK(BM_BatchNamedColumns)->Unit(benchmark::kMillisecond);

void BM_ReadRecordsOnly(benchmark::State& state) {
  const std::string& rows = Rows();
  for (auto _ : state) {
    MemorySource source(rows);
    CsvReader reader(source, ",");
    CsvRecord record;
    std::size_t fields = 0;
    while (reader.Next(record)) fields += record.fields.size();
    benchmark::DoNotOptimize(fields);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(BM_ReadRecordsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
