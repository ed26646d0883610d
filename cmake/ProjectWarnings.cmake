# Warnings on our own targets only; dependencies keep their own flags. Warnings become
# errors only where we ask for it (our presets and CI): a packager's compiler may warn
# where ours does not, and that must not break their build.
option(TSUBASAMI_WARNINGS_AS_ERRORS "Treat warnings in our own targets as errors" OFF)

function(tsubasami_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wsign-conversion)
  if(TSUBASAMI_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The numeric code must never be contracted into FMAs or rewritten by fast-math.
function(tsubasami_target_strict_fp target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()
