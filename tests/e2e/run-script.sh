#!/usr/bin/env bash
# Runs the game headless on an automation script with a fresh data folder.
#   run-script.sh RUNECHAIN SCRIPT [--png FILE] [more options...]
# With --png, the run also writes a screenshot and the file must be a PNG afterwards.
set -euo pipefail
runechain=$1
script=$2
shift 2
png=""
if [ "${1:-}" = "--png" ]; then
  png=$2
  shift 2
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=(--headless --fixed-dt 0.0166667 --data-dir "$data/data" --script "$script")
if [ -n "$png" ]; then
  rm -f "$png"
  args+=(--screenshot "$png")
fi
"$runechain" "${args[@]}" "$@"
if [ ! -d "$data/data" ]; then
  echo "the data folder was not created" >&2
  exit 1
fi
if [ -n "$png" ]; then
  magic=$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')
  if [ "$magic" != "89504e470d0a1a0a" ]; then
    echo "$png is not a PNG" >&2
    exit 1
  fi
fi
