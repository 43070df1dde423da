#!/usr/bin/env bash
# A screenshot taken right after `chain` shows the chain: the picture differs from the one taken of
# the same standing battle just before it.
#   chain_screenshot.sh RUNECHAIN
set -euo pipefail
runechain=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
cat > script.txt <<'SCRIPT'
# The age gate of a fresh data folder, passed as a player does (README: "The age gate").
until-phase PrivacyPolicy
idle
tap PrivacyPopup/Frame/AgeSlider 0.5 0.5
tap PrivacyPopup/Frame/Terms
tap PrivacyPopup/Frame/Confirm
until-phase Completed
finish-tutorial
idle
frames 2
idle
attempt-stage 1
idle
frames 5
screenshot before.png
chain 0,2 1,3 2,2 2,1 3,2 2,3
screenshot after.png
SCRIPT
"$runechain" --headless --fixed-dt 0.0166667 --seed 3 --data-dir "$data/data" --script script.txt
if cmp -s before.png after.png; then
  echo "the screenshot after 'chain' does not show the chain" >&2
  exit 1
fi
