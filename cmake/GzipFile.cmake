# tsubasami_gzip_file(<input> <output>): writes <output> as the gzip of <input> at
# configure time, the way Debian installs manual pages and changelogs. The time in the
# gzip header is fixed, so the same input always gives the same bytes.
function(tsubasami_gzip_file input output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
  file(ARCHIVE_CREATE OUTPUT "${output}" PATHS "${input}" FORMAT raw COMPRESSION GZip
       MTIME 0)
endfunction()
