#!/usr/bin/env python3
"""Writes the game's SVG sprites into assets/sprites/ (run from the repository root).

The art is drawn from a few shared parts so that the style stays one: a dark ink outline,
flat fills with one soft gradient, a highlight on the upper left, and one symbol per block
colour. Run it again after changing a palette or adding a content id; commit the SVGs.
"""
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/sprites"
INK = "#2a1f3d"

# Block colours: base, light, dark, and the symbol that tells them apart without colour.
COLORS = {
    "Colorless": ("#c9c4d6", "#f4f1fb", "#8d86a3", "star"),
    "Red": ("#e5484d", "#ff8a7a", "#a8232f", "flame"),
    "Blue": ("#3e7bfa", "#8fb4ff", "#2349b8", "drop"),
    "Cyan": ("#2ec4d6", "#8ef0f5", "#16828f", "crystal"),
    "Green": ("#3dbe5b", "#93e69a", "#217a3a", "leaf"),
    "Purple": ("#9b5de5", "#cda4ff", "#5f2f9e", "moon"),
    "Yellow": ("#f5c518", "#ffe680", "#b7860b", "bolt"),
}
STATUSES = ["Boost", "Drain", "Freeze", "Multi", "Mana", "Rock", "Stamina", "Thorns"]

files = {}


def svg(name, w, h, body, defs="", slice_=None):
    extra = f' data-slice="{slice_}"' if slice_ else ""
    files[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" preserveAspectRatio="none"{extra}>'
        f"<defs>{defs}</defs>{body}</svg>\n"
    )


