# Hardened binaries: position-independent executables, full RELRO, stack protector,
# fortified libc calls and a non-executable stack. None of these touches floating-point
# code generation. Sanitizer builds go without them (ASan brings its own checks).
option(TSUBASAMI_HARDEN "Build hardened binaries" ON)

if(TSUBASAMI_HARDEN AND NOT TSUBASAMI_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
  # Fortification needs the optimizer; Debug builds go without it.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
endif()
