# Hardened binaries: position-independent executables, full RELRO, stack protector,
# fortified libc calls and a non-executable stack. None of these touches floating-point
# code generation. Sanitizer builds go without them (ASan brings its own checks), and
# so do Windows builds, whose PE linker knows none of the ELF options.
option(TSUBASAMI_HARDEN "Build hardened binaries" ON)

if(TSUBASAMI_HARDEN AND NOT TSUBASAMI_SANITIZE AND NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  # Control-flow protection (CET) exists on x86 only.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  # Fortification needs the optimizer; Debug builds go without it.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
endif()
