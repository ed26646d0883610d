# Hardened binaries: position-independent executables, full RELRO, stack protector,
# fortified libc calls and a non-executable stack. None of these touches floating-point
# code generation. Sanitizer builds go without them (ASan brings its own checks), and
# so do Windows builds, whose PE linker knows none of the ELF options. Control-flow
# protection (CET) exists on x86 only: each flag is used where the compiler takes it.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(TSUBASAMI_HARDEN "Build hardened binaries" ON)

check_pie_supported()
check_cxx_compiler_flag(-fstack-protector-strong TSUBASAMI_HAS_STACK_PROTECTOR)
check_cxx_compiler_flag(-fstack-clash-protection TSUBASAMI_HAS_STACK_CLASH_PROTECTION)
check_cxx_compiler_flag(-fcf-protection TSUBASAMI_HAS_CF_PROTECTION)

function(tsubasami_target_hardening target)
  if(NOT TSUBASAMI_HARDEN OR TSUBASAMI_SANITIZE OR WIN32)
    return()
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(TSUBASAMI_HAS_STACK_PROTECTOR)
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
  endif()
  if(TSUBASAMI_HAS_STACK_CLASH_PROTECTION)
    target_compile_options(${target} PRIVATE -fstack-clash-protection)
  endif()
  if(TSUBASAMI_HAS_CF_PROTECTION)
    target_compile_options(${target} PRIVATE -fcf-protection)
  endif()
  # Fortification needs the optimizer; Debug builds go without it. A packager's own
  # -D_FORTIFY_SOURCE is replaced, not redefined.
  target_compile_options(${target} PRIVATE
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  endif()
endfunction()
