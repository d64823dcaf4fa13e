#!/usr/bin/env bash
# Builds the program and installs it, stripped, with its desktop entry, metadata, icons,
# manual page and changelog, into PREFIX (default /usr/local; a relative PREFIX is taken
# from the folder you are in). Works from a fresh clone, as root or as a user, through sudo
# where the user cannot write to the prefix.
#
# It overwrites no file it did not write itself: where a file of a Debian package, of the
# user or of anyone else stands at one of its paths, it says which and installs nothing.
# Installing again over its own install is fine. PREFIX/share/quinnet5/installed records
# what it wrote, for scripts/uninstall.sh.
# usage: [PREFIX=DIR] scripts/install.sh      (BUILD_DIR picks the build folder, default build)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
prefix=$(install_prefix)

need build
build_program
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >/dev/null
as_writer_of "$prefix" "$top/scripts/install-tree.sh" install "$stage" "$prefix"
