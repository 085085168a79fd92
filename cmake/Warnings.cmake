# SPDX-License-Identifier: MIT
# Warnings are set per target so that third-party code built alongside keeps its own settings.
function(tavolux_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
