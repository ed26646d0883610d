# The AppStream <release> entries of the versions released in CHANGELOG.md, newest
# first. The newest released version must be the project's own: the version is
# defined once, in the top CMakeLists.txt, and the changelog must keep up with it.
#
#   "## [1.0.0] - 2026-12-15"  ->  <release version="1.0.0" date="2026-12-15"/>
#   "## [Unreleased]"          ->  (nothing)
function(tsubasami_changelog_releases changelog out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  file(STRINGS "${changelog}" headings REGEX "^## \\[[0-9]")
  set(releases "")
  set(newest "")
  foreach(heading IN LISTS headings)
    if(NOT heading MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9]+-[0-9][0-9]-[0-9][0-9])$")
      message(FATAL_ERROR "${changelog}: cannot read the release heading \"${heading}\"")
    endif()
    if(newest STREQUAL "")
      set(newest "${CMAKE_MATCH_1}")
    endif()
    string(APPEND releases
      "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\"/>\n")
  endforeach()
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}: the newest release is \"${newest}\", "
                        "the project's version is ${PROJECT_VERSION}")
  endif()
  set(${out_var} "${releases}" PARENT_SCOPE)
endfunction()
