#!/usr/bin/env bash
# Starts the game on resources without the stages table, and on resources with no content at all:
# start-up stops at its Content phase, names each missing table and the loading display shows the
# failure.
#   content_missing.sh RUNECHAIN RESOURCES
set -euo pipefail
runechain=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/check.txt" <<'SCRIPT'
frames 10
expect /phase "Content"
expect /ui/InitialDisplay/children/Status/active true
expect /ui/InitialDisplay/children/Status/text "Start-up failed"
SCRIPT
# The age gate comes before the content: the first start passes it as a player does.
printf 'until-phase PrivacyPolicy\nidle\ntap PrivacyPopup/Frame/AgeSlider 0.5 0.5\ntap PrivacyPopup/Frame/Terms\ntap PrivacyPopup/Frame/Confirm\nuntil-phase Completed\n' > "$work/start.txt"

run() { # run NAME EXPECTED-TEXT...: both scripts on the copy of the resources in $work/NAME
  local name=$1
  shift
  local args=(--headless --fixed-dt 0.0166667 --resources "$work/$name" --data-dir "$work/$name-data")
  if "$runechain" "${args[@]}" --script "$work/start.txt" 2>"$work/$name.err"; then
    echo "$name: start-up did not fail" >&2
    exit 1
  fi
  for expected in "$@"; do
    grep -qF "$expected" "$work/$name.err" || { echo "$name: no '$expected' in:" >&2; cat "$work/$name.err" >&2; exit 1; }
  done
  "$runechain" "${args[@]}" --script "$work/check.txt" --screenshot "$work/$name.png"
}

cp -r "$resources" "$work/stages"
rm "$work/stages/Content/ContentStages.json"
run stages "Content/ContentStages.json is missing" "start-up failed at phase Content"

cp -r "$resources" "$work/none"
rm -r "$work/none/Content"
run none "Content/ContentBlocks.json is missing" "Content/ContentShop.json is missing"
