# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The program as shipped has its libraries built in. The developers' test build shares them
# among its many programs instead, so that an edit of one is compiled and linked once rather
# than linked into each, and installs them beside the program, in a folder of their own.
if(QUINNET_DEVELOPER_TESTS)
    set(QUINNET_LIBRARY_TYPE SHARED)
else()
    set(QUINNET_LIBRARY_TYPE STATIC)
endif()

# Qt's headers that most of the layer's, the window's and the suites' files read, parsed
# once a target in the developers' build, where a file is compiled again and again. These
# few, not the whole of QtWidgets: every file would instantiate the templates of all of
# it, which costs as much again as the file itself.
set(QUINNET_PRECOMPILED
    <QAccessible> <QApplication> <QLabel> <QLineEdit> <QListWidget> <QPainter>
    <QPlainTextEdit> <QPushButton> <QScrollArea> <QScrollBar> <QStyleOption> <QTimer>
    <QToolButton> <QWidget> <memory> <vector>)

# quinnet_add_library(name sources...): the Qt library quinnet_NAME, quinnet::NAME to its
# users, as above.
function(quinnet_add_library name)
    set(target quinnet_${name})
    qt_add_library(${target} ${QUINNET_LIBRARY_TYPE} ${ARGN})
    add_library(quinnet::${name} ALIAS ${target})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    if(QUINNET_LIBRARY_TYPE STREQUAL SHARED)
        target_precompile_headers(${target} PRIVATE ${QUINNET_PRECOMPILED})
        # Compiled at every edit in the loop: less optimised, and line tables for debugging,
        # which compile in half the time. The program as shipped is built as configured.
        target_compile_options(${target} PRIVATE ${QUINNET_LOOP_FLAGS})
        install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quinnet5)
    endif()
endfunction()
