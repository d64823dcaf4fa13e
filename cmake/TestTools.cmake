# Whenever tests are built, all of them are: a tool or file a test needs must be there, or
# the configure stops and says which, rather than quietly leaving its tests out.

function(quinnet_find_test_program var)
    find_program(${var} NAMES ${ARGN})
    if(NOT ${var})
        message(FATAL_ERROR "${ARGV1} is missing and the tests need it: "
                            "scripts/deps.sh test installs what every test needs")
    endif()
endfunction()

# Qt's Wayland plugin is unloaded at exit and leaves allocations LeakSanitizer cannot name
# a module for: in the sanitizer build a test on Wayland still catches memory errors, and
# every other test leaks too.
function(quinnet_without_leak_check_on_wayland test)
    if(QUINNET_SANITIZE)
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT "ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=0")
    endif()
endfunction()

function(quinnet_require_test_file path)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "${path} is missing and the tests need it: "
                            "scripts/deps.sh test installs what every test needs")
    endif()
endfunction()
