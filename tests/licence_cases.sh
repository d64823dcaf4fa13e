#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# check_licence.sh on a small checkout of its own: a developer's untracked notes pass, a
# tracked file without a licence fails.
# usage: licence_cases.sh REUSE
set -uo pipefail
reuse=${1:?usage: $0 REUSE}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$here/checks.sh"

checkout=$tmp/checkout
mkdir -p "$checkout/debian" "$checkout/.reuse"
cp -R "$here/../LICENSES" "$checkout/"
cp "$here/../debian/copyright" "$checkout/debian/"
cp "$here/../.reuse/dep5" "$checkout/.reuse/"
# The tags spelled in two parts, so that reuse does not read these lines as this file's own.
printf '# SPDX-FileCopyright''Text: %s\n# SPDX-License''-Identifier: MIT\n' \
    "$(sed -n 's/^Copyright: //p' "$here/../debian/copyright")" >"$checkout/licensed.sh"
git -C "$checkout" init -q && git -C "$checkout" add -A &&
    git -C "$checkout" -c user.name=t -c user.email=t@t commit -qm fixture
check "a checkout whose every file has its licence passes" \
    "$here/check_licence.sh" "$reuse" "$checkout"
echo "notes" >"$checkout/notes.txt"
check "  with an untracked file that has none too" "$here/check_licence.sh" "$reuse" "$checkout"
git -C "$checkout" add notes.txt
check "a tracked file without a licence fails" not "$here/check_licence.sh" "$reuse" "$checkout"
finish "check_licence.sh"
