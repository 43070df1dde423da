#!/usr/bin/env python3
"""Plays the whole tutorial from a fresh data folder to its end through the pointer, as a player
would: every step of the script, with the saved phase checked after each phase, and a restart in the
middle of each phase that must resume the phase at its first step.

    tutorial_play.py [--size WxH] RUNECHAIN [SCREENSHOT_DIR]
    tutorial_play.py --wrong-moves RUNECHAIN

The guided chains and presses are the script's own; the ordinary turns that finish a battle take
the longest chain of one colour on the grid as it is. With --wrong-moves the run plays straight
through and tries, where the script waits for one move, what a player may get wrong: touches off
the traced path, the path drawn in reverse, one cell short or one cell beyond it, a weapon pressed
outside its step, and the loadout changed otherwise than by the guided drop; none may move the
tutorial on.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

PHASES = ["Start", "Battle1", "UpgradeHero", "Battle2", "UpgradeWeapon", "Battle3", "Battle4", "Shop", "End"]
# The hand's paths, (row, column) from the grid's top left.
PATHS = [
    [(2, 4), (3, 4), (3, 3), (4, 3)],
    [(1, 3), (2, 3), (2, 2), (3, 2)],
    [(2, 2), (3, 2), (4, 2), (4, 3), (3, 4), (2, 4), (1, 4), (1, 3)],
]


# Where each phase is left by a restart in its middle: a step after the first.
MIDDLES = {"Battle1": 3, "UpgradeHero": 2, "Battle2": 3, "UpgradeWeapon": 2, "Battle3": 4, "Battle4": 5, "Shop": 1}


class Failure(Exception):
    pass


class Interrupted(Exception):
    """The run reached the step at which it is to be interrupted."""


class Game:
    """One run of the game on a data folder, driven line by line through standard input."""

    # The frame's size in pixels, e.g. "1080x2400" (the game's default when empty).
    size = ""

    def __init__(self, runechain, data, shots):
        self.shots = shots
        self.refusals = 0
        # (phase, step) at which `at` interrupts the run, or None.
        self.interrupt = None
        size = ["--size", Game.size] if Game.size else []
        self.process = subprocess.Popen(
            [runechain, "--headless", "--seed", "3", "--fixed-dt", "0.0166667", "--data-dir", data, "--script", "-"]
            + size,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def ask(self, command):
        """The game's answer; a refusal counts, as the run reports its refused commands at its end."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer:
            raise Failure(f"'{command}': the game ended ({self.process.stderr.read().strip()})")
        if answer.startswith("fail"):
            self.refusals += 1
        return answer

    def do(self, command):
        answer = self.ask(command)
        if answer != "ok":
            raise Failure(f"'{command}' answered '{answer}'")

    def idle(self):
        # Steps that wait for the window manager to be idle complete on the frame after it is.
        self.do("idle")
        self.do("frames 2")
        self.do("idle")

    def tap(self, path):
        self.do("tap " + path)
        self.idle()

    def refused(self, command):
        """A command the game must refuse (a press on something covered or inactive)."""
        answer = self.ask(command)
        if answer == "ok":
            raise Failure(f"'{command}' was taken")
        self.idle()

    def dump(self):
        answer = self.ask("dump -")
        try:
            return json.loads(answer)
        except json.JSONDecodeError:
            raise Failure(f"dump answered '{answer}'")

    def expect(self, pointer, value):
        self.do(f"expect {pointer} {json.dumps(value)}")

    def at(self, phase, step):
        self.expect("/tutorial", {"phase": phase, "step": step})
        if self.interrupt == (phase, step):
            raise Interrupted()

    def shot(self, name):
        if self.shots:
            self.do(f"screenshot {self.shots}/{name}.png")

    def close(self):
        self.process.stdin.close()
        errors = self.process.stderr.read()
        status = self.process.wait(timeout=60)
        # The run prints nothing but the count of the commands it refused, which make it end with 1.
        problems = [line for line in errors.splitlines() if not line.endswith("script command(s) failed")]
        if status != (1 if self.refusals else 0) or problems:
            raise Failure(f"the run ended with {status}: {errors.strip()}")


def ui_node(snapshot, path):
    node = {"children": snapshot["ui"]}
    for name in path.split("/"):
        node = node.get("children", {}).get(name)
        if node is None:
            return None
    return node


