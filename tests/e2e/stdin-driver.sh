#!/usr/bin/env bash
# Drives the game through standard input and checks each answer line.
set -euo pipefail
runechain=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
answers=$(printf 'until-phase Completed\ndump -\nexpect /phase "Save"\nfly away\n' |
  "$runechain" --headless --fixed-dt 0.0166667 --data-dir "$data/data" --script - 2>/dev/null) && status=0 || status=$?
expected=$'ok\n{"phase":"Completed"}\nfail: /phase is "Completed", expected "Save"\nfail: fly: unknown command'
if [ "$answers" != "$expected" ]; then
  printf 'unexpected answers:\n%s\n' "$answers" >&2
  exit 1
fi
if [ "$status" -eq 0 ]; then
  echo "a script with failures must exit non-zero" >&2
  exit 1
fi
# A wrong option prints the usage and exits with 2.
if "$runechain" --no-such-option >/dev/null 2>&1; then
  echo "an unknown option was accepted" >&2
  exit 1
else
  code=$?
  [ "$code" -eq 2 ] || { echo "an unknown option exited with $code, not 2" >&2; exit 1; }
fi
