# The batch's module converts flight logs with the C library's iconv (emscripten's musl),
# and of its tables it needs only Shift_JIS's: musl's iconv.c holds those of every CJK
# encoding, 140 KB of the site compressed. So the module links musl's own iconv.c from the
# toolchain, compiled in the build folder beside empty tables for GB18030, GBK, Big5 and
# Hangul, and iconv_open refuses those encodings (web/module/iconv_kept.c). Every other
# conversion is musl's, byte for byte.
enable_language(C)
get_filename_component(musl "${EMSCRIPTEN_ROOT_PATH}/system/lib/libc/musl" ABSOLUTE)
if(NOT EXISTS "${musl}/src/locale/iconv.c")
  get_filename_component(musl "/usr/share/emscripten/system/lib/libc/musl" ABSOLUTE)
endif()
set(trimmed ${CMAKE_CURRENT_BINARY_DIR}/trimmed_iconv)
configure_file(${musl}/src/locale/iconv.c ${trimmed}/iconv.c COPYONLY)
foreach(table gb18030 big5 hkscs ksc)
  file(WRITE ${trimmed}/${table}.h "/* left out of the page: its encodings are refused */\n")
endforeach()

add_library(tsubasami_web_iconv STATIC ${trimmed}/iconv.c module/iconv_kept.c)
target_include_directories(tsubasami_web_iconv PRIVATE
  ${musl}/src/locale ${musl}/src/internal ${musl}/src/include ${musl}/arch/emscripten ${musl}/arch/generic
  ${musl}/../ ${musl}/../../pthread)
set_source_files_properties(${trimmed}/iconv.c PROPERTIES
  COMPILE_OPTIONS "-std=c99;-D_XOPEN_SOURCE=700;-Diconv_open=tsubasami_musl_iconv_open;-w")
