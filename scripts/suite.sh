#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Runs one test as ctest runs it, with the command, environment and working folder ctest
# gives it, and the words after its name added to its command: a QtTest suite's function
# and row ("keysInTheEdit:Page Up to the most"), -functions, -datatags, -v2.
# usage: scripts/suite.sh NAME [WORD...]      (NAME as ctest names it; BUILD_DIR as for
#        run.sh, else the dev preset's build)
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

name=${1:?usage: scripts/suite.sh NAME [WORD...]}
shift
[ -f "$build/CTestTestfile.cmake" ] ||
    { echo "suite.sh: $build holds no tests: run ./scripts/test.sh once" >&2; exit 2; }
# ctest's own account of its tests, read by python3 (a test tool), which prints the test's
# working folder, the variables to clear, those to set as NAME=VALUE, then its command, each
# word ended by a NUL.
mapfile -d '' -t words < <(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, os, sys
name = sys.argv[1]
tests = [t for t in json.load(sys.stdin)["tests"] if t["name"] == name]
if len(tests) != 1:
    sys.exit(f"suite.sh: ctest knows no test named {name!r}")
properties = {p["name"]: p["value"] for p in tests[0].get("properties", [])}
final = {}
for setting in properties.get("ENVIRONMENT", []):
    variable, value = setting.split("=", 1)
    final[variable] = value
for change in properties.get("ENVIRONMENT_MODIFICATION", []):
    variable, how = change.split("=", 1)
    operation, value = how.split(":", 1)
    if operation not in ("set", "unset"):
        sys.exit(f"suite.sh: {variable}: ctest would {operation} it, which this does not")
    final[variable] = value if operation == "set" else None
words = [properties.get("WORKING_DIRECTORY", os.getcwd())]
words += ["-u" + v for v, value in final.items() if value is None]
words += [f"{v}={value}" for v, value in final.items() if value is not None]
words += ["--"] + tests[0]["command"]
sys.stdout.write("".join(w + "\0" for w in words))
' "$name")
[ ${#words[@]} -gt 2 ] || exit 1
folder=${words[0]}
settings=()
for ((i = 1; i < ${#words[@]}; i++)); do
    [ "${words[i]}" != -- ] || break
    settings+=("${words[i]}")
done
command=("${words[@]:i+1}")
cd "$folder"
exec env "${settings[@]}" "${command[@]}" "$@"
