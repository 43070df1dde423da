#!/usr/bin/env bash
# A store file that is no database, a data folder that cannot be written and a full disk: the player
# is told in a popup; the saved game is still loaded and shown where the folder cannot be written or
# is full, and a disk that fills up during play is written once it has room again. The folder is made
# read-only, or small, with a mount of its own in a private mount namespace, as a permission alone
# does not stop root (those cases are skipped where there is no such namespace).
#   storage_faults.sh RUNECHAIN
set -uo pipefail
runechain=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# A fresh data folder meets the age gate first; it is passed as a player does (README: "The age gate").
gate='until-phase PrivacyPolicy
idle
tap PrivacyPopup/Frame/AgeSlider 0.5 0.5
tap PrivacyPopup/Frame/Terms
tap PrivacyPopup/Frame/Confirm'
fail() {
  echo "$case: $*" >&2
  failed=1
}

# A store file that is no database: moved aside, a new game starts, and the player hears of it.
case=moved_aside
mkdir -p "$work/aside"
head -c 8192 /dev/zero | tr '\0' 'x' > "$work/aside/prefs.sqlite3"
{ printf '%s\n' "$gate"; cat <<'SCRIPT'; } > "$work/$case.txt"
until-phase Completed
idle
expect /save/currencyState/soft/amount 500
expect /ui/Windows/children/GenericPopup/children/Frame/children/Text/text "Your game data could not be read, so a new game has started with the default settings. The damaged file is kept."
SCRIPT
"$runechain" --headless --fixed-dt 0.0166667 --data-dir "$work/aside" --script "$work/$case.txt" 2>"$work/$case.err" ||
  { fail "failed:"; cat "$work/$case.err" >&2; }
if ! ls "$work/aside"/prefs.sqlite3.unreadable-* >/dev/null 2>&1; then
  fail "the unreadable file was not kept"
fi

if ! unshare -m true 2>/dev/null; then
  echo "skipped: no private mount namespace here"
  [ "$failed" -eq 0 ] && exit 77 || exit 1
fi
args=(--headless --fixed-dt 0.0166667 --data-dir "$work/data")

# A saved game: a chest opened, 500 coins became 600.
printf '%s\nuntil-phase Completed\nidle\nfinish-tutorial\nidle\nopen-chest tutorial_02\nidle\n' "$gate" > "$work/chest.txt"
"$runechain" "${args[@]}" --script "$work/chest.txt" 2>/dev/null || { echo "the first run failed" >&2; exit 1; }
cp -a "$work/data" "$work/saved"

# shown TEXT: the saved game on the map under the popup that says TEXT; its button closes it.
shown() {
  cat <<SCRIPT
until-phase Completed
idle
expect /save/currencyState/soft/amount 600
expect /windows/Top/0/name "GenericPopup"
expect /ui/Windows/children/GenericPopup/children/Frame/children/Text/text "$1"
tap GenericPopup/Frame/Buttons/Button
idle
expect /windows/Top []
SCRIPT
}

case=read_only
shown "The game's data folder cannot be written. Your progress was loaded, but nothing you do now will be saved." > "$work/$case.txt"
unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' sh \
  "$work/data" "$runechain" "${args[@]}" --script "$work/$case.txt" 2>"$work/$case.err" ||
  { fail "failed:"; cat "$work/$case.err" >&2; }

# fill FOLDER: leaves no free block on its disk.
fill() {
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null
  true
}
# A disk of 512 KiB over the data folder, holding the saved game; "$@" runs with it.
on_small_disk() {
  unshare -m bash -c '
    set -e
    mount -t tmpfs -o size=512k tmpfs "$1"
    cp -a "$2/." "$1/"
    shift 2
    "$@"' sh "$work/data" "$work/saved" "$@"
}
export -f fill

case=disk_full_at_start
shown "The disk is full. Your progress was loaded, but nothing you do now will be saved. Free some space and restart the game." > "$work/$case.txt"
rm -f "$work/saved/prefs.sqlite3-wal" "$work/saved/prefs.sqlite3-shm"
on_small_disk bash -c 'fill "$1" && exec "${@:2}"' sh "$work/data" "$runechain" "${args[@]}" \
  --script "$work/$case.txt" 2>"$work/$case.err" || { fail "failed:"; cat "$work/$case.err" >&2; }

# The disk fills up after start-up; a chest opened then cannot be saved; once there is room again the
# save is written without anything else happening (a second start reads it while the first runs).
case=disk_full_mid_play
cat > "$work/$case.sh" <<'INNER'
set -u
runechain=$1; data=$2; shift 2
coproc game { exec "$runechain" "$@" --script - 2>"$data/../mid.err"; }
ask() {
  printf '%s\n' "$1" >&"${game[1]}"
  read -r -t 60 answer <&"${game[0]}" && [ "$answer" = ok ] || { echo "'$1' answered '${answer:-nothing}'" >&2; exit 1; }
}
ask 'until-phase Completed'
ask 'idle'
ask 'finish-tutorial'
ask 'idle'
fill "$data"
ask 'open-chest tutorial_02'
ask 'seconds 3'
rm -f "$data/filler"
ask 'seconds 12'
# What is on the disk now, read by a second start while the first still runs.
printf 'until-phase Completed\nexpect /save/currencyState/soft/amount 700\n' > "$data/../mid-kept.txt"
"$runechain" "$@" --script "$data/../mid-kept.txt" || exit 1
exec {game[1]}>&-
wait "$game_PID"
INNER
on_small_disk bash "$work/$case.sh" "$runechain" "$work/data" "${args[@]}" 2>"$work/$case.err" ||
  { fail "failed:"; cat "$work/$case.err" "$work/mid.err" >&2; }
exit $failed