def child_with_sprite(snapshot, parent, sprite):
    """The name path of the first child of `parent` whose subtree shows `sprite`."""
    def shows(node):
        return node.get("sprite") == sprite or any(shows(c) for c in node.get("children", {}).values())
    node = ui_node(snapshot, parent)
    if node is None:
        raise Failure(f"no {parent}")
    for name, child in node.get("children", {}).items():
        if child.get("active") and shows(child):
            return parent + "/" + name
    raise Failure(f"nothing in {parent} shows {sprite}")


def chain(cells):
    return "chain " + " ".join(f"{r},{c}" for r, c in cells)


def longest_chain(grid, colours, limit=8):
    rows, cols = len(grid), len(grid[0])
    best = []

    def colour(r, c):
        return grid[r][c].split(":")[0]

    def extend(path, wanted):
        nonlocal best
        if len(path) > len(best):
            best = list(path)
        if len(path) >= limit:
            return
        r, c = path[-1]
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                nr, nc = r + dr, c + dc
                if (dr or dc) and 0 <= nr < rows and 0 <= nc < cols and (nr, nc) not in path \
                        and grid[nr][nc] and colour(nr, nc) == wanted:
                    path.append((nr, nc))
                    extend(path, wanted)
                    path.pop()

    for r in range(rows):
        for c in range(cols):
            if grid[r][c] and colour(r, c) in colours:
                extend([(r, c)], colour(r, c))
    return best


def finish_battle(game, battle):
    """Ordinary turns until the summary opens; its confirmation ends the battle and its step."""
    for _ in range(40):
        snapshot = game.dump()
        if any(w["name"] == "Summary" for w in snapshot["windows"]["Top"]):
            break
        colours = {w["color"] for w in snapshot["battle"]["weapons"] if w}
        cells = longest_chain(snapshot["battle"]["grid"], colours)
        if len(cells) >= 2:
            # The grid stops taking cells where the stamina runs out: the part it took is fought.
            answer = game.ask(chain(cells))
            if answer != "ok" and "the grid took" not in answer:
                raise Failure(f"{battle}: '{chain(cells)}' answered '{answer}'")
        game.tap("TutorialBattle/Content/Weapons/Fight")
    else:
        raise Failure(f"{battle}: no summary after 40 turns")
    game.expect("/battle/victoryMain", True)
    game.shot(f"{battle}-summary")
    # The tutorial's summary offers no ad rewards and presents no offer after it.
    snapshot = game.dump()
    extra = ui_node(snapshot, "Windows/Summary/Panel/AdRewards")
    if extra is None or extra.get("active"):
        raise Failure(f"{battle}: the summary offers ad rewards during the tutorial")
    game.tap("Windows/Summary/Panel/Confirm")
    shown = [w["name"] for w in game.dump()["windows"]["Top"]]
    if "Summary" in shown or "HotOffer" in shown or "SpecialOffer" in shown:
        raise Failure(f"{battle}: after the summary the top layer holds {shown}")


def open_chest(game, name):
    """The tutorial chest's popup: opened by a tap, closed by another, which completes the step."""
    game.expect("/windows/Top/0/name", "ChestReward")
    game.shot(name)
    game.tap("Windows/Dim 0.5 0.3")
    game.tap("Windows/Dim 0.5 0.3")


