#!/usr/bin/env bash
# Drives the game through standard input and checks each answer line.
set -euo pipefail
runechain=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The age gate of the fresh data folder first, passed as a player does (five answers "ok").
gate='until-phase PrivacyPolicy\nidle\ntap PrivacyPopup/Frame/AgeSlider 0.5 0.5\ntap PrivacyPopup/Frame/Terms\ntap PrivacyPopup/Frame/Confirm\n'
answers=$(printf "${gate}"'until-phase Completed\ndump -\nexpect /phase "Save"\nfly away\ntap Windows/Nowhere\ntap LoaderDisplay/Dim\nidle\n' |
  "$runechain" --headless --fixed-dt 0.0166667 --data-dir "$data/data" --script - 2>/dev/null) && status=0 || status=$?
# The snapshot line is checked for its phase only: its other parts grow as the game does.
snapshot=$(printf '%s
' "$answers" | sed -n 7p)
others=$(printf '%s
' "$answers" | sed 7d)
expected=$'ok
ok
ok
ok
ok
ok
fail: /phase is "Completed", expected "Save"
fail: fly: unknown command
fail: tap: no widget at \'Windows/Nowhere\'
fail: tap: \'LoaderDisplay/Dim\' is inactive
ok'
# Its /save is the record as written: the stage progress lists the stages before the daily counter.
if [ "$others" != "$expected" ] || [[ "$snapshot" != *'"phase":"Completed"'* ]] ||
  [[ "$snapshot" != *'"stageState":{"stages":[{"id":"1","done":false'* ]]; then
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
