#!/usr/bin/env python3
"""Plays a stage through the automation driver with the battle scripts' seed and prints the chains
that won it, for the battle scripts in this folder. The grids after the first turn depend on every
draw of the one random generator since start, so when start-up draws differently these chains
change: run this and paste its chains into the script.

    tests/e2e/find-chains.py build/dev/app/runechain [STAGE_ID]

Each turn takes the longest chain (cells touching, also diagonally) of one colour, preferring red,
which the first stages' green enemies are weak against.
"""
import json
import re
import subprocess
import sys
import tempfile

COLOURS = ("Red", "Blue", "Green", "Yellow")


def longest_path(grid, colour, limit=8):
    rows, cols = len(grid), len(grid[0])
    best = []

    def extend(path):
        nonlocal best
        if len(path) > len(best):
            best = list(path)
        if len(path) >= limit:
            return
        r, c = path[-1]
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                nr, nc = r + dr, c + dc
                if (dr or dc) and 0 <= nr < rows and 0 <= nc < cols and grid[nr][nc] == colour \
                        and (nr, nc) not in path:
                    path.append((nr, nc))
                    extend(path)
                    path.pop()

    for r in range(rows):
        for c in range(cols):
            if grid[r][c] == colour:
                extend([(r, c)])
    return best


def main():
    runechain = sys.argv[1]
    stage = sys.argv[2] if len(sys.argv) > 2 else "1"
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([runechain, "--headless", "--seed", "3", "--fixed-dt", "0.0166667",
                                 "--data-dir", data, "--script", "-"],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def send(command, may_fail=False):
            game.stdin.write(command + "\n")
            game.stdin.flush()
            answer = game.stdout.readline().strip()
            if answer.startswith("fail") and not may_fail:
                sys.exit(f"{command}: {answer}")
            return answer

        # The age gate of the fresh data folder first, passed as a player does.
        gate = ("until-phase PrivacyPolicy", "idle", "tap PrivacyPopup/Frame/AgeSlider 0.5 0.5",
                "tap PrivacyPopup/Frame/Terms", "tap PrivacyPopup/Frame/Confirm")
        for command in (*gate, "until-phase Completed", "frames 2", "idle", f"attempt-stage {stage}", "idle"):
            send(command)
        for _ in range(10):
            battle = json.loads(send("dump -"))["battle"]
            if battle["victoryMain"] or not battle["open"]:
                break
            grid = battle["grid"]
            paths = [longest_path(grid, colour) for colour in COLOURS]
            path = max(paths, key=lambda p: len(p) * (1.5 if p and grid[p[0][0]][p[0][1]] == "Red" else 1))
            if len(path) < 2:
                sys.exit("no chain of two cells left")
            chain = "chain " + " ".join(f"{r},{c}" for r, c in path)
            answer = send(chain, may_fail=True)
            taken = re.search(r"took (\d+) of", answer)
            if answer.startswith("fail") and taken and int(taken.group(1)) >= 2:
                # The grid refused a step the search allowed (a cell it will not chain): keep what it took.
                chain = "chain " + " ".join(f"{r},{c}" for r, c in path[:int(taken.group(1))])
                send(chain)
            elif answer.startswith("fail"):
                sys.exit(f"{chain}: {answer}")
            print(chain)
            send("tap Windows/Battle/Content/Weapons/Fight")
            send("idle")
        won = json.loads(send("dump -"))["battle"]["victoryMain"]
        game.stdin.close()
        game.wait()
        print("won" if won else "not won", file=sys.stderr)
        sys.exit(0 if won else 1)


if __name__ == "__main__":
    main()
