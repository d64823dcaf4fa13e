# Whenever tests are built, all of them are: a tool or file a test needs must be there, or
# the configure stops and says which, rather than quietly leaving its tests out.

function(quinnet_find_test_program var)
    find_program(${var} NAMES ${ARGN})
    if(NOT ${var})
        message(FATAL_ERROR "${ARGV1} is missing and the tests need it: "
                            "scripts/deps.sh test installs what every test needs")
    endif()
endfunction()

function(quinnet_require_test_file path)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "${path} is missing and the tests need it: "
                            "scripts/deps.sh test installs what every test needs")
    endif()
endfunction()