class Tutorial:
    def __init__(self, runechain, data, shots, wrong_moves=False):
        self.wrong_moves = wrong_moves
        self.runechain = runechain
        self.data = data
        self.shots = shots
        self.game = None

    def start(self, first=False):
        if self.game:
            self.game.close()
        self.game = Game(self.runechain, self.data, self.shots)
        if first:
            self.game.do("until-phase PrivacyPolicy")
            self.game.idle()
            for press in ("AgeSlider 0.5 0.5", "Terms", "Confirm"):
                self.game.do("tap PrivacyPopup/Frame/" + press)
        self.game.do("until-phase Completed")
        self.game.idle()
        return self.game

    def saved(self, phase):
        self.game.expect("/save/tutorialState/phase", PHASES.index(phase))

    def restart_resumes(self, phase):
        """A restart in the middle of a phase: the phase again, from its first step, on the map."""
        game = self.start()
        game.at(phase, 0)
        self.saved(phase)
        game.expect("/windows/Bottom/0/name", "TutorialStageList")
        return game

    # The phases, each from its step 0 on the map.

    def start_phase(self, game):
        game.at("Start", 0)
        game.expect("/save/arenaState/hero", "sir_gawl")
        game.shot("start-advisor")
        game.tap("Tutorial/Advisor/Continue")

    def battle1(self, game):
        game.at("Battle1", 0)
        game.shot("battle1-map-node")
        game.tap("TutorialStageList/World-0/Path/Nodes/Node-0")
        game.expect("/windows/Bottom/0/name", "TutorialBattle")  # no stage popup in this battle
        game.at("Battle1", 1)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle1", 2)
        game.shot("battle1-path")
        if self.wrong_moves:
            self.wrong_chains(game, PATHS[0])
        else:
            game.do(chain(PATHS[0]))
            game.idle()
        game.at("Battle1", 3)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle1", 4)
        game.do(chain(PATHS[1]))
        game.idle()
        game.at("Battle1", 5)
        game.shot("battle1-fight")
        game.tap("TutorialBattle/Content/Weapons/Fight")
        game.at("Battle1", 6)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle1", 7)
        # The back key's settings offer no way out of a tutorial battle.
        game.do("back")
        game.idle()
        game.expect("/windows/Top/0/name", "Settings")
        game.expect("/ui/Windows/children/Settings/children/Frame/children/Battle/active", False)
        game.do("back")
        game.idle()
        game.expect("/windows/Top", [])
        finish_battle(game, "battle1")
        game.at("Battle1", 8)
        open_chest(game, "battle1-chest")

    def upgrade_hero(self, game):
        game.at("UpgradeHero", 0)
        game.shot("upgrade-hero-hub")
        game.tap("HubBar/Buttons/Heroes")
        game.at("UpgradeHero", 1)
        game.tap("TutorialHeroList/Heroes/Hero-sir_gawl")
        game.at("UpgradeHero", 2)
        game.expect("/windows/Top/0/name", "TutorialHeroDetails")
        game.shot("upgrade-hero-button")
        game.tap("TutorialHeroDetails/Frame/Upgrade/UpgradeButton")
        game.at("UpgradeHero", 3)
        game.expect("/save/heroState/heroes/0/level", 2)
        game.tap("HubBar/Buttons/Map")

    def battle2(self, game):
        game.at("Battle2", 0)
        game.tap("TutorialStageList/World-0/Path/Nodes/Node-1")
        game.at("Battle2", 1)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle2", 2)
        game.do(chain(PATHS[2]))
        game.idle()
        game.at("Battle2", 3)
        game.tap("TutorialBattle/Content/Weapons/Fight")
        game.at("Battle2", 4)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle2", 5)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle2", 6)
        finish_battle(game, "battle2")
        game.at("Battle2", 7)
        open_chest(game, "battle2-chest")

    def upgrade_weapon(self, game):
        game.at("UpgradeWeapon", 0)
        game.tap("HubBar/Buttons/Weapons")
        game.at("UpgradeWeapon", 1)
        tile = child_with_sprite(game.dump(), "Windows/TutorialWeaponList/Weapons", "icon_weapon_eq_1")
        game.tap(tile)
        game.at("UpgradeWeapon", 2)
        game.shot("upgrade-weapon-button")
        game.tap("TutorialWeaponDetails/Frame/Upgrade/UpgradeButton")
        game.at("UpgradeWeapon", 3)
        game.expect("/save/weaponState/weapons/0", {"id": "eq_1", "level": 1})
        game.tap("HubBar/Buttons/Map")

    def battle3(self, game):
        game.at("Battle3", 0)
        game.tap("TutorialStageList/World-0/Path/Nodes/Node-2")
        game.expect("/windows/Top/0/name", "TutorialStageDetails")  # this time through the stage popup
        game.at("Battle3", 1)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle3", 2)
        game.shot("battle3-weapon-icon")
        game.tap("TutorialStageDetails/Frame/Loadout/Weapon-3")
        game.at("Battle3", 3)
        snapshot = game.dump()
        eq1 = next(w for w in snapshot["save"]["weaponState"]["weapons"] if w["id"] == "eq_1")
        assert eq1["level"] == 1
        tabs = ui_node(snapshot, "Windows/TutorialLoadout/Frame/Tabs")["children"]
        guided = [name for name, tab in tabs.items() if tab.get("active")]
        self.loadout_tab(game, guided)
        game.at("Battle3", 4)
        snapshot = game.dump()
        weapons = snapshot["save"]["arenaState"]["weapons"]
        card = child_with_sprite(snapshot, "Windows/TutorialLoadout/Frame/Cards/Weapons", "icon_weapon_eq_1")
        red = weapons.index("eq_2")
        other = (red + 1) % 4
        if self.wrong_moves:
            # Only the guided drop changes the loadout: a slot dragged onto another, and a tap that
            # would empty a slot, are refused while the step waits for it.
            game.ask(f"drag TutorialLoadout/Frame/Slots/WeaponSlot-{other}/WeaponIcon/Icon "
                     f"TutorialLoadout/Frame/Slots/WeaponSlot-{red}")
            game.idle()
            game.ask(f"tap TutorialLoadout/Frame/Slots/WeaponSlot-{other}")
            game.idle()
            game.at("Battle3", 4)
            game.expect("/save/arenaState/weapons", weapons)
        game.shot("battle3-loadout-drag")
        game.do(f"drag {card.removeprefix('Windows/')}/WeaponIcon/Icon TutorialLoadout/Frame/Slots/WeaponSlot-{red}")
        game.idle()
        weapons[red] = "eq_1"
        game.expect("/save/arenaState/weapons", weapons)
        game.at("Battle3", 5)
        game.tap("TutorialLoadout/Frame/Close")
        game.at("Battle3", 6)
        game.tap("TutorialStageDetails/Frame/Fight")
        game.at("Battle3", 7)
        game.expect("/windows/Bottom/0/name", "TutorialBattle")
        game.idle()
        game.do(chain(PATHS[2]))
        game.idle()
        game.at("Battle3", 8)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle3", 9)
        game.tap("TutorialBattle/Content/Weapons/Fight")
        game.at("Battle3", 10)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle3", 11)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle3", 12)
        finish_battle(game, "battle3")

    def wrong_chains(self, game, path):
        """At a path step: chains that are not the traced path are not taken, or dropped when the
        finger is lifted, and the step stays."""
        snapshot = game.dump()
        step = snapshot["tutorial"]
        rows, cols = len(snapshot["battle"]["grid"]), len(snapshot["battle"]["grid"][0])
        off = [(r, c) for r in range(rows) for c in range(cols) if (r, c) not in path]
        beyond = next((r, c) for r, c in off if abs(r - path[-1][0]) <= 1 and abs(c - path[-1][1]) <= 1)
        # Cells off the path take no touches; the path drawn backwards, or stopped one cell short,
        # is dropped when the finger is lifted: the grid holds none of it.
        for cells in (off[:2], list(reversed(path)), path[:-1]):
            answer = game.ask(chain(cells))
            if f"took 0 of {len(cells)}" not in answer:
                raise Failure(f"'{chain(cells)}' answered '{answer}'")
            game.idle()
            game.expect("/tutorial", step)
            game.expect("/battle/chain", [])
        # A weapon is no move of this step: its button lies under the cover.
        game.refused("tap TutorialBattle/Content/Weapons/Weapon-0")
        game.expect("/tutorial", step)
        # One cell beyond the path is not taken: what the finger drew is the path itself.
        answer = game.ask(chain(path + [beyond]))
        if f"took {len(path)} of {len(path) + 1}" not in answer:
            raise Failure(f"one cell beyond the path answered '{answer}'")
        game.idle()
        game.expect("/tutorial/step", step["step"] + 1)

    def loadout_tab(self, game, tabs):
        """Presses the colour tab of "eq_1": the one the arrow points at."""
        snapshot = game.dump()
        weapons = {w["id"]: w for w in snapshot["battle"]["weapons"] if w} if snapshot.get("battle") else {}
        del weapons
        for name in tabs:
            answer = game.ask(f"tap TutorialLoadout/Frame/Tabs/{name}")
            game.idle()
            if answer == "ok" and game.ask('expect /tutorial/step 4') == "ok":
                return
        raise Failure("no colour tab moved the loadout step on")

    def battle4(self, game):
        game.at("Battle4", 0)
        game.tap("TutorialStageList/World-0/Path/Nodes/Node-3")
        game.at("Battle4", 1)
        game.tap("TutorialStageDetails/Frame/Fight")
        game.at("Battle4", 2)
        game.idle()
        game.do(chain(PATHS[1]))
        game.idle()
        game.at("Battle4", 3)
        game.tap("TutorialBattle/Content/Weapons/Fight")
        game.at("Battle4", 4)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle4", 5)
        snapshot = game.dump()
        slot = next(i for i, w in enumerate(snapshot["battle"]["weapons"]) if w and w["color"] == "Yellow")
        game.shot("battle4-weapon-slot")
        if self.wrong_moves:
            # Another weapon than the one pointed at lies under the cover.
            other = (slot + 1) % 4
            game.refused(f"tap TutorialBattle/Content/Weapons/Weapon-{other}")
            game.at("Battle4", 5)
        # The first press shows the ability, the second fires it.
        game.tap(f"TutorialBattle/Content/Weapons/Weapon-{slot}")
        game.at("Battle4", 5)
        game.tap(f"TutorialBattle/Content/Weapons/Weapon-{slot}")
        game.at("Battle4", 6)
        game.tap("Tutorial/Advisor/Continue")
        game.at("Battle4", 7)
        finish_battle(game, "battle4")

    def shop(self, game):
        game.at("Shop", 0)
        game.tap("HubBar/Buttons/Shop")
        game.at("Shop", 1)
        game.shot("shop-chest")
        game.tap("TutorialShop/Scroll/Content/Chests/Row1/Chest2/Buy")
        open_chest(game, "shop-chest-popup")


