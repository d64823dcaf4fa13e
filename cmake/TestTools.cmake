# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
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

# What a user's session exports that would change what a test sees: the toolkit's scale,
# DPI, theme, style and logging, the desktop that picks a platform theme, GTK's theme and
# scale, the language and locale, the display and the session's buses. No test inherits
# them; a test that means to try one sets it itself (ENVIRONMENT), and the language is
# C.UTF-8 unless it says otherwise.
set(QUINNET_SESSION_VARIABLES
    QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
    QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_FONT_DPI
    QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_QPA_GENERIC_PLUGINS QT_QPA_FONTDIR
    QT_STYLE_OVERRIDE QT_PLUGIN_PATH QT_IM_MODULE QT_ACCESSIBILITY
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_LOGGING_RULES QT_MESSAGE_PATTERN QT_FATAL_WARNINGS
    QT_FATAL_CRITICALS QT_DEBUG_PLUGINS QT_XCB_GL_INTEGRATION QT_WAYLAND_DECORATION
    QT_WAYLAND_SHELL_INTEGRATION QT_DEVICE_PIXEL_RATIO
    GTK_THEME GTK_MODULES GTK2_RC_FILES GDK_SCALE GDK_DPI_SCALE GDK_BACKEND
    XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION KDE_FULL_SESSION
    KDE_SESSION_VERSION GNOME_DESKTOP_SESSION_ID
    LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES LC_NUMERIC LC_COLLATE LC_TIME LC_MONETARY LC_PAPER
    LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION LOCPATH
    DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS)
set(QUINNET_SESSION_CLEARED LANG=set:C.UTF-8)
foreach(variable IN LISTS QUINNET_SESSION_VARIABLES)
    list(APPEND QUINNET_SESSION_CLEARED ${variable}=unset:)
endforeach()

# Nor the machine's or the user's own files: the fonts are those the package depends on,
# cached in the build tree (tests/fonts.conf.in), and the user's and the system's settings
# folders (Qt's logging rules, GTK's settings) and its runtime folder are empty folders of
# the build tree's. A
# test that runs a helper it wrote keeps it in the scratch folder (QUINNET_SCRATCH), where
# programs may run, as they may not in a /tmp mounted noexec.
set(QUINNET_TEST_HOME ${PROJECT_BINARY_DIR}/tests/home)
file(MAKE_DIRECTORY ${QUINNET_TEST_HOME}/config ${QUINNET_TEST_HOME}/config-dirs
    ${QUINNET_TEST_HOME}/cache ${QUINNET_TEST_HOME}/fonts ${QUINNET_TEST_HOME}/scratch
    ${QUINNET_TEST_HOME}/runtime)
# The runtime folder is its user's alone, or Qt makes one of its own in /tmp.
file(CHMOD ${QUINNET_TEST_HOME}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(QUINNET_FONT_CACHE ${QUINNET_TEST_HOME}/fonts)
# Liberation 2, as the package depends on it: fonts-liberation2's folder on Debian 12,
# fonts-liberation's from Debian 13 on (on Debian 12, fonts-liberation holds version 1).
set(QUINNET_LIBERATION_DIR /usr/share/fonts/truetype/liberation)
if(EXISTS /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf)
    set(QUINNET_LIBERATION_DIR /usr/share/fonts/truetype/liberation2)
endif()
# Every setting it includes is there: a release that renamed one would change, unseen, what
# the tests draw with.
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/fonts.conf.in included REGEX "<include>")
foreach(line IN LISTS included)
    string(REGEX REPLACE ".*<include>(.*)</include>.*" "\\1" file "${line}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file}, which tests/fonts.conf.in includes, is missing: "
                            "scripts/deps.sh test installs what every test needs")
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/tests/fonts.conf.in ${QUINNET_TEST_HOME}/fonts.conf @ONLY)
list(APPEND QUINNET_SESSION_CLEARED
    FONTCONFIG_FILE=set:${QUINNET_TEST_HOME}/fonts.conf FONTCONFIG_PATH=unset:
    FONTCONFIG_SYSROOT=unset: QT_LOGGING_CONF=unset:
    XDG_CONFIG_HOME=set:${QUINNET_TEST_HOME}/config
    XDG_CONFIG_DIRS=set:${QUINNET_TEST_HOME}/config-dirs
    XDG_CACHE_HOME=set:${QUINNET_TEST_HOME}/cache
    XDG_RUNTIME_DIR=set:${QUINNET_TEST_HOME}/runtime
    QUINNET_SCRATCH=set:${QUINNET_TEST_HOME}/scratch)

