#!/usr/bin/env bash
# A stage whose packaged table places an enemy that no enemy table defines: its battle is refused,
# with a popup for the player and a log line, through the test tool and through the Fight button.
#   battle_cannot_start.sh RUNECHAIN RESOURCES
set -euo pipefail
runechain=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$2" "$work/resources"
python3 - "$work/resources/Content/ContentStages.json" <<'PY'
import json, sys
table = json.load(open(sys.argv[1]))
table["data"][0]["enemies"][0]["id"] = "ghoul"
json.dump(table, open(sys.argv[1], "w"))
PY
cat > "$work/script.txt" <<'SCRIPT'
# The age gate of a fresh data folder, passed as a player does (README: "The age gate").
until-phase PrivacyPolicy
idle
tap PrivacyPopup/Frame/AgeSlider 0.5 0.5
tap PrivacyPopup/Frame/Terms
tap PrivacyPopup/Frame/Confirm
until-phase Completed
finish-tutorial
idle
idle
attempt-stage 1
idle
expect /windows/Bottom/0/name "StageList"
expect /windows/Top/0/name "GenericPopup"
expect /ui/Windows/children/GenericPopup/children/Frame/children/Text/text "This battle cannot start: its game data is damaged. Please update the game."
tap GenericPopup/Frame/Buttons/Button
idle
expect /windows/Top []
tap StageList/World-0/Path/Nodes/Node-0
idle
tap StageDetails/Frame/Fight
idle
expect /windows/Bottom/0/name "StageList"
expect /windows/Top/1/name "GenericPopup"
SCRIPT
"$runechain" --headless --fixed-dt 0.0166667 --resources "$work/resources" --data-dir "$work/data" \
  --script "$work/script.txt" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
line='[StageManager] Stage 1 cannot start: Stage 1 places the enemy "ghoul", which the enemies table lacks'
if [ "$(grep -cF "$line" "$work/err")" != 2 ]; then
  echo "expected the log line twice in:" >&2
  cat "$work/err" >&2
  exit 1
fi
