#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# The window's suites, and the starts where the program cannot start, run by ctest from a
# user's session: German, a HiDPI scale and font DPI, the GTK platform theme and a dark GTK
# theme, a desktop that picks a theme of its own, a style and logging rules of the user's,
# a logging file and a fontconfig of the user's own (a serif face for sans-serif), and a
# display nobody can reach. Each suite sets what it depends on and clears the rest, so all
# pass as they pass bare.
# usage: session_environment.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A ctest of its own, whose Testing folder is not the build's, over the build's tests.
printf 'subdirs("%s")\n' "$build" >"$work/CTestTestfile.cmake"

# German from a locale folder of its own: the machine need not have generated it.
session=(LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de)
mkdir "$work/locales"
if localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2>"$work/localedef.log" ||
    [ -d "$work/locales/de_DE.UTF-8" ]; then
    session+=("LOCPATH=$work/locales")
    [ -z "$(env "${session[@]}" locale 2>&1 >/dev/null)" ] ||
        { echo "the German locale made here does not load" >&2; exit 1; }
else
    echo "note: no German locale could be made (localedef: $(tail -n 1 "$work/localedef.log")); the rest is tried"
fi
session+=(QT_SCALE_FACTOR=1.5 QT_FONT_DPI=144 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    XDG_CURRENT_DESKTOP=GNOME DESKTOP_SESSION=gnome QT_STYLE_OVERRIDE=Windows
    'QT_LOGGING_RULES=*.debug=true' QT_ENABLE_HIGHDPI_SCALING=1 GDK_SCALE=2 DISPLAY=:98765
    QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)

# The user's own files: Qt's logging rules, in both places Qt reads them, and fontconfig's.
mkdir -p "$work/config/QtProject" "$work/config/fontconfig"
printf '[Rules]\n*.debug=true\n' | tee "$work/config/QtProject/qtlogging.ini" >"$work/qtlogging.ini"
cat >"$work/config/fontconfig/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias><family>sans-serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
</fontconfig>
EOF
session+=("XDG_CONFIG_HOME=$work/config" "QT_LOGGING_CONF=$work/qtlogging.ini"
    FONTCONFIG_FILE=/etc/fonts/fonts.conf)

# As many at once as the outer run gives this test (its PROCESSORS), not the machine's every
# core, which the outer run fills already.
env "${session[@]}" ctest --test-dir "$work" -L quick --output-on-failure \
    --parallel "${QUINNET_PARALLEL:-2}" --no-tests=error
env "${session[@]}" ctest --test-dir "$work" -R '^quinnet5_without_a_display$' \
    --output-on-failure --no-tests=error
