// Zip archives and workbooks made in a test, part by part, with zlib's deflate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::batch::test_support {

// Raw deflate (no zlib header) at `level` with zlib's `strategy`.
std::string Deflated(std::string_view text, int level, int strategy);

struct ZipPart {
  std::string name;
  std::string data;
  bool deflate;
};

std::string Zip(const std::vector<ZipPart>& parts);

// An .xlsx whose every sheet holds `sheet_data` (the inside of <sheetData>), with the
// shared strings given.
std::string Xlsx(const std::vector<std::string>& sheets, const std::string& sheet_data,
                 const std::vector<std::string>& strings);

// An .ods whose <office:spreadsheet> holds `tables`.
std::string Ods(const std::string& tables);

}  // namespace tsubasami::batch::test_support