def grad(gid, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(gid, inner, outer):
    return (f'<radialGradient id="{gid}" cx="0.4" cy="0.35" r="0.75">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


# ---------------------------------------------------------------- symbols (drawn in a 100 box)
def star(cx, cy, r, points=5, inner=0.45):
    pts = []
    for i in range(points * 2):
        a = math.pi / points * i - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(pts)


SYMBOLS = {
    "star": lambda: f'<polygon points="{star(50, 52, 30)}"/>',
    "flame": lambda: '<path d="M50 18 C62 36 76 44 72 64 C69 80 58 86 50 86 C40 86 28 79 28 63 C28 50 38 44 40 32 C46 40 46 46 50 50 C54 40 52 28 50 18 Z"/>',
    "drop": lambda: '<path d="M50 16 C60 34 74 48 74 62 C74 76 63 86 50 86 C37 86 26 76 26 62 C26 48 40 34 50 16 Z"/>',
    "crystal": lambda: '<path d="M50 14 L74 40 L50 88 L26 40 Z M26 40 L74 40"/>',
    "leaf": lambda: '<path d="M20 82 C14 46 40 18 84 16 C88 56 62 84 20 82 Z"/><path d="M28 74 C40 60 52 48 66 34" fill="none" stroke-width="5"/>',
    "moon": lambda: '<path d="M62 16 C42 20 30 36 30 54 C30 72 44 86 64 86 C72 86 78 84 82 80 C60 80 48 66 48 50 C48 34 56 22 62 16 Z"/>',
    "bolt": lambda: '<path d="M58 12 L28 56 L48 56 L40 88 L72 42 L52 42 Z"/>',
}


def symbol(kind, fill="#ffffff", scale=1.0, cx=64, cy=64, size=128, stroke=7):
    s = size / 100 * scale
    tx = cx - 50 * s
    ty = cy - 50 * s
    return (f'<g transform="translate({tx:.2f} {ty:.2f}) scale({s:.3f})" fill="{fill}" stroke="{INK}" '
            f'stroke-width="{stroke / s * size / 128:.2f}" stroke-linejoin="round" stroke-linecap="round">'
            f"{SYMBOLS[kind]()}</g>")


# ---------------------------------------------------------------- blocks
def block_tile(gid, base, light, dark, size=128, rock=False):
    r = size * 0.2
    defs = grad(gid, light, dark)
    body = (f'<rect x="6" y="6" width="{size - 12}" height="{size - 12}" rx="{r}" fill="url(#{gid})" '
            f'stroke="{INK}" stroke-width="6"/>'
            f'<rect x="14" y="14" width="{size - 28}" height="{size - 28}" rx="{r * 0.7}" fill="{base}" opacity="0.55"/>'
            f'<path d="M20 {size * 0.42} C20 24 28 18 {size * 0.45} 18 L{size * 0.7} 18 C{size * 0.4} 24 {size * 0.28} 34 20 {size * 0.42} Z" fill="#ffffff" opacity="0.45"/>')
    return defs, body


for name, (base, light, dark, sym) in COLORS.items():
    defs, body = block_tile("g", base, light, dark)
    fill = "#ffffff" if name != "Colorless" else "#fffbe6"
    svg(f"icon_cell_{name}", 128, 128, body + symbol(sym, fill, 0.62), defs)
    # The chain glow of a segment of this colour: a ring in its colour with its symbol.
    glow = (f'<rect x="3" y="3" width="122" height="122" rx="28" fill="none" stroke="{light}" stroke-width="10" opacity="0.9"/>'
            f'<rect x="3" y="3" width="122" height="122" rx="28" fill="none" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="12" y="12" width="104" height="104" rx="22" fill="{light}" opacity="0.25"/>')
    svg(f"icon_cell_selected_{name}", 128, 128, glow)
    # Weapon frames and bars in the colour.
    svg(f"icon_weapon_background_{name}", 128, 128,
        f'<rect x="5" y="5" width="118" height="118" rx="24" fill="url(#w)" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="14" y="14" width="100" height="100" rx="18" fill="none" stroke="{light}" stroke-width="3" opacity="0.7"/>'
        + symbol(sym, "#ffffff", 0.22, 104, 104, 128, 5), grad("w", base, dark), "40 40 40 40")
    svg(f"icon_weapon_mana_normal_{name}", 64, 24,
        f'<rect x="2" y="2" width="60" height="20" rx="9" fill="url(#m)" stroke="{INK}" stroke-width="3"/>'
        f'<rect x="8" y="5" width="48" height="5" rx="2.5" fill="#ffffff" opacity="0.45"/>',
        grad("m", light, base), "12 12 12 12")
    svg(f"icon_weapon_mana_change_{name}", 64, 24,
        f'<rect x="2" y="2" width="60" height="20" rx="9" fill="{light}" opacity="0.6" stroke="{INK}" stroke-width="3"/>',
        "", "12 12 12 12")
    svg(f"icon_enemy_hp_normal_{name}", 64, 20,
        f'<rect x="2" y="2" width="60" height="16" rx="7" fill="url(#h)" stroke="{INK}" stroke-width="3"/>'
        f'<rect x="7" y="4" width="50" height="4" rx="2" fill="#ffffff" opacity="0.4"/>', grad("h", light, base),
        "10 10 10 10")
    svg(f"icon_enemy_hp_change_{name}", 64, 20,
        f'<rect x="2" y="2" width="60" height="16" rx="7" fill="#ffffff" opacity="0.7" stroke="{INK}" stroke-width="3"/>',
        "", "10 10 10 10")
    svg(f"bg_obj_{name}", 96, 96,
        f'<circle cx="48" cy="48" r="44" fill="url(#o)" stroke="{INK}" stroke-width="5"/>' +
        symbol(sym, "#ffffff", 0.25, 78, 78, 96, 4), radial("o", light, dark))
    svg(f"hero_attack_{name}", 96, 96,
        f'<circle cx="48" cy="48" r="40" fill="none" stroke="{light}" stroke-width="8" stroke-dasharray="14 8"/>'
        f'<circle cx="48" cy="48" r="40" fill="none" stroke="{INK}" stroke-width="2"/>' +
        symbol(sym, light, 0.45, 48, 48, 96, 4))

# Special blocks: stamina (a boot-like gem) and rock.
defs, body = block_tile("g", "#ff9f43", "#ffd08a", "#c0641a")
svg("icon_cell_Stamina", 128, 128, body +
    f'<g fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"><path d="M50 26 L86 26 L66 58 L86 58 L44 104 L56 68 L38 68 Z"/></g>', defs)
svg("icon_cell_Rock", 128, 128,
    f'<path d="M14 84 L24 34 L58 14 L100 26 L116 70 L96 110 L40 114 Z" fill="url(#r)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    f'<path d="M58 14 L64 52 L24 34 M64 52 L116 70 M64 52 L40 114" fill="none" stroke="{INK}" stroke-width="3" opacity="0.5"/>'
    f'<path d="M28 40 L56 22 L60 44 Z" fill="#ffffff" opacity="0.3"/>', grad("r", "#b9b3a8", "#6f685e"))
for i, tint in enumerate(["#3b3050", "#362c4a", "#403555"]):
    svg(f"icon_cell_background_{i}", 128, 128,
        f'<rect x="2" y="2" width="124" height="124" rx="18" fill="{tint}"/>'
        f'<rect x="8" y="8" width="112" height="112" rx="14" fill="none" stroke="#4f4468" stroke-width="2"/>'
        + (f'<circle cx="{30 + i * 30}" cy="{96 - i * 20}" r="4" fill="#4f4468"/>'))

# ---------------------------------------------------------------- statuses (cell overlays and inline tags)
STATUS_ART = {
    "Boost": ("#ff6b3d", '<path d="M50 14 L78 50 L62 50 L62 86 L38 86 L38 50 L22 50 Z"/>'),
    "Drain": ("#8e5cf0", '<path d="M50 86 L78 50 L62 50 L62 14 L38 14 L38 50 L22 50 Z"/>'),
    "Freeze": ("#7fe3ff", '<path d="M50 12 L50 88 M17 31 L83 69 M17 69 L83 31 M40 16 L50 26 L60 16 M40 84 L50 74 L60 84" fill="none" stroke-width="9"/>'),
    "Multi": ("#ffd23f", '<path d="M22 22 L78 78 M78 22 L22 78" fill="none" stroke-width="16"/>'),
    "Mana": ("#4aa3ff", '<path d="M50 10 L80 50 L50 90 L20 50 Z"/><circle cx="50" cy="50" r="10" fill="#ffffff"/>'),
    "Rock": ("#a39a8c", '<path d="M18 70 L28 34 L56 18 L84 32 L88 68 L66 86 L32 86 Z"/>'),
    "Stamina": ("#ff9f43", '<path d="M44 10 L80 10 L60 44 L82 44 L36 92 L50 54 L30 54 Z"/>'),
    "Thorns": ("#5fbf4a", f'<polygon points="{star(50, 50, 42, 8, 0.45)}"/>'),
}


def status_badge(color, art, size):
    s = size / 100
    return (f'<circle cx="{size / 2}" cy="{size / 2}" r="{size * 0.46}" fill="{INK}"/>'
            f'<circle cx="{size / 2}" cy="{size / 2}" r="{size * 0.40}" fill="{color}"/>'
            f'<g transform="translate({size * 0.2} {size * 0.2}) scale({s * 0.6:.3f})" fill="#ffffff" stroke="{INK}" '
            f'stroke-width="7" stroke-linejoin="round" stroke-linecap="round">{art}</g>')


for st in STATUSES:
    color, art = STATUS_ART[st]
    svg(f"icon_cell_status_{st}", 64, 64, status_badge(color, art, 64))
    svg(f"st_{st.lower()}", 64, 64, status_badge(color, art, 64))

# ---------------------------------------------------------------- currencies and inline icons
svg("hard", 64, 64,
    f'<path d="M32 4 L58 22 L48 58 L16 58 L6 22 Z" fill="url(#d)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    f'<path d="M6 22 L58 22 M32 4 L24 22 L32 58 L40 22 Z" fill="none" stroke="{INK}" stroke-width="2" opacity="0.6"/>'
    f'<path d="M14 20 L28 10 L24 22 Z" fill="#ffffff" opacity="0.6"/>', grad("d", "#ff8ad8", "#c2187a"))
svg("soft", 64, 64,
    f'<ellipse cx="32" cy="40" rx="26" ry="16" fill="#b7860b" stroke="{INK}" stroke-width="4"/>'
    f'<ellipse cx="32" cy="30" rx="26" ry="16" fill="url(#c)" stroke="{INK}" stroke-width="4"/>'
    f'<ellipse cx="32" cy="30" rx="16" ry="9" fill="none" stroke="#b7860b" stroke-width="3"/>'
    f'<path d="M18 24 C22 20 30 18 36 18" stroke="#ffffff" stroke-width="3" fill="none" opacity="0.7"/>',
    grad("c", "#ffe680", "#f5b518"))
svg("orbs", 64, 64,
    f'<circle cx="32" cy="32" r="26" fill="url(#b)" stroke="{INK}" stroke-width="4"/>'
    f'<path d="M20 36 C24 22 40 20 46 30 C38 26 28 30 26 44 Z" fill="#ffffff" opacity="0.5"/>'
    f'<circle cx="24" cy="22" r="5" fill="#ffffff" opacity="0.8"/>', radial("b", "#b7f4ff", "#2e6fd6"))
for cur in ["hard", "soft", "orbs"]:
    files[f"icon_{cur}"] = files[cur]
svg("shard", 64, 64,
    f'<path d="M30 4 L46 20 L40 60 L20 44 L16 18 Z" fill="url(#s)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    f'<path d="M30 4 L30 36 L40 60 M30 36 L16 18 M30 36 L46 20" fill="none" stroke="{INK}" stroke-width="2" opacity="0.5"/>',
    grad("s", "#d6b3ff", "#6f3fd1"))
svg("life", 64, 64,
    f'<path d="M32 56 C12 42 4 32 4 20 C4 10 12 4 20 4 C26 4 30 8 32 12 C34 8 38 4 44 4 C52 4 60 10 60 20 C60 32 52 42 32 56 Z" '
    f'fill="url(#l)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    f'<ellipse cx="18" cy="18" rx="7" ry="5" fill="#ffffff" opacity="0.55"/>', grad("l", "#ff7a85", "#c81e3a"))
svg("stamina", 64, 64,
    f'<path d="M30 2 L54 2 L40 26 L56 26 L22 62 L32 34 L16 34 Z" fill="url(#t)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
    grad("t", "#ffd08a", "#ff8a1f"))
svg("time", 64, 64,
    f'<circle cx="32" cy="34" r="26" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
    f'<rect x="26" y="2" width="12" height="7" rx="2" fill="{INK}"/>'
    f'<path d="M32 34 L32 18 M32 34 L44 40" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
svg("ad", 64, 64,
    f'<rect x="4" y="12" width="56" height="40" rx="8" fill="#3e7bfa" stroke="{INK}" stroke-width="4"/>'
    f'<path d="M26 22 L44 32 L26 42 Z" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
files["icon_stamina"] = files["stamina"]
files["icon_life"] = files["life"]
files["icon_shard"] = files["shard"]

# Random rewards: a card with a question mark in the colour of what it may give.
for rid, (a, b) in {"eq_random": ("#8fb4ff", "#2349b8"), "hero_random": ("#ffd6a3", "#c2551c"),
                    "shard_random": ("#d6b3ff", "#6f3fd1")}.items():
    svg(f"icon_{rid}", 128, 128,
        f'<rect x="14" y="6" width="100" height="116" rx="18" fill="url(#q)" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="24" y="16" width="80" height="96" rx="12" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/>'
        f'<path d="M46 50 C46 30 82 30 82 50 C82 64 64 64 64 80" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
        f'<path d="M46 50 C46 30 82 30 82 50 C82 64 64 64 64 80" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>'
        f'<circle cx="64" cy="100" r="9" fill="#ffffff" stroke="{INK}" stroke-width="4"/>', grad("q", a, b))

# Shop backgrounds.
for name, (a, b) in {"hard": ("#ffb3e6", "#b0397f"), "soft": ("#ffe9a3", "#c98a12"), "orbs": ("#bfefff", "#2e6fd6"),
                     "hero": ("#ffd6a3", "#c2551c"), "other": ("#d9d3ea", "#6f6690")}.items():
    svg(f"shop_bg_{name}", 128, 128,
        f'<rect x="4" y="4" width="120" height="120" rx="22" fill="url(#g)" stroke="{INK}" stroke-width="6"/>'
        f'<circle cx="64" cy="64" r="40" fill="#ffffff" opacity="0.25"/>', radial("g", a, b), "36 36 36 36")

# Enemy intents and hero marks.
svg("attack_enemy_wait", 64, 64,
    f'<circle cx="32" cy="32" r="28" fill="#6f6690" stroke="{INK}" stroke-width="4"/>'
    f'<circle cx="32" cy="32" r="20" fill="none" stroke="#d9d3ea" stroke-width="3" stroke-dasharray="5 4"/>')
svg("attack_enemy_dmg", 64, 64,
    f'<path d="M32 4 L40 22 L60 22 L44 36 L50 58 L32 46 L14 58 L20 36 L4 22 L24 22 Z" fill="#e5484d" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
svg("attack_enemy_move", 64, 64,
    f'<circle cx="32" cy="32" r="28" fill="#3e7bfa" stroke="{INK}" stroke-width="4"/>'
    f'<path d="M40 18 L24 32 L40 46" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
svg("hero_attack_kill", 96, 96,
    f'<circle cx="48" cy="48" r="40" fill="#e5484d" stroke="{INK}" stroke-width="5"/>'
    f'<path d="M30 30 C30 18 66 18 66 30 L66 50 L58 56 L58 66 L38 66 L38 56 L30 50 Z" fill="#ffffff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    f'<circle cx="40" cy="40" r="5" fill="{INK}"/><circle cx="56" cy="40" r="5" fill="{INK}"/>')
DEBUFFS = {"stamina_drain": "Drain", "rock_single": "Rock", "rock_row": "Rock", "rock_column": "Rock",
           "thorns_single": "Thorns", "thorns_row": "Thorns", "thorns_column": "Thorns",
           "freeze_single": "Freeze", "freeze_row": "Freeze", "freeze_column": "Freeze"}
for debuff, st in DEBUFFS.items():
    color, art = STATUS_ART[st]
    mark = ""
    if debuff.endswith("_row"):
        mark = f'<rect x="6" y="54" width="52" height="8" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
    elif debuff.endswith("_column"):
        mark = f'<rect x="54" y="6" width="8" height="52" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
    svg(f"attack_debuff_{debuff}", 64, 64, status_badge(color, art, 64) + mark)

# ---------------------------------------------------------------- UI frames, buttons, bars (sliceable)
svg("ui_frame_panel", 96, 96,
    f'<rect x="3" y="3" width="90" height="90" rx="22" fill="url(#p)" stroke="{INK}" stroke-width="6"/>'
    f'<rect x="12" y="12" width="72" height="72" rx="14" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.35"/>',
    grad("p", "#fff8e8", "#efdcc0"), "32 32 32 32")
svg("ui_frame_popup", 128, 128,
    f'<rect x="4" y="8" width="120" height="116" rx="30" fill="{INK}" opacity="0.35"/>'
    f'<rect x="4" y="4" width="120" height="114" rx="30" fill="url(#p)" stroke="{INK}" stroke-width="7"/>'
    f'<rect x="24" y="10" width="80" height="5" rx="2.5" fill="#ffffff" opacity="0.3"/>',
    grad("p", "#5b4d80", "#3a2f57"), "44 48 44 44")
svg("ui_frame_dark", 96, 96,
    f'<rect x="3" y="3" width="90" height="90" rx="20" fill="#2f2646" stroke="{INK}" stroke-width="5" opacity="0.92"/>',
    "", "30 30 30 30")
# The row of the level held in a level table: the dark panel with a gold rim.
svg("ui_frame_current", 96, 96,
    f'<rect x="3" y="3" width="90" height="90" rx="20" fill="#3a2f57" stroke="{INK}" stroke-width="5"/>'
    f'<rect x="8" y="8" width="80" height="80" rx="16" fill="none" stroke="#f5c518" stroke-width="5"/>',
    "", "30 30 30 30")
for name, (top, bottom) in {"blue": ("#6aa0ff", "#2b5fd9"), "green": ("#6ee07d", "#23984a"),
                            "red": ("#ff7b7b", "#c92a3a"), "yellow": ("#ffe27a", "#e0a20e"),
                            "plain": ("#fff8e8", "#e3cfb0"), "grey": ("#c9c4d6", "#8d86a3")}.items():
    svg(f"ui_button_{name}", 128, 96,
        f'<rect x="4" y="12" width="120" height="80" rx="26" fill="{INK}"/>'
        f'<rect x="4" y="4" width="120" height="80" rx="26" fill="url(#b)" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="16" y="12" width="96" height="22" rx="11" fill="#ffffff" opacity="0.35"/>',
        grad("b", top, bottom), "40 36 40 44")
svg("ui_bar_bg", 64, 32,
    f'<rect x="2" y="2" width="60" height="28" rx="14" fill="#1f1830" stroke="{INK}" stroke-width="4"/>', "",
    "16 16 16 16")
for name, (top, bottom) in {"red": ("#ff7a85", "#c81e3a"), "green": ("#93e69a", "#2a9d47"),
                            "blue": ("#8fb4ff", "#2b5fd9"), "yellow": ("#ffe680", "#e0a20e"),
                            "orange": ("#ffd08a", "#ff8a1f")}.items():
    svg(f"ui_bar_fill_{name}", 64, 32,
        f'<rect x="4" y="4" width="56" height="24" rx="12" fill="url(#f)"/>'
        f'<rect x="10" y="7" width="44" height="6" rx="3" fill="#ffffff" opacity="0.45"/>', grad("f", top, bottom),
        "14 14 14 14")
svg("ui_toggle_off", 96, 56,
    f'<rect x="3" y="3" width="90" height="50" rx="25" fill="#8d86a3" stroke="{INK}" stroke-width="5"/>'
    f'<circle cx="28" cy="28" r="18" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')
svg("ui_toggle_on", 96, 56,
    f'<rect x="3" y="3" width="90" height="50" rx="25" fill="#3dbe5b" stroke="{INK}" stroke-width="5"/>'
    f'<circle cx="68" cy="28" r="18" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')
svg("ui_checkbox", 64, 64, f'<rect x="4" y="4" width="56" height="56" rx="14" fill="#fff8e8" stroke="{INK}" stroke-width="5"/>')
svg("ui_checkmark", 64, 64,
    f'<path d="M14 34 L28 48 L52 16" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
    f'<path d="M14 34 L28 48 L52 16" fill="none" stroke="#3dbe5b" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
svg("ui_slider_handle", 64, 64,
    f'<circle cx="32" cy="32" r="26" fill="url(#h)" stroke="{INK}" stroke-width="5"/>'
    f'<circle cx="26" cy="24" r="7" fill="#ffffff" opacity="0.6"/>', grad("h", "#ffffff", "#d8cbb4"))
svg("ui_tab", 128, 96,
    f'<path d="M4 92 L4 30 C4 14 14 4 30 4 L98 4 C114 4 124 14 124 30 L124 92 Z" fill="url(#t)" stroke="{INK}" stroke-width="6"/>',
    grad("t", "#5b4d80", "#3a2f57"), "36 36 36 8")
svg("ui_dropdown_arrow", 48, 48,
    f'<path d="M10 16 L24 32 L38 16" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
svg("ui_close", 64, 64,
    f'<circle cx="32" cy="32" r="28" fill="#e5484d" stroke="{INK}" stroke-width="5"/>'
    f'<path d="M22 22 L42 42 M42 22 L22 42" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>')
svg("ui_settings", 64, 64,
    f'<polygon points="{star(32, 32, 29, 8, 0.74)}" fill="url(#g)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    f'<circle cx="32" cy="32" r="9" fill="#3a2f57" stroke="{INK}" stroke-width="4"/>'
    f'<circle cx="24" cy="20" r="5" fill="#ffffff" opacity="0.45"/>', grad("g", "#fff8e8", "#c9b79a"))
# The loading bar's fill, and its colour when start-up failed.
for fill_name, top, bottom in (("ui_loading_fill", "#93e69a", "#2a9d47"), ("ui_loading_fill_failed", "#ff7a85", "#c81e3a")):
    svg(fill_name, 764, 56,
        '<rect x="0" y="0" width="764" height="56" rx="28" fill="url(#f)"/>'
        '<rect x="18" y="8" width="728" height="12" rx="6" fill="#ffffff" opacity="0.4"/>', grad("f", top, bottom))
# The hub bar's map tab: a folded map with a dotted path to a flag.
svg("ui_hub_map", 128, 128,
    f'<path d="M10 30 L44 18 L84 30 L118 18 L118 98 L84 110 L44 98 L10 110 Z" fill="url(#m)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    f'<path d="M44 18 L44 98 M84 30 L84 110" stroke="{INK}" stroke-width="3" opacity="0.35"/>'
    f'<path d="M26 90 C40 70 56 84 66 64 C74 48 88 56 96 44" fill="none" stroke="#e5484d" stroke-width="6" stroke-dasharray="2 10" stroke-linecap="round"/>'
    f'<path d="M96 46 L96 20" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    f'<path d="M96 20 L114 27 L96 34 Z" fill="#f5c518" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>',
    grad("m", "#fff8e8", "#e0cfa8"))
# The side margins beside the portrait frame in a wide window: deep violet with a faint lattice of
# rune diamonds, darker away from the frame, and a gold rim with a shadow along the frame's edge.
def margin(side):
    w, h = 1200, 1920
    cells = []
    for row in range(0, h + 160, 160):
        for col in range(0, w + 160, 160):
            x = col + (80 if (row // 160) % 2 else 0)
            cells.append(f'<path d="M{x} {row - 34} L{x + 26} {row} L{x} {row + 34} L{x - 26} {row} Z"/>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#m)"/>'
            f'<g fill="none" stroke="#5b4d80" stroke-width="4" opacity="0.22">{"".join(cells)}</g>'
            f'<rect x="{w - 90}" width="90" height="{h}" fill="url(#s)"/>'
            f'<rect x="{w - 14}" width="8" height="{h}" fill="#f5c518" opacity="0.8"/>'
            f'<rect x="{w - 6}" width="6" height="{h}" fill="{INK}"/>')
    if side == "right":
        body = f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'
    svg(f"ui_margin_{side}", w, h, body,
        grad("m", "#1b1528", "#2f2646", x2=1, y2=0) + grad("s", "#1b1528", "#0c0814", x2=1, y2=0))


margin("left")
margin("right")
svg("ui_dim", 16, 16, '<rect width="16" height="16" fill="#0c0814"/>')
# The tutorial battle: the hand that traces a chain (its fingertip at 44,6), the chart's arrow
# (pointing right, stretched to its length) and the dots of a traced path.
svg("tutorial_hand", 128, 128,
    f'<rect x="44" y="102" width="58" height="22" rx="8" fill="#5b4d80" stroke="{INK}" stroke-width="5"/>'
    f'<rect x="30" y="50" width="72" height="62" rx="24" fill="url(#h)" stroke="{INK}" stroke-width="6"/>'
    f'<rect x="32" y="4" width="24" height="70" rx="12" fill="url(#h)" stroke="{INK}" stroke-width="6"/>'
    f'<rect x="54" y="48" width="19" height="30" rx="9.5" fill="url(#h)" stroke="{INK}" stroke-width="5"/>'
    f'<rect x="71" y="51" width="18" height="28" rx="9" fill="url(#h)" stroke="{INK}" stroke-width="5"/>'
    f'<rect x="86" y="56" width="16" height="25" rx="8" fill="url(#h)" stroke="{INK}" stroke-width="5"/>'
    f'<ellipse cx="32" cy="86" rx="13" ry="20" transform="rotate(-28 32 86)" fill="url(#h)" stroke="{INK}" stroke-width="5"/>'
    f'<rect x="38" y="12" width="7" height="34" rx="3.5" fill="#ffffff" opacity="0.55"/>',
    grad("h", "#fff8e8", "#efdcc0"))
svg("tutorial_chart_arrow", 128, 48,
    f'<path d="M5 16 L86 16 L86 5 L123 24 L86 43 L86 32 L5 32 Z" fill="#fff8e8" stroke="{INK}" '
    f'stroke-width="4" stroke-linejoin="round"/>')
svg("tutorial_trace_dot", 64, 64,
    '<circle cx="32" cy="32" r="26" fill="#fff8e8" opacity="0.45"/>'
    '<circle cx="32" cy="32" r="26" fill="none" stroke="#fff8e8" stroke-width="5" opacity="0.85"/>')
svg("ui_white", 16, 16, '<rect width="16" height="16" fill="#ffffff"/>')
svg("fx_spark", 64, 64,
    f'<polygon points="{star(32, 32, 30, 4, 0.25)}" fill="#fff6c2"/><circle cx="32" cy="32" r="8" fill="#ffffff"/>')
svg("icon_hero_empty", 128, 128,
    f'<circle cx="64" cy="64" r="58" fill="#3a2f57" stroke="{INK}" stroke-width="6" stroke-dasharray="12 8"/>'
    f'<path d="M64 34 L64 94 M34 64 L94 64" stroke="#8d86a3" stroke-width="10" stroke-linecap="round"/>')
svg("icon_weapon_empty", 128, 128,
    f'<path d="M64 34 L64 94 M34 64 L94 64" stroke="#8d86a3" stroke-width="10" stroke-linecap="round"/>')
svg("icon_weapon_empty_bg", 128, 128,
    f'<rect x="5" y="5" width="118" height="118" rx="24" fill="#3a2f57" stroke="{INK}" stroke-width="6" stroke-dasharray="12 8"/>')

# ---------------------------------------------------------------- heroes
SKIN = ["#f2c9a0", "#d9a066", "#a86b42", "#ffdcb8"]
HEROES = {
    # id: (outfit colour, skin, hair colour, headgear)
    "generic": ("#8d86a3", 0, "#5a3d2b", "none"),
    "sir_gawl": ("#3e7bfa", 0, "#7a4b2a", "helmet"),
    "fennic": ("#e5484d", 3, "#e08a2c", "fox"),
    "liselle": ("#3dbe5b", 1, "#f0d36b", "hood"),
    "brosk": ("#a8232f", 2, "#2b1d16", "horns"),
    "umbrek": ("#9b5de5", 1, "#e9e4f5", "antlers"),
    "mira": ("#f5c518", 3, "#1f1a2e", "band"),
    "torvald": ("#6f685e", 0, "#c9c4d6", "heavy"),
    "ysolde": ("#2ec4d6", 0, "#b8322f", "plume"),
}


def hero_bust(outfit, skin, hair, gear, size=256, head_only=False):
    s = size / 256
    g = []
    if not head_only:
        g.append(f'<path d="M40 256 C40 190 80 170 128 170 C176 170 216 190 216 256 Z" fill="{outfit}" stroke="{INK}" stroke-width="8"/>')
        g.append(f'<path d="M100 174 L128 214 L156 174" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.5"/>')
    # neck and head
    g.append(f'<rect x="110" y="140" width="36" height="40" fill="{skin}" stroke="{INK}" stroke-width="6"/>')
    g.append(f'<ellipse cx="128" cy="108" rx="56" ry="60" fill="{skin}" stroke="{INK}" stroke-width="8"/>')
    # hair back / fringe
    if gear not in ("helmet", "heavy", "hood"):
        g.append(f'<path d="M72 100 C70 56 100 44 128 44 C160 44 188 58 184 104 C170 84 150 76 128 78 C104 80 86 88 72 100 Z" fill="{hair}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    # face
    g.append(f'<ellipse cx="106" cy="112" rx="8" ry="10" fill="{INK}"/><ellipse cx="150" cy="112" rx="8" ry="10" fill="{INK}"/>')
    g.append('<circle cx="109" cy="108" r="3" fill="#ffffff"/><circle cx="153" cy="108" r="3" fill="#ffffff"/>')
    g.append(f'<path d="M112 140 C122 148 134 148 144 140" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    g.append('<ellipse cx="94" cy="130" rx="9" ry="6" fill="#ff8a8a" opacity="0.45"/><ellipse cx="162" cy="130" rx="9" ry="6" fill="#ff8a8a" opacity="0.45"/>')
    if gear == "helmet":
        g.append(f'<path d="M68 104 C66 56 96 38 128 38 C160 38 190 56 188 104 L170 104 L170 88 L86 88 L86 104 Z" fill="#c9c4d6" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
        g.append(f'<path d="M128 38 L128 88" stroke="{INK}" stroke-width="5"/><path d="M92 60 C104 50 118 46 128 46" stroke="#ffffff" stroke-width="5" fill="none" opacity="0.6"/>')
    elif gear == "heavy":
        g.append(f'<path d="M64 116 C60 56 96 34 128 34 C160 34 196 56 192 116 L176 116 L174 96 L82 96 L80 116 Z" fill="#8d86a3" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
        g.append(f'<path d="M104 158 C112 176 144 176 152 158 C150 170 140 184 128 184 C116 184 106 170 104 158 Z" fill="{hair}" stroke="{INK}" stroke-width="5"/>')
    elif gear == "hood":
        g.append(f'<path d="M60 150 C50 80 84 36 128 36 C172 36 206 80 196 150 L180 150 C184 96 160 72 128 72 C96 72 72 96 76 150 Z" fill="{outfit}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    elif gear == "fox":
        g.append(f'<path d="M78 76 L70 24 L108 54 Z M178 76 L186 24 L148 54 Z" fill="{hair}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
        g.append(f'<path d="M80 66 L76 38 L98 56 Z M176 66 L180 38 L158 56 Z" fill="#ffe0c0"/>')
    elif gear == "horns":
        g.append(f'<path d="M80 74 C60 60 56 36 64 20 C74 40 86 52 98 58 Z M176 74 C196 60 200 36 192 20 C182 40 170 52 158 58 Z" fill="#f4f1fb" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
        g.append(f'<path d="M96 100 L118 106 M160 100 L138 106" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    elif gear == "antlers":
        for side in (1, -1):
            x = 128 + side * 36
            g.append(f'<path d="M{x} 62 C{x + side * 6} 40 {x + side * 18} 26 {x + side * 34} 12 M{x + side * 10} 40 C{x + side * 24} 40 {x + side * 32} 34 {x + side * 40} 28 M{x + side * 20} 26 L{x + side * 20} 8" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>')
            g.append(f'<path d="M{x} 62 C{x + side * 6} 40 {x + side * 18} 26 {x + side * 34} 12 M{x + side * 10} 40 C{x + side * 24} 40 {x + side * 32} 34 {x + side * 40} 28 M{x + side * 20} 26 L{x + side * 20} 8" fill="none" stroke="#e8dcc4" stroke-width="7" stroke-linecap="round"/>')
        g.append(f'<path d="M72 84 C90 62 166 62 184 84 L184 72 C166 50 90 50 72 72 Z" fill="{outfit}" stroke="{INK}" stroke-width="5"/>')
    elif gear == "band":
        g.append(f'<rect x="72" y="72" width="112" height="16" rx="8" fill="{outfit}" stroke="{INK}" stroke-width="5"/>')
        g.append(f'<path d="M182 80 L208 94 L196 70 Z" fill="{outfit}" stroke="{INK}" stroke-width="5"/>')
    elif gear == "plume":
        g.append(f'<path d="M150 52 C170 20 200 16 214 22 C196 30 182 44 170 64 Z" fill="{outfit}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
        g.append(f'<path d="M76 84 C96 66 160 66 180 84 L180 70 C160 56 96 56 76 70 Z" fill="{INK}"/>')
    body = "".join(g)
    if head_only:
        return (f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2 - 4}" fill="url(#bg)" stroke="{INK}" stroke-width="{6 * 2 * s}"/>'
                f'<g transform="translate({size * 0.06:.1f} {size * 0.08:.1f}) scale({s * 0.88:.3f})">{body}</g>')
    return (f'<rect x="4" y="4" width="{size - 8}" height="{size - 8}" rx="{size * 0.14}" fill="url(#bg)" stroke="{INK}" stroke-width="8"/>'
            f'<g transform="scale({s:.3f})">{body}</g>')


for hid, (outfit, skin, hair, gear) in HEROES.items():
    bg = radial("bg", "#fff4dc", "#e7c99a")
    svg(f"icon_hero_{hid}", 256, 256, hero_bust(outfit, SKIN[skin], hair, gear), bg)
    svg(f"icon_hero_head_{hid}", 128, 128, hero_bust(outfit, SKIN[skin], hair, gear, 128, True), bg)

# ---------------------------------------------------------------- enemies
ENEMIES = {
    # id: (body colour, shape, feature)
    "generic": ("#8d86a3", "round", "none"),
    "goblin": ("#6cc24a", "round", "ears"),
    "bat": ("#5f2f9e", "round", "wings"),
    "slime": ("#3dd6a0", "blob", "drip"),
    "skeleton": ("#f4f1fb", "skull", "none"),
    "archer": ("#4e9a3a", "round", "hood"),
    "imp": ("#e5484d", "round", "horns"),
    "frost_wisp": ("#8ef0f5", "flame", "none"),
    "spider": ("#3a2f57", "round", "legs"),
    "orc": ("#4f8a3b", "square", "tusks"),
    "witch": ("#9bd16b", "round", "hat"),
    "golem": ("#a39a8c", "square", "cracks"),
    "wraith": ("#6f6690", "flame", "hood"),
    "ice_troll": ("#7fb8e0", "square", "tusks"),
    "cultist": ("#a8232f", "round", "hood"),
    "dragon_whelp": ("#f08a24", "round", "horns"),
    "stone_giant": ("#7d766b", "square", "brow"),
    "lich": ("#c9c4d6", "skull", "crown"),
    "demon_lord": ("#7a1424", "square", "bighorns"),
}


def enemy_head(color, shape, feature, size=128):
    g = []
    if feature == "wings":
        g.append(f'<path d="M36 60 C12 40 4 60 2 78 C14 70 22 76 30 84 Z M92 60 C116 40 124 60 126 78 C114 70 106 76 98 84 Z" fill="{color}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if feature == "legs":
        for i in range(4):
            y = 50 + i * 14
            g.append(f'<path d="M30 {y} L8 {y - 10 + i * 6} M98 {y} L120 {y - 10 + i * 6}" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    if feature == "ears":
        g.append(f'<path d="M30 60 L2 40 L30 80 Z M98 60 L126 40 L98 80 Z" fill="{color}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if shape == "round":
        g.append(f'<ellipse cx="64" cy="70" rx="40" ry="38" fill="url(#e)" stroke="{INK}" stroke-width="6"/>')
    elif shape == "square":
        g.append(f'<rect x="22" y="32" width="84" height="80" rx="20" fill="url(#e)" stroke="{INK}" stroke-width="6"/>')
    elif shape == "blob":
        g.append(f'<path d="M18 104 C14 70 30 30 64 30 C98 30 114 70 110 104 Z" fill="url(#e)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    elif shape == "flame":
        g.append(f'<path d="M64 14 C80 36 108 52 104 84 C100 104 86 114 64 114 C42 114 28 104 24 84 C20 60 44 48 50 26 C56 40 60 44 64 14 Z" fill="url(#e)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    elif shape == "skull":
        g.append(f'<path d="M24 66 C24 38 42 24 64 24 C86 24 104 38 104 66 C104 80 96 88 90 92 L90 108 L38 108 L38 92 C32 88 24 80 24 66 Z" fill="url(#e)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    # eyes
    if shape == "skull":
        g.append(f'<ellipse cx="48" cy="66" rx="11" ry="12" fill="{INK}"/><ellipse cx="80" cy="66" rx="11" ry="12" fill="{INK}"/>')
        g.append('<circle cx="48" cy="66" r="4" fill="#ff5a5a"/><circle cx="80" cy="66" r="4" fill="#ff5a5a"/>')
        g.append(f'<path d="M50 96 L50 106 M64 96 L64 106 M78 96 L78 106" stroke="{INK}" stroke-width="4"/>')
    else:
        g.append('<ellipse cx="50" cy="68" rx="10" ry="11" fill="#ffffff"/><ellipse cx="78" cy="68" rx="10" ry="11" fill="#ffffff"/>')
        g.append(f'<circle cx="52" cy="70" r="5" fill="{INK}"/><circle cx="76" cy="70" r="5" fill="{INK}"/>')
        g.append(f'<path d="M40 54 L58 60 M88 54 L70 60" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
        g.append(f'<path d="M50 92 C58 86 70 86 78 92" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    if feature == "tusks":
        g.append(f'<path d="M46 92 L42 76 L52 88 Z M82 92 L86 76 L76 88 Z" fill="#ffffff" stroke="{INK}" stroke-width="3"/>')
    if feature in ("horns", "bighorns"):
        k = 1.6 if feature == "bighorns" else 1
        g.append(f'<path d="M40 44 C30 {40 - 20 * k} {34 - 6 * k} {20 - 14 * k} 40 {10 - 6 * k} C44 24 50 32 54 38 Z M88 44 C98 {40 - 20 * k} {94 + 6 * k} {20 - 14 * k} 88 {10 - 6 * k} C84 24 78 32 74 38 Z" fill="#2a1f3d" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    if feature == "hood":
        g.append(f'<path d="M18 96 C12 50 32 18 64 18 C96 18 116 50 110 96 L96 96 C100 60 86 42 64 42 C42 42 28 60 32 96 Z" fill="#2f2646" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if feature == "hat":
        g.append(f'<path d="M16 44 L112 44 L84 36 L70 2 L50 36 Z" fill="#3a2f57" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if feature == "crown":
        g.append(f'<path d="M34 30 L34 10 L48 22 L64 6 L80 22 L94 10 L94 30 Z" fill="#f5c518" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if feature == "drip":
        g.append('<ellipse cx="42" cy="48" rx="8" ry="5" fill="#ffffff" opacity="0.6"/>')
    if feature == "cracks":
        g.append(f'<path d="M34 44 L46 56 L40 66 M92 94 L82 84 L88 74" fill="none" stroke="{INK}" stroke-width="4"/>')
    if feature == "brow":
        g.append(f'<path d="M34 52 L94 52" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>')
    return "".join(g)


def shade(hex_color, k):
    c = [int(hex_color[i:i + 2], 16) for i in (1, 3, 5)]
    c = [max(0, min(255, int(v * k))) for v in c]
    return "#%02x%02x%02x" % tuple(c)


for eid, (color, shape, feature) in ENEMIES.items():
    defs = grad("e", shade(color, 1.25), shade(color, 0.75))
    svg(f"icon_enemy_head_{eid}", 128, 128, enemy_head(color, shape, feature), defs)

# ---------------------------------------------------------------- weapons
WEAPON_SHAPES = {
    "axe": '<path d="M60 108 L76 30" stroke="#7a4b2a" stroke-width="12" stroke-linecap="round"/><path d="M70 24 C96 14 114 30 110 58 C98 46 86 44 74 50 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/>',
    "blade": '<path d="M64 8 L76 24 L72 88 L56 88 L52 24 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/><rect x="38" y="86" width="52" height="12" rx="6" fill="#f5c518" stroke="#2a1f3d" stroke-width="5"/><rect x="58" y="98" width="12" height="22" rx="4" fill="#7a4b2a" stroke="#2a1f3d" stroke-width="5"/>',
    "wand": '<path d="M36 112 L84 40" stroke="#7a4b2a" stroke-width="12" stroke-linecap="round"/><circle cx="88" cy="34" r="18" fill="url(#m)" stroke="#2a1f3d" stroke-width="6"/>',
    "bow": '<path d="M38 14 C94 30 94 98 38 114" fill="none" stroke="#7a4b2a" stroke-width="12" stroke-linecap="round"/><path d="M38 14 L38 114" stroke="#f4f1fb" stroke-width="4"/><path d="M20 64 L100 64 M88 54 L102 64 L88 74" fill="none" stroke="url(#m)" stroke-width="7" stroke-linecap="round"/>',
    "mace": '<path d="M44 112 L70 56" stroke="#7a4b2a" stroke-width="12" stroke-linecap="round"/><circle cx="78" cy="42" r="24" fill="url(#m)" stroke="#2a1f3d" stroke-width="6"/><path d="M78 10 L78 18 M106 42 L102 42 M78 74 L78 66 M50 42 L54 42" stroke="#2a1f3d" stroke-width="8" stroke-linecap="round"/>',
    "dagger": '<path d="M64 20 L74 32 L70 76 L58 76 L54 32 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/><rect x="44" y="76" width="40" height="10" rx="5" fill="#a8232f" stroke="#2a1f3d" stroke-width="4"/><rect x="58" y="86" width="12" height="24" rx="4" fill="#3a2f57" stroke="#2a1f3d" stroke-width="4"/>',
    "staff": '<path d="M50 118 L70 30" stroke="#7a4b2a" stroke-width="11" stroke-linecap="round"/><path d="M72 30 C58 30 52 14 64 6 C62 18 80 16 80 26 C80 30 76 30 72 30 Z M70 28 C90 20 100 34 90 46" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/>',
    "orb": '<circle cx="64" cy="58" r="38" fill="url(#m)" stroke="#2a1f3d" stroke-width="6"/><path d="M64 30 L54 58 L70 58 L60 86" fill="none" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/><rect x="40" y="96" width="48" height="18" rx="6" fill="#7a4b2a" stroke="#2a1f3d" stroke-width="5"/>',
    "whip": '<path d="M30 110 L46 86 C70 50 110 70 96 96 C86 114 60 100 74 80 C84 66 100 40 80 20" fill="none" stroke="url(#m)" stroke-width="9" stroke-linecap="round"/><rect x="22" y="98" width="18" height="26" rx="5" transform="rotate(35 31 111)" fill="#7a4b2a" stroke="#2a1f3d" stroke-width="4"/>',
    "shield": '<path d="M64 10 L108 26 C108 70 92 100 64 118 C36 100 20 70 20 26 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="7" stroke-linejoin="round"/><path d="M64 24 L64 104 M34 40 L94 40" stroke="#ffffff" stroke-width="6" opacity="0.6"/>',
    "lance": '<path d="M28 116 L80 44" stroke="#7a4b2a" stroke-width="10" stroke-linecap="round"/><path d="M100 8 L90 56 L72 40 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/><circle cx="60" cy="72" r="9" fill="#f5c518" stroke="#2a1f3d" stroke-width="4"/>',
    "charm": '<path d="M64 12 L64 34" stroke="#2a1f3d" stroke-width="5"/><circle cx="64" cy="74" r="36" fill="none" stroke="url(#m)" stroke-width="12"/><circle cx="64" cy="74" r="36" fill="none" stroke="#2a1f3d" stroke-width="3"/><polygon points="64,52 70,68 86,68 73,78 78,94 64,84 50,94 55,78 42,68 58,68" fill="#fff6c2" stroke="#2a1f3d" stroke-width="3"/>',
    "spear": '<path d="M30 116 L86 36" stroke="#7a4b2a" stroke-width="9" stroke-linecap="round"/><path d="M102 12 C100 34 94 48 82 50 C76 44 80 30 102 12 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/><path d="M80 44 L66 40 M80 44 L84 58" stroke="#2a1f3d" stroke-width="5"/>',
    "veil": '<path d="M24 30 C44 18 84 18 104 30 L96 108 C80 96 74 112 64 100 C54 112 48 96 32 108 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round" opacity="0.95"/><path d="M44 40 C50 70 46 86 40 100 M84 40 C78 70 82 86 88 100" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>',
    "ring": '<circle cx="64" cy="74" r="34" fill="none" stroke="#f5c518" stroke-width="14"/><circle cx="64" cy="74" r="34" fill="none" stroke="#2a1f3d" stroke-width="3"/><path d="M64 14 L82 34 L64 52 L46 34 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="5" stroke-linejoin="round"/>',
    "scythe": '<path d="M76 118 L56 16" stroke="#5a3d2b" stroke-width="10" stroke-linecap="round"/><path d="M56 18 C88 6 114 26 116 54 C100 34 82 30 60 36 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/>',
    "tome": '<rect x="24" y="18" width="80" height="96" rx="10" fill="url(#m)" stroke="#2a1f3d" stroke-width="7"/><rect x="34" y="26" width="62" height="80" rx="6" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/><circle cx="65" cy="66" r="16" fill="none" stroke="#fff6c2" stroke-width="5"/><path d="M65 50 L65 82 M49 66 L81 66" stroke="#fff6c2" stroke-width="4"/>',
    "fang": '<path d="M40 20 C70 20 96 34 92 62 C88 90 70 106 56 118 C62 96 58 74 44 64 C34 56 32 32 40 20 Z" fill="url(#m)" stroke="#2a1f3d" stroke-width="6" stroke-linejoin="round"/><path d="M48 30 C62 32 74 40 76 54" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.6"/>',
}
WEAPONS = {
    "eq_1": ("Red", "axe"), "eq_2": ("Red", "blade"), "eq_3": ("Blue", "wand"), "eq_4": ("Green", "bow"),
    "eq_5": ("Yellow", "mace"), "eq_6": ("Red", "dagger"), "eq_7": ("Blue", "staff"), "eq_8": ("Blue", "orb"),
    "eq_9": ("Green", "whip"), "eq_10": ("Green", "shield"), "eq_11": ("Yellow", "lance"),
    "eq_12": ("Yellow", "charm"), "eq_13": ("Cyan", "spear"), "eq_14": ("Cyan", "veil"), "eq_15": ("Cyan", "ring"),
    "eq_16": ("Purple", "scythe"), "eq_17": ("Purple", "tome"), "eq_18": ("Purple", "fang"),
    "generic": ("Colorless", "blade"),
}
import re


def inked(art):
    """Gives every stroked line (a handle, a string) an ink outline: an ink copy drawn wider below it."""
    def outline(m):
        tag, width = m.group(0), float(m.group(1))
        under = re.sub(r'stroke="[^"]*"', f'stroke="{INK}"', tag)
        under = re.sub(r'stroke-width="[^"]*"', f'stroke-width="{width + 6:g}"', under)
        under = under.replace('opacity="0.6"', "").replace('opacity="0.5"', "")
        return under + tag
    return re.sub(r'<path [^>]*fill="none"[^>]*stroke-width="([0-9.]+)"[^>]*/>|<path d="[^"]*" stroke="(?!#2a1f3d)[^"]*" stroke-width="([0-9.]+)"[^>]*/>',
                  lambda m: outline(type("M", (), {"group": lambda self, i: m.group(0) if i == 0 else (m.group(1) or m.group(2))})()), art)


for wid, (color, kind) in WEAPONS.items():
    base, light, dark, sym = COLORS[color]
    badge = (f'<circle cx="106" cy="106" r="18" fill="{base}" stroke="{INK}" stroke-width="5"/>' +
             symbol(sym, "#ffffff", 0.26, 106, 106, 128, 2.5))
    svg(f"icon_weapon_{wid}", 128, 128, inked(WEAPON_SHAPES[kind]) + badge, grad("m", light, base))

# ---------------------------------------------------------------- chests (closed and opened)
# The metal of a chest's bands by tier: iron, silver, then gold with a gem on the lid.
CHEST_METALS = {0: ("#b8b2c9", "#77708f"), 1: ("#b8b2c9", "#77708f"), 2: ("#eef2fb", "#9aa6c2"),
                3: ("#ffe680", "#c8920c")}
WOOD = ("#a8673a", "#d99a5b", "#6e4024")


def chest_parts(body, metal, tier, sym):
    """The chest's front (body, rim, bands, badge) and its closed lid, on a 160 box."""
    base, light, dark = body
    front = (f'<rect x="18" y="72" width="124" height="70" rx="12" fill="url(#cb)" stroke="{INK}" stroke-width="6"/>'
             f'<rect x="26" y="80" width="108" height="8" rx="4" fill="#ffffff" opacity="0.25"/>')
    for x in (34, 114):
        front += f'<rect x="{x}" y="72" width="12" height="70" fill="url(#cm)" stroke="{INK}" stroke-width="3"/>'
    front += f'<rect x="12" y="66" width="136" height="14" rx="6" fill="url(#cm)" stroke="{INK}" stroke-width="5"/>'
    if tier >= 2:
        for x, y in ((40, 96), (120, 96), (40, 128), (120, 128)):
            front += f'<circle cx="{x}" cy="{y}" r="3.5" fill="{INK}"/>'
    if sym:
        front += (f'<circle cx="80" cy="118" r="16" fill="{base}" stroke="{INK}" stroke-width="4"/>' +
                  symbol(sym, "#ffffff", 0.2, 80, 118, 160, 3))
    lid = (f'<path d="M18 70 L18 54 C18 30 44 20 80 20 C116 20 142 30 142 54 L142 70 Z" fill="url(#cl)" '
           f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
           f'<path d="M28 54 C28 38 44 30 64 28 C50 34 40 42 38 56 Z" fill="#ffffff" opacity="0.4"/>')
    for x in (34, 114):
        lid += (f'<path d="M{x} 70 L{x} {30 if x < 80 else 30} L{x + 12} {27 if x < 80 else 33} L{x + 12} 70 Z" '
                f'fill="url(#cm)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    lock = (f'<rect x="66" y="58" width="28" height="34" rx="7" fill="url(#cm)" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="80" cy="71" r="4.5" fill="{INK}"/><rect x="78" y="72" width="4" height="10" rx="2" fill="{INK}"/>')
    if tier >= 3:
        lid += (f'<path d="M80 10 L92 22 L80 34 L68 22 Z" fill="#e5484d" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                '<path d="M76 18 L80 14 L84 18" fill="none" stroke="#ffffff" stroke-width="2.5" opacity="0.7"/>')
    return front, lid, lock


def chest_defs(body, metal):
    base, light, dark = body
    return grad("cb", base, dark) + grad("cl", light, base) + grad("cm", metal[0], metal[1])


def chest_closed(body, metal, tier, sym):
    front, lid, lock = chest_parts(body, metal, tier, sym)
    shadow = f'<ellipse cx="80" cy="146" rx="64" ry="9" fill="{INK}" opacity="0.3"/>'
    return shadow + front + lid + lock


def chest_open(body, metal, tier, sym):
    front, _, _ = chest_parts(body, metal, tier, sym)
    shadow = f'<ellipse cx="80" cy="146" rx="64" ry="9" fill="{INK}" opacity="0.3"/>'
    rays = "".join(
        f'<polygon points="80,70 {80 + 90 * math.cos(a - 0.13):.1f},{70 + 90 * math.sin(a - 0.13):.1f} '
        f'{80 + 90 * math.cos(a + 0.13):.1f},{70 + 90 * math.sin(a + 0.13):.1f}" fill="#fff6c2" opacity="0.55"/>'
        for a in (math.pi * k / 8 for k in range(9, 16)))
    mr, md = metal
    lid = (f'<path d="M18 70 L26 30 C28 22 132 22 134 30 L142 70 Z" fill="url(#ci)" stroke="{INK}" '
           f'stroke-width="6" stroke-linejoin="round"/>'
           f'<path d="M27 30 C40 25 120 25 133 30" fill="none" stroke="{mr}" stroke-width="5"/>')
    treasure = (f'<ellipse cx="80" cy="68" rx="58" ry="10" fill="#fff6c2" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="62" cy="64" r="7" fill="#f5c518" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="96" cy="63" r="7" fill="#f5c518" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="79" cy="60" r="8" fill="#ffe680" stroke="{INK}" stroke-width="3"/>')
    return shadow + rays + lid + treasure + front


def chest_sprites():
    kinds = [("normal", t, WOOD, None) for t in (1, 2, 3)]
    for color in ("Red", "Blue", "Cyan", "Green", "Purple", "Yellow"):
        base, light, dark, sym = COLORS[color]
        kinds += [(color.lower(), t, (base, light, dark), sym) for t in (1, 2)]
    base, light, dark, sym = COLORS["Colorless"]
    kinds += [("colorless", t, (base, light, dark), sym) for t in (0, 3)]
    for kind, tier, body, sym in kinds:
        metal = CHEST_METALS[tier]
        defs = chest_defs(body, metal)
        svg(f"chest_{kind}_{tier}", 160, 160, chest_closed(body, metal, tier, sym), defs)
        svg(f"chest_{kind}_{tier}_open", 160, 160, chest_open(body, metal, tier, sym),
            defs + grad("ci", "#3a2f57", "#5b4d80"))


# ---------------------------------------------------------------- places: map chapters and arenas
# One place per chapter of the map, in the order of the pages: a dark scene in the chapter's
# colours, so that the nodes, the path and the cream text stay readable over it.
CHAPTERS = [
    # sky top, sky bottom, far, middle, near, accent
    ("#1d3b33", "#2a5446", "#2f5e4b", "#336b52", "#3b7a5c", "#93e69a"),   # the Green Vale
    ("#1a2647", "#2d4476", "#3a5590", "#4765a3", "#5877b5", "#e8f4ff"),   # the Frozen Pass
    ("#1a2a2b", "#27403b", "#2f4a40", "#355447", "#3d5f4c", "#9fd6b0"),   # the Sunken Marsh
    ("#2b1222", "#4a1c24", "#5a2226", "#6b2a28", "#7a3028", "#ff9a3c"),   # the Ember Peaks
]


def hills(y, amp, waves, color, w=1080, h=1920, phase=0.0, opacity=1.0):
    pts = []
    for i in range(0, 41):
        x = w * i / 40
        yy = y + amp * math.sin(phase + i / 40 * math.pi * waves) + amp * 0.4 * math.sin(phase * 2 + i / 40 * math.pi * waves * 2.3)
        pts.append(f"{x:.0f},{yy:.0f}")
    return f'<polygon points="0,{h} {" ".join(pts)} {w},{h}" fill="{color}" opacity="{opacity}"/>'


def peaks(base, tops, color, snow=None):
    out = []
    for x, top, half in tops:
        out.append(f'<polygon points="{x - half},{base} {x},{top} {x + half},{base}" fill="{color}"/>')
        if snow:
            cap = top + (base - top) * 0.22
            k = 0.22
            out.append(f'<polygon points="{x - half * k:.0f},{cap:.0f} {x},{top} {x + half * k:.0f},{cap:.0f} '
                       f'{x + half * 0.08:.0f},{cap - 18:.0f} {x - half * 0.1:.0f},{cap + 6:.0f}" fill="{snow}"/>')
    return "".join(out)


def dots(seed, count, color, r, y0=0, y1=1920, opacity=0.6):
    out = []
    for i in range(count):
        x = (seed * 37 + i * 211) % 1080
        y = y0 + ((seed * 91 + i * 157) % max(1, y1 - y0))
        rr = r * (0.6 + ((i * 7) % 5) / 6)
        out.append(f'<circle cx="{x}" cy="{y}" r="{rr:.1f}"/>')
    return f'<g fill="{color}" opacity="{opacity}">{"".join(out)}</g>'


def chapter_scene(index):
    sky_top, sky_bottom, far, mid, near, accent = CHAPTERS[index]
    body = f'<rect width="1080" height="1920" fill="url(#sky)"/>'
    if index == 0:  # rolling hills with round trees
        body += hills(700, 60, 3, far, phase=0.5) + hills(1050, 70, 2.4, mid, phase=1.7) + hills(1450, 80, 2, near, phase=2.6)
        for x, y, r in ((140, 760, 46), (260, 720, 36), (860, 1090, 50), (960, 1050, 38), (420, 1480, 54), (120, 1500, 40)):
            body += (f'<rect x="{x - 8}" y="{y}" width="16" height="{r * 1.4:.0f}" fill="{INK}" opacity="0.5"/>'
                     f'<circle cx="{x}" cy="{y}" r="{r}" fill="{shade(near, 0.8)}" opacity="0.9"/>')
        body += dots(3, 40, accent, 5, 600, 1900, 0.25)
    elif index == 1:  # snowy peaks and falling snow
        body += peaks(1000, [(120, 520, 300), (480, 420, 340), (860, 560, 320)], far, "#dfe9ff")
        body += peaks(1400, [(260, 860, 330), (720, 780, 360), (1060, 900, 280)], mid, "#eef4ff")
        body += hills(1500, 40, 2, near, phase=0.3)
        body += dots(5, 90, accent, 5, 0, 1900, 0.35)
    elif index == 2:  # still water, reeds and fog
        body += hills(760, 30, 3, far, phase=1.1) + hills(1000, 26, 2.2, mid, phase=0.2)
        for y in (1120, 1330, 1560, 1780):
            body += f'<ellipse cx="{540 + (y % 3 - 1) * 160}" cy="{y}" rx="520" ry="60" fill="#5f9e95" opacity="0.16"/>'
        reeds = "".join(f'<path d="M{x} {y} q8 -70 -4 -140" />' for x, y in
                        ((60, 1200), (80, 1210), (990, 1420), (1010, 1430), (1030, 1410), (150, 1700), (170, 1710), (900, 1860)))
        body += f'<g fill="none" stroke="{shade(near, 0.7)}" stroke-width="8" stroke-linecap="round">{reeds}</g>'
        for y in (620, 1250):
            body += f'<rect x="0" y="{y}" width="1080" height="90" fill="#cfe8df" opacity="0.06"/>'
        body += dots(7, 30, accent, 4, 700, 1900, 0.3)
    else:  # volcanoes with lava and embers
        body += peaks(1050, [(250, 560, 360), (820, 500, 380)], far)
        body += (f'<path d="M230 580 C250 700 200 820 240 1050" fill="none" stroke="{accent}" stroke-width="14" opacity="0.55"/>'
                 f'<path d="M840 520 C800 660 880 800 830 1050" fill="none" stroke="{accent}" stroke-width="14" opacity="0.55"/>'
                 f'<ellipse cx="250" cy="560" rx="60" ry="22" fill="{accent}" opacity="0.7"/>'
                 f'<ellipse cx="820" cy="500" rx="64" ry="24" fill="{accent}" opacity="0.7"/>')
        body += hills(1250, 50, 2.5, mid, phase=0.9) + hills(1600, 60, 2, near, phase=2.0)
        body += dots(11, 70, accent, 5, 300, 1900, 0.4)
    # A darker veil towards the bottom, where the hub bar and the page's buttons sit.
    body += f'<rect width="1080" height="1920" fill="url(#veil)"/>'
    defs = grad("sky", sky_top, sky_bottom) + (
        '<linearGradient id="veil" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0c0814" stop-opacity="0.35"/>'
        '<stop offset="0.5" stop-color="#0c0814" stop-opacity="0"/><stop offset="1" stop-color="#0c0814" stop-opacity="0.45"/></linearGradient>')
    svg(f"bg_map_{index}", 1080, 1920, body, defs)


def arena_scene(index):
    sky_top, sky_bottom, far, mid, near, accent = CHAPTERS[index]
    # The backdrop behind the fighters (1080 x 900) and the floor they stand on (sliceable).
    body = f'<rect width="1080" height="900" fill="url(#sky)"/>'
    if index == 1:
        body += peaks(620, [(160, 250, 260), (560, 190, 300), (960, 270, 260)], far, "#dfe9ff")
    elif index == 3:
        body += peaks(620, [(300, 230, 300), (860, 260, 280)], far)
        body += f'<ellipse cx="300" cy="230" rx="50" ry="18" fill="{accent}" opacity="0.7"/>'
    else:
        body += hills(430, 40, 3, far, h=900, phase=index * 1.3)
    body += hills(560, 30, 2, mid, h=900, phase=index * 0.7)
    body += dots(index + 2, 24, accent, 4, 0, 560, 0.3)
    body += '<rect width="1080" height="900" fill="#0c0814" opacity="0.25"/>'
    svg(f"bg_arena_{index}", 1080, 900, body, grad("sky", sky_top, sky_bottom))
    # The floor: a lighter ground than the backdrop, with a rim, so that dark enemies stand out on it.
    floor_fill = shade(near, 1.25)
    svg(f"floor_arena_{index}", 128, 128,
        f'<rect x="4" y="4" width="120" height="120" rx="26" fill="url(#f)" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="14" y="12" width="100" height="10" rx="5" fill="#ffffff" opacity="0.18"/>',
        grad("f", floor_fill, shade(near, 0.85)), "40 40 40 40")


for chapter in range(len(CHAPTERS)):
    chapter_scene(chapter)
    arena_scene(chapter)

# Map node marks: a padlock on locked stages, a crown over a chapter's boss stage.
svg("ui_lock", 64, 64,
    f'<path d="M20 30 L20 22 C20 10 44 10 44 22 L44 30" fill="none" stroke="{INK}" stroke-width="10"/>'
    f'<path d="M20 30 L20 22 C20 10 44 10 44 22 L44 30" fill="none" stroke="#c9c4d6" stroke-width="5"/>'
    f'<rect x="12" y="28" width="40" height="30" rx="7" fill="#8d86a3" stroke="{INK}" stroke-width="5"/>'
    f'<circle cx="32" cy="42" r="5" fill="{INK}"/>')
svg("ui_crown", 96, 64,
    f'<path d="M8 56 L14 16 L32 36 L48 8 L64 36 L82 16 L88 56 Z" fill="url(#c)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    f'<circle cx="48" cy="40" r="6" fill="#e5484d" stroke="{INK}" stroke-width="3"/>', grad("c", "#ffe680", "#e0a20e"))
# The map's page arrows: a cream scroll tab with a feathered arrow, unlike a round play triangle.
svg("ui_page_next", 128, 96,
    f'<rect x="4" y="12" width="120" height="80" rx="22" fill="{INK}"/>'
    f'<rect x="4" y="4" width="120" height="80" rx="22" fill="url(#p)" stroke="{INK}" stroke-width="6"/>'
    f'<path d="M26 44 L88 44" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
    f'<path d="M74 26 L100 44 L74 62" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
    f'<path d="M18 30 L32 44 L18 58 M30 30 L44 44 L30 58" fill="none" stroke="#a8232f" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>',
    grad("p", "#fff8e8", "#e0cfa8"))
svg("ui_page_prev", 128, 96,
    f'<g transform="translate(128 0) scale(-1 1)">'
    f'<rect x="4" y="12" width="120" height="80" rx="22" fill="{INK}"/>'
    f'<rect x="4" y="4" width="120" height="80" rx="22" fill="url(#p)" stroke="{INK}" stroke-width="6"/>'
    f'<path d="M26 44 L88 44" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
    f'<path d="M74 26 L100 44 L74 62" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
    f'<path d="M18 30 L32 44 L18 58 M30 30 L44 44 L30 58" fill="none" stroke="#a8232f" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/></g>',
    grad("p", "#fff8e8", "#e0cfa8"))
# A soft light under an enemy, so that a dark one stands out from the floor.
svg("fx_halo", 128, 64,
    '<ellipse cx="64" cy="32" rx="62" ry="30" fill="url(#h)"/>',
    '<radialGradient id="h" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff8e8" stop-opacity="0.55"/>'
    '<stop offset="1" stop-color="#fff8e8" stop-opacity="0"/></radialGradient>')
# The victory moment on the summary: a burst of rays and a ribbon banner with three stars.
svg("fx_burst", 256, 256,
    "".join(f'<polygon points="128,128 {128 + 130 * math.cos(a - 0.09):.1f},{128 + 130 * math.sin(a - 0.09):.1f} '
            f'{128 + 130 * math.cos(a + 0.09):.1f},{128 + 130 * math.sin(a + 0.09):.1f}" fill="#ffe680" opacity="0.5"/>'
            for a in [i * math.pi / 8 for i in range(16)]) +
    '<circle cx="128" cy="128" r="60" fill="url(#b)"/>',
    '<radialGradient id="b" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff8e8" stop-opacity="0.9"/>'
    '<stop offset="1" stop-color="#fff8e8" stop-opacity="0"/></radialGradient>')
svg("ui_banner", 512, 128,
    f'<path d="M4 40 L60 40 L60 112 L30 96 L4 112 Z" fill="#a8232f" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    f'<path d="M508 40 L452 40 L452 112 L482 96 L508 112 Z" fill="#a8232f" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    f'<rect x="40" y="14" width="432" height="84" rx="16" fill="url(#r)" stroke="{INK}" stroke-width="6"/>'
    f'<rect x="56" y="22" width="400" height="14" rx="7" fill="#ffffff" opacity="0.3"/>',
    grad("r", "#ff7b7b", "#c92a3a"), "70 40 70 40")
svg("ui_star", 64, 64,
    f'<polygon points="{star(32, 34, 29)}" fill="url(#s)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    f'<circle cx="24" cy="24" r="5" fill="#ffffff" opacity="0.6"/>', grad("s", "#ffe680", "#e0a20e"))


chest_sprites()

# ---------------------------------------------------------------- shop offers and their cards
def offer_sprites():
    # Section bands, card frames and the inset wells the cards' pictures sit in (sliceable).
    svg("offer_header", 128, 76,
        f'<rect x="3" y="5" width="122" height="68" rx="20" fill="{INK}" opacity="0.4"/>'
        f'<rect x="3" y="3" width="122" height="66" rx="20" fill="url(#h)" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="14" y="10" width="100" height="14" rx="7" fill="#ffffff" opacity="0.18"/>',
        grad("h", "#6a5a96", "#43376a"), "36 30 36 30")
    svg("offer_well", 96, 96,
        f'<rect x="3" y="3" width="90" height="90" rx="20" fill="url(#w)" stroke="{INK}" stroke-width="5"/>'
        f'<rect x="10" y="10" width="76" height="30" rx="14" fill="#ffffff" opacity="0.22"/>',
        radial("w", "#7a68b0", "#3a2f57"), "30 30 30 30")
    for name, (top, bottom, edge) in {"special": ("#6b3fa8", "#3a1f6b", "#f5c518"),
                                      "ad": ("#2f7fb8", "#1d4a7a", "#8fd4ff"),
                                      "hot": ("#c2461c", "#6e1f12", "#ffb347")}.items():
        svg(f"offer_card_{name}", 128, 128,
            f'<rect x="4" y="8" width="120" height="116" rx="30" fill="{INK}" opacity="0.4"/>'
            f'<rect x="4" y="4" width="120" height="114" rx="30" fill="url(#c)" stroke="{INK}" stroke-width="7"/>'
            f'<rect x="13" y="13" width="102" height="96" rx="22" fill="none" stroke="{edge}" stroke-width="4" opacity="0.85"/>'
            f'<rect x="16" y="16" width="96" height="30" rx="15" fill="#ffffff" opacity="0.14"/>',
            grad("c", top, bottom), "44 48 44 44")
    for name, (top, bottom) in {"low": ("#fff8e8", "#e6d2b2"), "high": ("#fff1b8", "#f0c65a")}.items():
        svg(f"offer_panel_{name}", 96, 96,
            f'<rect x="3" y="3" width="90" height="90" rx="22" fill="url(#p)" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="12" y="10" width="72" height="22" rx="11" fill="#ffffff" opacity="0.5"/>',
            grad("p", top, bottom), "32 32 32 32")
    # Ribbons for the cards' labels and the popups' titles.
    for name, (top, bottom) in {"gold": ("#ffe27a", "#d99a0b"), "red": ("#ff7b7b", "#b8223a")}.items():
        svg(f"offer_ribbon_{name}", 160, 66,
            f'<path d="M4 14 L22 8 L22 58 L4 52 L12 33 Z" fill="url(#r)" stroke="{INK}" stroke-width="4" stroke-linejoin="round" opacity="0.8"/>'
            f'<path d="M156 14 L138 8 L138 58 L156 52 L148 33 Z" fill="url(#r)" stroke="{INK}" stroke-width="4" stroke-linejoin="round" opacity="0.8"/>'
            f'<rect x="18" y="4" width="124" height="56" rx="14" fill="url(#r)" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="28" y="10" width="104" height="12" rx="6" fill="#ffffff" opacity="0.35"/>',
            grad("r", top, bottom), "40 26 40 26")
    # The discount burst and the special card's number medal.
    svg("offer_discount", 128, 128,
        f'<polygon points="{star(64, 64, 60, 14, 0.8)}" fill="url(#d)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        f'<circle cx="64" cy="64" r="40" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/>',
        radial("d", "#ff8a8a", "#c81e3a"))
    svg("offer_number", 96, 96,
        f'<circle cx="48" cy="48" r="42" fill="url(#n)" stroke="{INK}" stroke-width="6"/>'
        f'<circle cx="40" cy="36" r="12" fill="#ffffff" opacity="0.45"/>', radial("n", "#fff1b8", "#e0a20e"))
    # The ad ladder's markers: the next ad, one to come, one watched.
    for name, (inner, outer, ring) in {"active": ("#ffe680", "#e0a20e", "#ffffff"),
                                       "inactive": ("#6f6690", "#3a2f57", "#8d86a3"),
                                       "done": ("#93e69a", "#2a9d47", "#ffffff")}.items():
        svg(f"offer_tier_{name}", 96, 96,
            f'<circle cx="48" cy="48" r="42" fill="url(#t)" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="48" cy="48" r="33" fill="none" stroke="{ring}" stroke-width="3" opacity="0.6"/>',
            radial("t", inner, outer))
    # The hero and weapon lists' banner of the running hot offer.
    svg("offer_banner", 160, 128,
        f'<rect x="4" y="8" width="152" height="116" rx="28" fill="{INK}" opacity="0.4"/>'
        f'<rect x="4" y="4" width="152" height="114" rx="28" fill="url(#b)" stroke="{INK}" stroke-width="6"/>'
        f'<path d="M18 118 C40 96 52 104 62 84 C70 98 84 92 92 74 C100 92 118 96 142 118 Z" fill="#ffb347" opacity="0.35"/>'
        f'<rect x="16" y="14" width="128" height="26" rx="13" fill="#ffffff" opacity="0.16"/>',
        grad("b", "#c2461c", "#5e1a10"), "48 48 48 48")


offer_sprites()


def tutorial_sprites():
    # The two advisors who speak through the tutorial: the old rune sage (picture 0) and the fox
    # scout (picture 1), each a bust in a gold-rimmed medallion; the one not speaking is greyed.
    sage = hero_bust("#5b4d80", "#f2c9a0", "#f4f1fb", "hood")
    beard = (f'<path d="M86 128 C88 178 108 204 128 210 C148 204 168 178 170 128 C160 150 146 156 128 156 '
             f'C110 156 96 150 86 128 Z" fill="#f4f1fb" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M110 142 C120 136 136 136 146 142" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M120 20 L128 4 L136 20 L128 36 Z" fill="#8fd4ff" stroke="{INK}" stroke-width="4"/>')
    scout = hero_bust("#3dbe5b", "#ffd9b3", "#f08a24", "fox")
    for index, (art, extra, inner, outer) in enumerate(
            [(sage, beard, "#d9ccff", "#7a68b0"), (scout, "", "#fff1b8", "#e0a20e")]):
        svg(f"tutorial_advisor_{index}", 256, 256,
            f'<circle cx="128" cy="132" r="122" fill="{INK}" opacity="0.35"/>'
            f'<circle cx="128" cy="128" r="120" fill="url(#a)" stroke="{INK}" stroke-width="8"/>'
            f'<circle cx="128" cy="128" r="108" fill="none" stroke="#f5c518" stroke-width="6"/>'
            f'<clipPath id="m"><circle cx="128" cy="128" r="104"/></clipPath>'
            f'<g clip-path="url(#m)"><g transform="translate(20 26) scale(0.84)">{art[art.index("<g"):]}{extra}</g></g>'
            f'<ellipse cx="84" cy="62" rx="34" ry="16" fill="#ffffff" opacity="0.3"/>',
            radial("a", inner, outer))
    # The speech bubble's tail, pointing down at the advisor who speaks (cream, as the panels).
    svg("tutorial_speech_tail", 64, 48,
        f'<path d="M4 0 L60 0 L30 44 Z" fill="#efdcc0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
        f'<rect x="0" y="0" width="64" height="6" fill="#efdcc0"/>')
    # The arrow that points down at what to press.
    svg("tutorial_arrow", 110, 140,
        f'<path d="M36 8 L74 8 L74 70 L102 70 L55 132 L8 70 L36 70 Z" fill="{INK}" opacity="0.35" transform="translate(0 6)"/>'
        f'<path d="M36 6 L74 6 L74 68 L102 68 L55 130 L8 68 L36 68 Z" fill="url(#t)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="M44 14 L52 14 L52 70 L44 70 Z" fill="#ffffff" opacity="0.45"/>',
        grad("t", "#ffe680", "#e0a20e"))


tutorial_sprites()

os.makedirs(OUT, exist_ok=True)
for old in os.listdir(OUT):
    if old.endswith(".svg") and old[:-4] not in files:
        os.remove(os.path.join(OUT, old))
for name, text in sorted(files.items()):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
print(f"{len(files)} sprites in {OUT}")
