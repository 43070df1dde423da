#!/usr/bin/env bash
# Switches music and effects off in the settings popup, restarts the game on the same data folder
# and finds both toggles still off.
#   settings_restart.sh RUNECHAIN
set -euo pipefail
runechain=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
args=(--headless --fixed-dt 0.0166667 --data-dir "$data/data")
"$runechain" "${args[@]}" --script "$here/settings_toggles.txt"
# The age confirmed in the first run is stored: the second start does not stop at the gate.
cat > "$data/second.txt" <<'SCRIPT'
until-phase Completed
expect /privacy/popup null
idle
tap StageList/Settings
idle
expect /ui/Windows/children/Settings/children/Frame/children/Music/children/On/active false
expect /ui/Windows/children/Settings/children/Frame/children/Effects/children/On/active false
SCRIPT
"$runechain" "${args[@]}" --script "$data/second.txt"
