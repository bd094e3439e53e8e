# Warnings as errors on our own targets only; third-party headers come in as SYSTEM.
function(tambrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    # Definition structs are filled with designated initialisers; unnamed fields keep defaults.
    -Wno-missing-field-initializers)
endfunction()
