#include "cli/usage.h"

#ifndef TSUBASAMI_VERSION
#error "TSUBASAMI_VERSION must name the project version"
#endif

namespace tsubasami::cli {

std::string_view UsageText() {
  return "Usage: tsubasami-calc L1 L2 θ1 θ2 φ1 φ2\n"
         "       tsubasami-calc --batch [FILE]\n"
         "Try 'tsubasami-calc --help' for more information.\n";
}

std::string_view HelpText() {
  return "tsubasami-calc: ツバサミ (Tsubasami), the height of a rocket from two ground stations\n"
         "\n"
         "Usage: tsubasami-calc [--] L1 L2 θ1 θ2 φ1 φ2\n"
         "       tsubasami-calc --batch [FILE]\n"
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
         "  --batch [FILE]  Read rows of six values from FILE, or from standard input when\n"
         "                  FILE is absent or \"-\". Fields are separated by tabs when the\n"
         "                  first row holds a tab, else by commas, and may be quoted as in\n"
         "                  RFC 4180, e.g. \"1,5\" with a comma decimal separator and\n"
         "                  commas between fields. Blank lines and lines starting with # are\n"
         "                  skipped; a first row in which no field is a number is taken as\n"
         "                  column names. Writes CSV to standard output: each row's fields\n"
         "                  as read, then its outcome and the answer (empty unless ok):\n"
         "                    ok              the answer is the height in metres\n"
         "                    bad-input       a value is no number or out of range\n"
         "                    zero-elevation  φ1 or φ2 is 0\n"
         "                    no-solution     the values admit no height\n"
         "                    overflow        the computation left the range of doubles\n"
         "                    bad-row         not six fields, broken quoting, or a row\n"
         "                                    over 16 MiB (its fields are left out)\n"
         "                  Failing outcomes are data, not errors: the exit status is 0\n"
         "                  once every row has been read and written.\n"
         "  --help          Show this help and exit.\n"
         "  --version       Show the version and exit.\n"
         "\n"
         "Exit status: 0 an answer (or a finished batch), 1 no answer for the six values,\n"
         "2 wrong usage or a file that cannot be read or written.\n";
}

std::string_view VersionText() { return "tsubasami-calc (ツバサミ) " TSUBASAMI_VERSION "\n"; }

}  // namespace tsubasami::cli
