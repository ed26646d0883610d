# Link-time optimisation for the programs we ship, and for nothing else.
#
# The calculation's and the tool's libraries are compiled with GCC's LTO sections beside
# their ordinary code (fat objects). The shipped programs link with -flto and so inline
# across the libraries (the batch, the parser and the sine and tangent call each other a
# million times a run); the tests and benchmarks link the ordinary code, without the cost
# of an optimising link each. The values do not change: every rounding point in the
# calculation is explicit, and contraction stays off in the LTO sections as everywhere.
# tests/cli's process tests run the shipped program over the realistic corpus and compare
# it answer for answer with the library.
option(TSUBASAMI_LTO "Link the shipped programs with link-time optimisation (GCC)" ON)

set(tsubasami_lto_usable OFF)
if(TSUBASAMI_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CROSSCOMPILING
   AND NOT TSUBASAMI_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(tsubasami_lto_usable ON)
endif()

# A library whose code the shipped programs may inline across.
function(tsubasami_target_lto_objects target)
  if(tsubasami_lto_usable)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()

# A shipped program: linked with link-time optimisation.
function(tsubasami_target_lto_link target)
  if(tsubasami_lto_usable)
    target_compile_options(${target} PRIVATE -flto=auto)
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()
