#!/usr/bin/env bash
# Chooses Italian in the settings popup's language list, restarts the game on the same data folder
# and finds the map in Italian.
#   settings_language_restart.sh RUNECHAIN
set -euo pipefail
runechain=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=(--headless --fixed-dt 0.0166667 --data-dir "$data/data")
cat > "$data/first.txt" <<'SCRIPT'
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
tap StageList/Settings
idle
tap Settings/Frame/Language
frames 2
expect "/ui/Windows/children/Settings/children/Frame/children/Language/children/Dropdown List/children/Scroll/children/Content/children/Item 7/children/Label/text" "Italiano"
tap "Settings/Frame/Language/Dropdown List/Scroll/Content/Item 7"
frames 2
expect /ui/Windows/children/Settings/children/Frame/children/LanguageCaption/text "Lingua"
expect /ui/Windows/children/HubBar/children/Buttons/children/Map/children/Active/children/Caption/text "Mappa"
SCRIPT
"$runechain" "${args[@]}" --script "$data/first.txt"
cat > "$data/second.txt" <<'SCRIPT'
until-phase Completed
idle
expect /ui/Windows/children/StageList/children/World-0/children/Chapter/text "Capitolo I"
expect /ui/Windows/children/HubBar/children/Buttons/children/Map/children/Active/children/Caption/text "Mappa"
SCRIPT
"$runechain" "${args[@]}" --script "$data/second.txt"
