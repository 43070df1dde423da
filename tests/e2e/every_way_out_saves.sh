#!/usr/bin/env bash
# Every way a run ends writes the save that a change queued (before the 2 s after which it is written
# on its own): a chest opened or a battle won just before the end is in the record at the next start.
#   every_way_out_saves.sh RUNECHAIN BATTLE_WON_SCRIPT
set -uo pipefail
runechain=$(realpath "$1")
battle=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The battle script's screenshots land here too.
cd "$work" || exit 1
failed=0
fail() {
  echo "$case: $*" >&2
  failed=1
}
args() { echo --headless --fixed-dt 0.0166667 --data-dir "$work/$case"; }

# The first start of each case passes the age gate of its fresh data folder as a player does.
gate='until-phase PrivacyPolicy
idle
tap PrivacyPopup/Frame/AgeSlider 0.5 0.5
tap PrivacyPopup/Frame/Terms
tap PrivacyPopup/Frame/Confirm'
gate_lines=5

# Opens a chest (500 coins become 600) and ends the script at once.
{ printf '%s\n' "$gate"; cat <<'SCRIPT'; } > "$work/chest.txt"
until-phase Completed
idle
finish-tutorial
idle
open-chest tutorial_02
idle
SCRIPT
# The next start finds what the first run changed.
cat > "$work/kept.txt" <<'SCRIPT'
until-phase Completed
expect /save/currencyState/soft/amount 600
expect /save/inventoryState/items/0 {"amount": 10, "id": "eq_1"}
SCRIPT
cat > "$work/battle_kept.txt" <<'SCRIPT'
until-phase Completed
expect /save/stageState/stages/0/done true
SCRIPT

# check EXIT MESSAGE STATUS SCRIPT: the first start's exit code and standard error, then the second
# start on the same folder with SCRIPT.
check() {
  local expected=$1 message=$2 status=$3 kept=$4
  if [ "$status" -ne "$expected" ]; then
    fail "exited with $status, expected $expected"
  fi
  if [ -n "$message" ] && ! grep -qF -- "$message" "$work/$case.err"; then
    fail "standard error does not say '$message':"
    cat "$work/$case.err" >&2
  fi
  # shellcheck disable=SC2046
  if ! "$runechain" $(args) --script "$kept" 2>"$work/$case.second.err"; then
    fail "the change was not kept:"
    cat "$work/$case.second.err" >&2
  fi
}

case=script_end
"$runechain" $(args) --script "$work/chest.txt" 2>"$work/$case.err"
check 0 "" $? "$work/kept.txt"

case=battle_won
"$runechain" $(args) --seed 3 --script "$battle" 2>"$work/$case.err"
check 0 "" $? "$work/battle_kept.txt"

case=failing_command
{ cat "$work/chest.txt"; echo 'expect /phase "Elsewhere"'; } > "$work/$case.txt"
"$runechain" $(args) --script "$work/$case.txt" 2>"$work/$case.err"
check 1 'expect /phase "Elsewhere"' $? "$work/kept.txt"

case=frames_end
{ cat "$work/chest.txt"; echo 'frames 100000'; } > "$work/$case.txt"
"$runechain" $(args) --frames 600 --script "$work/$case.txt" 2>"$work/$case.err"
check 1 "stopped after 600 frames, before the script ended" $? "$work/kept.txt"

# The back key's quit question: "Yes" ends the run, which is the player's answer and no failure.
case=quit_question_yes
{ cat "$work/chest.txt"; printf 'back\nidle\nback\nidle\nexpect /windows/Top []\nback\nidle\ntap GenericPopup/Frame/Buttons/Button\nframes 600\nexpect /phase "Elsewhere"\n'; } > "$work/$case.txt"
"$runechain" $(args) --script "$work/$case.txt" 2>"$work/$case.err"
check 0 "the game quit before the script's end" $? "$work/kept.txt"

# A signal while the driver waits for its next line on standard input, and one in the middle of frames.
for signal in TERM INT; do
  for when in waiting frames; do
    case=sig${signal}_$when
    # shellcheck disable=SC2046
    coproc game { exec "$runechain" $(args) --script - 2>"$work/$case.err"; }
    printf '%s\nuntil-phase Completed\nidle\nfinish-tutorial\nidle\nopen-chest tutorial_02\nidle\n' "$gate" >&"${game[1]}"
    answers=0
    while [ $answers -lt $((gate_lines + 6)) ] && read -r -t 60 answer <&"${game[0]}"; do
      [ "$answer" = ok ] || fail "answered '$answer'"
      answers=$((answers + 1))
    done
    if [ "$when" = frames ]; then
      printf 'frames 1000000\n' >&"${game[1]}"
      sleep 0.3
    fi
    kill -s "$signal" "$game_PID"
    wait "$game_PID"
    status=$?
    code=$((128 + $(kill -l "$signal")))
    check "$code" "" "$status" "$work/kept.txt"
  done
done
exit $failed
