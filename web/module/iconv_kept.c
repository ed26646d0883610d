/* iconv_open for the batch's module: musl's own, for the encodings whose tables the page
   keeps (web/TrimmedIconv.cmake), and "no such conversion" (EINVAL) for the CJK encodings
   left out, so that nothing converts with an empty table.
     iconv_open("UTF-8", "SHIFT_JIS") -> musl's descriptor
     iconv_open("UTF-8", "GB18030")   -> (iconv_t)-1, errno EINVAL */
#include <ctype.h>
#include <errno.h>
#include <iconv.h>
#include <stddef.h>

iconv_t tsubasami_musl_iconv_open(const char* to, const char* from);

/* Whether `name`, ignoring case, '-' and '_', starts with `family`. */
static int names_family(const char* name, const char* family) {
  for (; *family; ++name) {
    if (*name == '-' || *name == '_') continue;
    if (tolower((unsigned char)*name) != *family) return 0;
    ++family;
  }
  return 1;
}

static int left_out(const char* name) {
  static const char* const families[] = {"gb",    "big5", "bigfive", "cp936", "cp950", "cp949",
                                         "euckr", "ksc",  "ksx",     "uhc",   "hkscs"};
  for (size_t i = 0; i < sizeof families / sizeof families[0]; ++i) {
    if (names_family(name, families[i])) return 1;
  }
  return 0;
}

iconv_t iconv_open(const char* to, const char* from) {
  if (left_out(to) || left_out(from)) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  return tsubasami_musl_iconv_open(to, from);
}
