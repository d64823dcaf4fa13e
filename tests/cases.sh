# shellcheck shell=bash
# Cases for the shell checks, sourced: `run_case NAME FUNCTION` runs FUNCTION in a subshell
# of its own that stops at its first failing step; `fail WHY` says why (status 77 means the
# case cannot run here). $log is for what the commands under test print, $notes for why a
# case failed; both are shown when it fails. `cases_done` prints the counts and fails if any
# case did. Needs $scratch, a scratch folder; `case_setup`, if defined, runs before each.

passed=0 failed=0 skipped=0
log=$scratch/log
notes=$scratch/notes
run_case() {
    local name=$1 status
    : >"$log"
    : >"$notes"
    if declare -F case_setup >/dev/null; then case_setup; fi
    ( set -e; "$2" )
    status=$?
    if [ "$status" -eq 0 ]; then
        echo "ok: $name"
        passed=$((passed + 1))
    elif [ "$status" -eq 77 ]; then
        echo "skipped: $name (it cannot run here)"
        skipped=$((skipped + 1))
    else
        echo "FAIL: $name" >&2
        sed 's/^/    /' "$notes" "$log" >&2
        failed=$((failed + 1))
    fi
}
fail() { echo "$*" >>"$notes"; return 1; }
cases_done() {
    echo "$passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ]
}
