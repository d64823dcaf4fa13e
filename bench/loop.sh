#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Times the quick loop after an edit (touch FILE; cmake --build --preset dev && ctest
# --preset quick) against the same loop of a plain Qt project, made beside the build: one
# widget in a shared library and one QtTest suite, Ninja, lld and CMake's default flags.
# Both run on the same two cores, alternated ROUNDS times; it prints each edit's medians
# and their ratio. The dev build must be built and its quick suites passing.
# usage: bench/loop.sh [ROUNDS] [FILE...]    (files of the checkout; by default the four
#        below; BUILD_DIR as for run.sh)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"

rounds=${1:-5}
shift || :
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "loop.sh: ROUNDS is a count, not '$rounds'" >&2; exit 2; }
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(layer/style.cpp layer/accessible.cpp window/U_Quinnet5.cpp
    window/tests/tst_form1.cpp)
[ -f "$build/build.ninja" ] || { echo "loop.sh: $build is not built: run ./scripts/test.sh once" >&2; exit 2; }
cores=0,1
plain=$build/bench-loop-plain

mkdir -p "$plain/src"
cat >"$plain/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(plain LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
set(CMAKE_AUTOMOC ON)
add_link_options(-fuse-ld=lld)
enable_testing()
add_library(widget SHARED widget.cpp)
target_link_libraries(widget PUBLIC Qt6::Widgets)
add_executable(tst_widget tst_widget.cpp)
target_link_libraries(tst_widget PRIVATE widget Qt6::Test)
add_test(NAME tst_widget COMMAND tst_widget)
set_tests_properties(tst_widget PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
EOF
cat >"$plain/src/widget.h" <<'EOF'
#pragma once
#include <QWidget>
class Widget : public QWidget {
    Q_OBJECT
public:
    explicit Widget(QWidget* parent = nullptr);
    QSize sizeHint() const override;
protected:
    void paintEvent(QPaintEvent*) override;
};
EOF
cat >"$plain/src/widget.cpp" <<'EOF'
#include "widget.h"
#include <QPainter>
Widget::Widget(QWidget* parent) : QWidget(parent) {}
QSize Widget::sizeHint() const { return {120, 40}; }
void Widget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("plain"));
}
EOF
cat >"$plain/src/tst_widget.cpp" <<'EOF'
#include "widget.h"
#include <QTest>
class TestWidget : public QObject {
    Q_OBJECT
private slots:
    void sizeHint() { QCOMPARE(Widget().sizeHint(), QSize(120, 40)); }
    void paints()
    {
        Widget w;
        w.resize(w.sizeHint());
        QCOMPARE(w.grab().size(), QSize(120, 40));
    }
};
QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
EOF
[ -f "$plain/build/build.ninja" ] ||
    cmake -S "$plain/src" -B "$plain/build" -G Ninja >/dev/null
cmake --build "$plain/build" >/dev/null

# Seconds the loop takes after FILE is touched.
timed() {  # FILE COMMAND...
    local file=$1 start
    shift
    touch "$file"
    start=$(date +%s%N)
    "$@" >/dev/null
    echo $(($(date +%s%N) - start))
}
# The median of nanoseconds, one a line, in seconds.
median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m / 1e9 }'; }

# From here on every process of the script's runs on the two cores.
taskset -pc "$cores" $$ >/dev/null
ours_loop() { cmake --build "$build" -j2 && ctest --test-dir "$build" -L '^quick$' -j2; }
plain_loop() { cmake --build "$plain/build" -j2 && ctest --test-dir "$plain/build" -j2; }
printf '%-28s %8s %8s %6s\n' edit ours plain ratio
for file in "${files[@]}"; do
    [ -f "$top/$file" ] || { echo "loop.sh: no file $file in the checkout" >&2; exit 2; }
    case $file in
        */tests/*) theirs=$plain/src/tst_widget.cpp ;;
        *) theirs=$plain/src/widget.cpp ;;
    esac
    ours=() others=()
    for ((round = 0; round < rounds; round++)); do
        ours+=("$(timed "$top/$file" ours_loop)")
        others+=("$(timed "$theirs" plain_loop)")
    done
    a=$(printf '%s\n' "${ours[@]}" | median)
    b=$(printf '%s\n' "${others[@]}" | median)
    awk -v f="$file" -v a="$a" -v b="$b" 'BEGIN { printf "%-28s %7.2fs %7.2fs %6.2f\n", f, a, b, a / b }'
done
