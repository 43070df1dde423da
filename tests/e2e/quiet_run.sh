#!/usr/bin/env bash
# A fresh start and a won battle print nothing: the game writes only real problems, and a normal
# run has none. Runs the won-battle script on a fresh data folder with the system naming no language.
#   quiet_run.sh RUNECHAIN
set -euo pipefail
runechain=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
env -u RUNECHAIN_LOG -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C "$runechain" --headless --fixed-dt 0.0166667 \
  --seed 3 --data-dir "$data/data" --script "$here/battle_won.txt" >"$data/out.txt" 2>"$data/err.txt"
if [ -s "$data/err.txt" ]; then
  echo "a fresh start and a won battle printed:" >&2
  cat "$data/err.txt" >&2
  exit 1
fi
