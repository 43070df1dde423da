#!/usr/bin/env bash
# Bad command-line input is refused with a message and a non-zero exit: a script that is a folder,
# a fixed frame step above one second.
#   bad_arguments.sh RUNECHAIN
set -uo pipefail
runechain=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
check() { # check EXPECTED-STATUS EXPECTED-TEXT ARGS...
  local status=$1 text=$2
  shift 2
  "$runechain" --headless --data-dir "$work/data" "$@" >"$work/out" 2>&1
  local got=$?
  if [ "$got" != "$status" ] || ! grep -qF -- "$text" "$work/out"; then
    echo "runechain $*: exit $got, wanted $status with '$text':" >&2
    cat "$work/out" >&2
    exit 1
  fi
}
check 1 "cannot read the script '$work/scripts'" --script "$work/scripts"
check 2 "--fixed-dt needs a positive number of seconds, at most 1, got '1.5'" --fixed-dt 1.5 --frames 1
