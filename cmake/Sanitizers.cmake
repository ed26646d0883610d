# AddressSanitizer and UndefinedBehaviorSanitizer on our own targets, when asked for.
option(TSUBASAMI_SANITIZE "Build our targets under ASan and UBSan" OFF)

function(tsubasami_target_sanitizers target)
  if(NOT TSUBASAMI_SANITIZE)
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=address,undefined)
endfunction()