def main():
    arguments = sys.argv[1:]
    wrong_moves = arguments[:1] == ["--wrong-moves"]
    if wrong_moves:
        arguments = arguments[1:]
    if arguments[:1] == ["--size"]:
        Game.size = arguments[1]
        arguments = arguments[2:]
    runechain = arguments[0]
    shots = arguments[1] if len(arguments) > 1 else ""
    if shots:
        os.makedirs(shots, exist_ok=True)
    data = tempfile.mkdtemp()
    tutorial = Tutorial(runechain, data + "/data", shots, wrong_moves)
    try:
        game = tutorial.start(first=True)
        # A new player's first start, again: the tutorial begins where it began.
        game = tutorial.restart_resumes("Start")
        tutorial.start_phase(game)
        tutorial.saved("Battle1")
        order = [("Battle1", tutorial.battle1), ("UpgradeHero", tutorial.upgrade_hero), ("Battle2", tutorial.battle2),
                 ("UpgradeWeapon", tutorial.upgrade_weapon), ("Battle3", tutorial.battle3),
                 ("Battle4", tutorial.battle4), ("Shop", tutorial.shop)]
        for phase, play in order:
            if wrong_moves:
                play(tutorial.game)
                tutorial.game.idle()
                tutorial.saved(PHASES[PHASES.index(phase) + 1])
                continue
            # Into the middle of the phase, then a restart: the phase begins again at its step 0.
            game = tutorial.game
            game.interrupt = (phase, MIDDLES[phase])
            try:
                play(game)
                raise Failure(f"{phase} never reached its step {MIDDLES[phase]}")
            except Interrupted:
                pass
            game = tutorial.restart_resumes(phase)
            play(game)
            tutorial.game.idle()
            tutorial.saved(PHASES[PHASES.index(phase) + 1])
        game = tutorial.game
        game.at("End", 0)
        game.expect("/windows/Bottom/0/name", "StageList")
        game.expect("/windows/Tutorial", [])
        game.close()
        # Finished for good: the next start is the ordinary game.
        game = tutorial.start()
        game.expect("/tutorial/phase", "End")
        game.expect("/windows/Bottom/0/name", "StageList")
        game.close()
        tutorial.game = None
    except Failure as failure:
        print(f"tutorial_play: {failure}", file=sys.stderr)
        if tutorial.game:
            try:
                tutorial.game.ask("dump " + data + "/failure.json")
                shutil.copy(data + "/failure.json", "tutorial_play_failure.json")
            except Exception:
                pass
        return 1
    finally:
        shutil.rmtree(data, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
