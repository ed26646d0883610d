/*
 * Pins how pasted text is cut up. FirstLine keeps what stands before the first line break;
 * SixValues accepts a text only if it holds exactly six numbers, in one row or one to a line, and
 * hands them back as written. SixValues depends on the decimal separator set before the call, so
 * one text can pass under '.' and fail under ','.
 */
#include "present/paste_grammar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calc/decimal_separator.h"

namespace tsubasami::present {
namespace {

struct FirstLineCase {
  const char* name;
  std::string_view text;
  std::string_view line;
};

// The Unicode breaks must match as whole UTF-8 sequences: U+2028 is E2 80 A8, but U+2027 is E2 80
// A7 and stays, and NEL is C2 85 where the no-break space is C2 A0.
TEST(PasteGrammar, FirstLineEndsAtAnyLineBreak) {
  // clang-format off
  const FirstLineCase cases[] = {
      {"no line break",                            "200",           "200"},
      {"LF at the end, as a terminal copies",      "200\n",         "200"},
      {"CR LF at the end, as a spreadsheet copies", "200\r\n",      "200"},
      {"a lone CR",                                "12\r34",        "12"},
      {"two lines",                                "12\n34\n",      "12"},
      {"vertical tab",                             "7\v8",          "7"},
      {"form feed",                                "7\f8",          "7"},
      {"next line (NEL)",                          "5\u00856",      "5"},
      {"Unicode line separator",                   "5\u20286",      "5"},
      {"Unicode paragraph separator",              "5\u20296",      "5"},
      {"break first: nothing",                     "\n200",         ""},
      {"tabs stay",                                "1\t2",          "1\t2"},
      {"other characters of the same lead byte",   "5\u20276\u00a07", "5\u20276\u00a07"},
  };
  // clang-format on
  for (const FirstLineCase& c : cases) EXPECT_EQ(FirstLine(c.text), c.line) << c.name;
}

using Row = std::array<std::string, 6>;

struct SixValuesCase {
  const char* name;
  // The row with a NUL gives its length, 12: six digits, five tabs and the NUL. Built from the
  // pointer alone, the view would end before the NUL and read as six good values.
  std::string_view text;
  char separator;
  // Empty when the paste is refused. Otherwise the strings are unchanged, so "+7" and ".5" keep
  // their form.
  std::optional<Row> values;
};

// Empty cells are dropped only after the sixth value. "100, empty, 45, 45, 45, 45, 45" still has
// six numbers but is refused, since closing the gap would move values into the wrong fields. Runs
// of spaces, by contrast, count as one separator. Six lines do not help if one of them holds two
// values.
TEST(PasteGrammar, SixValuesInOneLineOrSixLines) {
  const Row ex{"100", "100", "45", "45", "45", "45"};
  const std::optional<Row> none;
  // clang-format off
  const SixValuesCase cases[] = {
      {"tabs, spreadsheet row",            "100\t100\t45\t45\t45\t45\r\n",           '.', ex},
      {"semicolons with spaces",           "100; 100; 45; 45 ;45;45",                '.', ex},
      {"commas",                           "100,100,45,45,45,45",                    '.', ex},
      {"runs of spaces",                   "  100 100   45 45 45 45 ",               '.', ex},
      {"one value a line",                 "100\n100\n45\n45\n45\n45\n",             '.', ex},
      {"one value a line, CR LF, spaces",  " 100\r\n100 \r\n45\r\n45\r\n45\r\n45",   '.', ex},
      {"blank lines after the row",        "100\t100\t45\t45\t45\t45\n \t\n\u3000\n", '.', ex},
      {"decimals and exponents",           "30.5\t-1e2\t+7\t.5\t1e155\t0",           '.', Row{"30.5", "-1e2", "+7", ".5", "1e155", "0"}},
      {"decimal comma, semicolons",        "1,5;2;3;4;5;6",                          ',', Row{"1,5", "2", "3", "4", "5", "6"}},
      {"decimal comma, tabs",              "1,5\t2\t3\t4\t5\t6,25",                  ',', Row{"1,5", "2", "3", "4", "5", "6,25"}},
      {"commas are decimals there",        "100,100,45,45,45,45",                    ',', none},
      {"five values",                      "100\t100\t45\t45\t45",                   '.', none},
      {"seven values",                     "1 2 3 4 5 6 7",                          '.', none},
      {"a trailing tab, as a row is copied", "100\t100\t45\t45\t45\t45\t\r\n",         '.', ex},
      {"empty padding cells after the row", "100\t100\t45\t45\t45\t45\t\t \t",        '.', ex},
      {"trailing semicolons",              "100;100;45;45;45;45;;",                  '.', ex},
      {"padding, decimal comma",           "1,5\t2\t3\t4\t5\t6\t",                   ',', Row{"1,5", "2", "3", "4", "5", "6"}},
      {"five values and padding",          "100\t100\t45\t45\t45\t\t",               '.', none},
      {"a value after the padding",        "100\t100\t45\t45\t45\t45\t\t7",          '.', none},
      {"an empty cell",                    "100\t\t45\t45\t45\t45\t45",              '.', none},
      {"a header row",                     "L1\tL2\tθ1\tθ2\tφ1\tφ2",                 '.', none},
      {"full-width digits",                "１\t2\t3\t4\t5\t6",                      '.', none},
      {"decimal point where comma is expected", "1.5;2;3;4;5;6",                     ',', none},
      {"six lines, two values in one",     "1\n2\n3\n4\n5 6\n7",                     '.', none},
      {"two rows of six",                  "1 2 3 4 5 6\n1 2 3 4 5 6",               '.', none},
      {"a single value",                   "200\n",                                  '.', none},
      {"a NUL inside a value",             std::string_view("1\t2\t3\t4\t5\t6\0", 12), '.', none},
  };
  // clang-format on
  for (const SixValuesCase& c : cases) {
    // Set for each row, because the table mixes both separators: "100,100,45,45,45,45" is six
    // values under '.' and none under ','.
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(SixValues(c.text), c.values) << c.name;
  }
  // The setting outlives this test, so it is put back whatever the last row used.
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace tsubasami::present
