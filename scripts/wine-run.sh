#!/usr/bin/env bash
# Runs a Windows program under wine for CTest: the tests, and the listing of each program's tests
# that CTest asks for first. Under a loaded machine wine now and then fails to start a program
# at all: it ends at once with status 1, having printed nothing. Such a run is made once more; a
# program that fails on its own fails the same way again, and its status and output are its own.
set -uo pipefail

output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT

wine "$@" >"$output" 2>"$errors"
status=$?
if [[ $status -eq 1 && ! -s $output && ! -s $errors ]]; then
    wine "$@" >"$output" 2>"$errors"
    status=$?
fi
cat "$output"
cat "$errors" >&2
exit "$status"
