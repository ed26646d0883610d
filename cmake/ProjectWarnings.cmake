# Warnings as errors on our own targets only; dependencies keep their own flags.
function(tsubasami_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wsign-conversion -Werror)
endfunction()

# The numeric code must never be contracted into FMAs or rewritten by fast-math.
function(tsubasami_target_strict_fp target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()
