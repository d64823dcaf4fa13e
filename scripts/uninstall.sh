#!/usr/bin/env bash
# Takes out of PREFIX (default /usr/local, as for scripts/install.sh) what scripts/install.sh
# put there, as its record PREFIX/share/quinnet5/installed lists it: each file it wrote, if
# it is still what was written, and the folders it made, if they are empty. A file changed
# since, or held by a Debian package now, is kept, and it says so. Through sudo where the
# user cannot write to the prefix. With nothing installed there, it says so.
# usage: [PREFIX=DIR] scripts/uninstall.sh
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
prefix=$(install_prefix)

as_writer_of "$prefix" "$top/scripts/install-tree.sh" uninstall "$prefix"
