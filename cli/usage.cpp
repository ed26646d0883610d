/*
 * Holds the texts the tool prints about itself. Callers write them out unchanged, so each text
 * carries its own line ends, including the last one. The synopsis and the help are each handed to
 * batch::Tr as one whole message, while the version line is fixed when the program is built. A
 * build that does not define TSUBASAMI_VERSION stops at the #error below.
 */
#include "cli/usage.h"

#include "batch/messages/messages.h"

#ifndef TSUBASAMI_VERSION
#error "TSUBASAMI_VERSION must name the project version"
#endif

namespace tsubasami::cli {

// ReportUsageError writes this to err right after the line that names the problem, so the user
// sees the reason first and the synopsis second. The adjacent pieces form a single literal, so
// changing one character changes the whole message given to Tr. The option lines repeat those at
// the top of HelpText, apart from "[--]" there, so a new option has to be added in both.
std::string_view UsageText() {
  return batch::Tr(
      "Usage: tsubasami-calc [--check [--reading-error=DEG]] L1 L2 θ1 θ2 φ1 φ2\n"
      "       tsubasami-calc --batch [--check [--reading-error=DEG]] [--strict]\n"
      "                      [--delimiter=D] [FILE]\n"
      "Try 'tsubasami-calc --help' for more information.\n");
}

// Dispatch writes this to out and returns kExitSuccess. Limits, defaults and column names are
// typed into the text, not taken from constants, so a change to the closure limit, the default
// reading error or the longest row has to be repeated here by hand. The closure works out like
// this: station heights of 110 m and 90 m give 20 / 200, which is 10 % and still closed, while 120
// m and 80 m give 40 / 200, which is 20 % and open.
std::string_view HelpText() {
  return batch::Tr(
      "tsubasami-calc: ツバサミ (Tsubasami), the height of a rocket from two ground stations\n"
      "\n"
      "Usage: tsubasami-calc [--check [--reading-error=DEG]] [--] L1 L2 θ1 θ2 φ1 φ2\n"
      "       tsubasami-calc --batch [--check [--reading-error=DEG]] [--strict]\n"
      "                      [--delimiter=D] [FILE]\n"
      "       tsubasami-calc --help | --version\n"
      "\n"
      "The two observation points lie on two ground lines that cross at a right angle\n"
      "at the launch point.\n"
      "  L1, L2   distance of each observation point from the launch point, in metres\n"
      "  θ1, θ2   horizontal angle measured at each observation point, in degrees\n"
      "  φ1, φ2   elevation angle of the rocket at each observation point, in degrees\n"
      "Values are taken as typed: -5, -.5 and -0 are values, not options, and \"--\"\n"
      "ends the options. Values use the decimal separator of your locale (LC_ALL,\n"
      "LC_NUMERIC, LANG); the answer always uses \".\".\n"
      "\n"
      "With six values, prints the height in metres with one decimal and exits with 0.\n"
      "When the values give no height, prints the reason on standard error and exits\n"
      "with 1.\n"
      "\n"
      "  --batch [FILE]  Read rows from FILE, or from standard input when FILE is\n"
      "                  absent or \"-\", and answer each row as it arrives.\n"
      "                  A first row that names L1 L2 θ1 θ2 φ1 φ2 (also theta1/t1,\n"
      "                  phi1/p1, full-width, with a unit such as \"L1[m]\") gives the\n"
      "                  columns in any order; other columns are kept. Without it,\n"
      "                  each row is six values in that order. Fields are separated\n"
      "                  by tabs, semicolons or commas, as the first row shows, and may\n"
      "                  be quoted as in RFC 4180. Files may be UTF-8 (with or without\n"
      "                  a byte order mark), CP932 or UTF-16 with a byte order mark,\n"
      "                  with LF, CRLF or CR line ends. Blank lines and lines starting\n"
      "                  with # are skipped. Writes each row back in the same form,\n"
      "                  with three columns added: outcome, answer (empty unless ok)\n"
      "                  and a note that says what went wrong:\n"
      "                    ok              the answer is the height in metres\n"
      "                    bad-input       a value is no number or out of range\n"
      "                    zero-elevation  φ1 or φ2 is 0\n"
      "                    no-solution     the values admit no height\n"
      "                    overflow        the computation left the range of doubles\n"
      "                    bad-row         wrong number of fields, broken quoting, or\n"
      "                                    a row over 16 MiB (its fields are left out)\n"
      "                  Ends with a summary line on standard error. The exit status\n"
      "                  is 0 once every row has been answered.\n"
      "  --check         After the answer, check the measurement: each station's own\n"
      "                  height from the foot where the two sight lines meet, their\n"
      "                  closure |h1 - h2| / (h1 + h2) with its verdict, the foot's\n"
      "                  position and how far a reading error moves the answer.\n"
      "                  The answer itself stays exactly as without --check.\n"
      "                  Verdicts:\n"
      "                    closed          the stations agree within 10 %\n"
      "                    open            they disagree by more than 10 %: look for\n"
      "                                    exchanged or misread angles\n"
      "                    weak-geometry   the sight lines cross at less than 10°\n"
      "                    behind-station  they meet behind a station, or an\n"
      "                                    elevation is not between 0° and 90°\n"
      "                    no-check        a station at the launch point, or an\n"
      "                                    elevation within 5° of 0° or 90°\n"
      "                  With --batch, seven columns follow the note: station1_height,\n"
      "                  station2_height, closure_percent, verdict, foot_x, foot_y\n"
      "                  and height_error (\"±2.7 m (1.3 %)\"), in metres or per cent\n"
      "                  with one decimal, empty where the check gives no figure and\n"
      "                  all empty for a row without an answer.\n"
      "  --reading-error=DEG\n"
      "                  With --check: the reading error of every angle, in degrees\n"
      "                  (default 0.5).\n"
      "  --strict        With --batch: exit with 1 when any row is not ok.\n"
      "  --delimiter=D   With --batch: separate fields by D, one of \",\" \";\" \"tab\".\n"
      "  -h, --help      Show this help and exit.\n"
      "  --version       Show the version and exit.\n"
      "\n"
      "Exit status: 0 an answer (or a finished batch), 1 no answer for the six values\n"
      "(or a row not ok with --strict), 2 wrong usage, column names that name only some\n"
      "of the inputs, or a file that cannot be read or written.\n");
}

// The pieces are joined into one literal at compile time, so TSUBASAMI_VERSION has to be defined
// as a quoted string; a bare 1.2 would not compile here. Defined as "1.2", it gives
// "tsubasami-calc (ツバサミ) 1.2". The view points at static storage and stays valid for the whole
// run. The text does not pass through Tr, so it is the same in every language.
std::string_view VersionText() { return "tsubasami-calc (ツバサミ) " TSUBASAMI_VERSION "\n"; }

}  // namespace tsubasami::cli