# Adds one test, and the program it runs when that is built from its own sources:
#
#   quinnet_add_suite(NAME LABELS label...
#       [PROGRAM target] [SOURCES file...] [GTEST]  the program: NAME, or PROGRAM, built
#                                    here from SOURCES (default NAME.cpp; moc'd and linked
#                                    with Qt's test library) unless it is built already, and
#                                    none for a COMMAND that names neither; with GTEST each of
#                                    its GoogleTest cases is a test of its own, or with
#                                    GTEST_WHOLE the program is one test (cases that take
#                                    microseconds each, where a process each would cost more)
#       [LIBRARIES lib...]           what a program built here links
#       [COMMAND arg...]             run in place of the program alone
#       [PLATFORM p]                 offscreen (the default, or offscreen:OPTIONS), xcb (a
#                                    private X server), wayland (a private weston), atspi (a
#                                    private accessibility bus), or none (the test sets its own)
#       [NEEDS program...]           tools the test runs itself
#       [ENVIRONMENT var=value...]
#       [TIMEOUT seconds]            default 120
#       [PROPERTIES property value...])
#
# Each tool is looked up once, whichever suites need it; find_program keeps what it found.
function(quinnet_add_suite name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GTEST;GTEST_WHOLE" "PROGRAM;PLATFORM;TIMEOUT"
        "SOURCES;LIBRARIES;COMMAND;LABELS;NEEDS;ENVIRONMENT;PROPERTIES")
    if(NOT arg_LABELS)
        message(FATAL_ERROR "quinnet_add_suite(${name}): every suite has a label")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()

    # A test that gives its own command and names no program builds none.
    set(program ${arg_PROGRAM})
    if(NOT program AND (arg_SOURCES OR NOT arg_COMMAND))
        set(program ${name})
        if(NOT arg_SOURCES)
            set(arg_SOURCES ${name}.cpp)
        endif()
    endif()
    if(arg_SOURCES AND NOT TARGET ${program})
        if(arg_GTEST OR arg_GTEST_WHOLE)
            add_executable(${program} ${arg_SOURCES})
            target_link_libraries(${program} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
        else()
            qt_add_executable(${program} ${arg_SOURCES})
            set_target_properties(${program} PROPERTIES AUTOMOC ON)
            target_link_libraries(${program} PRIVATE ${arg_LIBRARIES} Qt6::Test)
            # Qt's headers parsed once a suite, not at every edit of it: most of a suite's
            # compile time. In the developers' build, where a suite is compiled again and
            # again.
            if(QUINNET_DEVELOPER_TESTS)
                target_precompile_headers(${program} PRIVATE <QTest> <QSignalSpy> ${QUINNET_PRECOMPILED})
                target_compile_options(${program} PRIVATE ${QUINNET_SUITE_FLAGS})
            endif()
        endif()
    endif()
    if(arg_GTEST)
        # The search reads nothing of the session's (and a list-valued property would not
        # reach the discovered tests whole).
        gtest_discover_tests(${program} DISCOVERY_TIMEOUT 30
            PROPERTIES LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT})
        return()
    endif()

    set(command ${arg_COMMAND})
    if(NOT command)
        set(command $<TARGET_FILE:${program}>)
    endif()
    set(environment ${arg_ENVIRONMENT})
    if(NOT arg_PLATFORM)
        set(arg_PLATFORM offscreen)
    endif()
    if(arg_PLATFORM MATCHES "^offscreen")
        list(PREPEND environment "QT_QPA_PLATFORM=${arg_PLATFORM}")
    elseif(arg_PLATFORM STREQUAL xcb)
        quinnet_find_test_program(QUINNET_XVFB Xvfb)
        list(PREPEND command ${PROJECT_SOURCE_DIR}/tests/with_xvfb.sh)
        list(PREPEND environment "QT_QPA_PLATFORM=xcb")
    elseif(arg_PLATFORM STREQUAL wayland)
        quinnet_find_test_program(QUINNET_WESTON weston)
        list(PREPEND command ${PROJECT_SOURCE_DIR}/tests/with_weston.sh)
        # Qt's Wayland plugin is unloaded at exit and leaves allocations LeakSanitizer
        # cannot name a module for: there the sanitizer build still catches memory errors.
        if(QUINNET_SANITIZE)
            list(APPEND environment "ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=0")
        endif()
    elseif(arg_PLATFORM STREQUAL atspi)
        quinnet_find_test_program(QUINNET_XVFB Xvfb)
        quinnet_find_test_program(QUINNET_DBUS_RUN_SESSION dbus-run-session)
        quinnet_require_test_file(/usr/libexec/at-spi-bus-launcher)
        list(PREPEND command ${PROJECT_SOURCE_DIR}/tests/with_atspi.sh)
    elseif(NOT arg_PLATFORM STREQUAL none)
        message(FATAL_ERROR "quinnet_add_suite(${name}): no platform '${arg_PLATFORM}'")
    endif()
    foreach(tool IN LISTS arg_NEEDS)
        string(MAKE_C_IDENTIFIER "QUINNET_${tool}" var)
        string(TOUPPER ${var} var)
        quinnet_find_test_program(${var} ${tool})
    endforeach()

    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES
        LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT} ${arg_PROPERTIES})
    # The session's settings go first, then the test's own, in this order: CTest applies
    # ENVIRONMENT_MODIFICATION after ENVIRONMENT, so both are given here.
    set(modification ${QUINNET_SESSION_CLEARED})
    foreach(setting IN LISTS environment)
        string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" setting "${setting}")
        list(APPEND modification "${setting}")
    endforeach()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${modification}")
endfunction()
