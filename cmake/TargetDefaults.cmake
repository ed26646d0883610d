# What every target of ours gets: warnings, the sanitizers when asked for, and hardening.
# Flags are set per target, never directory-wide, so nothing leaks into dependencies.
include(${CMAKE_CURRENT_LIST_DIR}/ProjectWarnings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Hardening.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LinkTimeOptimization.cmake)

function(tsubasami_target_defaults target)
  tsubasami_target_warnings(${target})
  tsubasami_target_sanitizers(${target})
  tsubasami_target_hardening(${target})
endfunction()
