# Turns translation files (.po) into a C++ source with their texts as tables, for
# builds without GNU gettext. Run as a script:
#   cmake -DOUTPUT=catalogues.cpp -DPO_FILES="po/ja.po;..." -P cmake/PoToCatalogue.cmake
# Each file's language is its name (ja.po -> "ja"). The .po's quoted strings are
# C-escaped already, so they are copied into C++ literals as they stand; fuzzy
# entries, obsolete ones and untranslated ones are left out, as msgfmt leaves them.
cmake_minimum_required(VERSION 3.25)

# The quoted strings of a keyword line and its continuation lines, as adjacent literals.
function(append_quoted line out_var)
  string(REGEX MATCH "\"(.*)\"$" quoted "${line}")
  set(${out_var} "${${out_var}}\"${CMAKE_MATCH_1}\"" PARENT_SCOPE)
endfunction()

# The entry now read, written as a table row when it counts.
macro(flush_entry)
  if(DEFINED msgid AND NOT fuzzy AND NOT msgid STREQUAL "\"\"")
    set(all_forms_given TRUE)
    foreach(form IN LISTS form_indices)
      if(msgstr_${form} STREQUAL "\"\"")
        set(all_forms_given FALSE)
      endif()
    endforeach()
    if(all_forms_given AND NOT form_indices STREQUAL "")
      set(forms)
      foreach(form IN LISTS form_indices)
        string(APPEND forms "${msgstr_${form}}, ")
      endforeach()
      if(NOT DEFINED msgid_plural)
        set(msgid_plural "nullptr")
      endif()
      string(APPEND rows "    {${msgid}, ${msgid_plural}, {${forms}}},\n")
    endif()
  endif()
  if(msgid STREQUAL "\"\"")
    foreach(form IN LISTS form_indices)
      set(header "${msgstr_${form}}")
    endforeach()
  endif()
  unset(msgid)
  unset(msgid_plural)
  foreach(form IN LISTS form_indices)
    unset(msgstr_${form})
  endforeach()
  set(form_indices)
  set(fuzzy FALSE)
  set(field "")
endmacro()

# The rows and the plural rule of one .po file, as C++.
function(catalogue_source po_file language out_var)
  # A ";" would split CMake's lists, and a "[" or "]" without its partner would keep a
  # list from splitting: they stand as control characters until the end.
  file(READ "${po_file}" text)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open_bracket}" text "${text}")
  string(REPLACE "]" "${close_bracket}" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(rows "")
  set(header "")
  set(fuzzy FALSE)
  set(form_indices)
  set(field "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#,.*fuzzy")
      flush_entry()
      set(fuzzy TRUE)
    elseif(line MATCHES "^#" OR line STREQUAL "")
      if(NOT field STREQUAL "")
        flush_entry()
      endif()
    elseif(line MATCHES "^msgid_plural ")
      set(field msgid_plural)
      append_quoted("${line}" msgid_plural)
    elseif(line MATCHES "^msgid ")
      if(NOT field STREQUAL "" AND NOT field STREQUAL "msgid")
        set(keep_fuzzy ${fuzzy})
        flush_entry()
        set(fuzzy ${keep_fuzzy})
      endif()
      set(field msgid)
      set(msgid "")
      append_quoted("${line}" msgid)
    elseif(line MATCHES "^msgstr(${open_bracket}([0-9]+)${close_bracket})? ")
      set(form 0)
      if(CMAKE_MATCH_2)
        set(form ${CMAKE_MATCH_2})
      endif()
      set(field msgstr_${form})
      list(APPEND form_indices ${form})
      set(msgstr_${form} "")
      append_quoted("${line}" msgstr_${form})
    elseif(line MATCHES "^msgctxt ")
      message(FATAL_ERROR "${po_file}: message contexts are not supported")
    elseif(line MATCHES "^\"")
      append_quoted("${line}" ${field})
    endif()
  endforeach()
  flush_entry()

  set(plural "0")
  if(header MATCHES "plural=([^${semicolon}\\]*)${semicolon}")
    set(plural "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "// ${language}
std::uint64_t PluralForm_${language}(std::uint64_t n) {
  static_cast<void>(n);
  return static_cast<std::uint64_t>(${plural});
}

const CatalogueEntry kEntries_${language}[] = {
${rows}};

" PARENT_SCOPE)
endfunction()

string(ASCII 31 semicolon)
string(ASCII 29 open_bracket)
string(ASCII 30 close_bracket)
set(body "")
set(finder "")
foreach(po_file IN LISTS PO_FILES)
  get_filename_component(language "${po_file}" NAME_WE)
  catalogue_source("${po_file}" "${language}" source)
  string(APPEND body "${source}")
  string(APPEND finder "  if (language == \"${language}\") return {kEntries_${language}, PluralForm_${language}};\n")
endforeach()

string(REPLACE "${semicolon}" ";" body "${body}")
string(REPLACE "${open_bracket}" "[" body "${body}")
string(REPLACE "${close_bracket}" "]" body "${body}")
file(WRITE "${OUTPUT}.new" "// Generated from po/ by cmake/PoToCatalogue.cmake; do not edit.
#include \"batch/messages/built_in_catalogue.h\"

namespace tsubasami::batch {
namespace {

${body}}  // namespace

Catalogue FindCatalogue(std::string_view language) {
${finder}  return {};
}

}  // namespace tsubasami::batch
")
# Rewritten only when it changes, so that a touched .po with the same texts rebuilds nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
