"""The twelve ordinary level maps.

The trainer stands at the origin facing +Z. Steps follow one another along +Z. The wild monsters of
a step stand ahead of its landing point, facing the trainer, spread across the trainer's view
(view.py) and clear above its head, so that the player sees the whole step on arrival. On the
first map, played at level 1 where nobody walks, they stand 9.5 to 10.5 m ahead: a cube aimed at
one lands a metre or two short, within the reach of the monster it releases. From the second map
on they walk at the trainer: each stands far enough that, walking straight at it, it needs
MIN_SECONDS_TO_REACH to come within the range of its fatal hit; time enough to throw a cube.
Difficulty grows gently with the map index: more steps, more monsters per step standing a little
farther (the view widens with the distance), stronger first forms.
"""

import math

import props
import view
from common import dist_xz, r3, rng, yaw_towards

NAVIGATION = {"agentRadius": 0.5, "agentHeight": 2.0, "agentMaxClimb": 0.4, "agentMaxSlope": 45.0,
              "cellSize": 0.3, "cellHeight": 0.2, "minRegionArea": 2.0}

GROUND_HALF_WIDTH = 20.0
STEP_SPACING = 11.0
FIRST_MAP_ENEMY_DISTANCE = (9.5, 10.5)
RANGE_LOSE = 7.5            # a wild monster nearer than this to the trainer can end the level with one hit
# From the step's start, walking straight at the trainer at its speed: a player who takes three
# seconds to pick a cube and throw it has an ally out before the first monster comes within reach.
MIN_SECONDS_TO_REACH = 5.5
BAND_DEPTH = 4.0            # metres from the nearest to the farthest a monster may stand
PAD_CLEARANCE = 3.0         # metres kept between a monster and any landing pad

# name, theme key, ground, sky (top, horizon, bottom), species ids, obstacle kinds, decorations.
THEMES = [
    ("翠绿草原", "grassland", "#7cc05a", ("#4fa8e8", "#bfe6ff", "#e8f6ff"), [6, 24, 12, 0, 3],
     [("tree", {}), ("rock", {})], [("flower", "#ff80ab"), ("grass", "#5a9e3c"), ("flower", "#fff176")]),
    ("溪谷小径", "creek", "#8fc76a", ("#5cb3f0", "#cdeeff", "#f0faff"), [3, 56, 6, 12],
     [("tree", {"leaf": "#66bb6a"}), ("rock", {"color": "#90a4ae"})], [("reed", "#7cb342"), ("pebbles", "#b0bec5")]),
    ("火山脚下", "volcano", "#6d5046", ("#d8673e", "#f6b183", "#ffe0c2"), [0, 54, 24],
     [("rock", {"color": "#4e342e"}), ("pillar", {"color": "#5d4037"})], [("ember", "#ff7043"), ("pebbles", "#3e2723")]),
    ("雷鸣平原", "thunder", "#a5b35a", ("#5c6bc0", "#b3bce8", "#e8eaf6"), [9, 60, 12, 54],
     [("rock", {"color": "#8d8f9a"}), ("deadTree", {})], [("grass", "#8d9a3c"), ("pebbles", "#9e9e9e")]),
    ("冰雪原野", "snowfield", "#e6f2f8", ("#7fb8e6", "#d6ecfb", "#ffffff"), [15, 27, 56],
     [("pine", {"snow": "#ffffff"}), ("iceBlock", {})], [("drift", "#ffffff"), ("pebbles", "#b0bec5")]),
    ("迷雾沼泽", "swamp", "#5f7a4a", ("#6f8f7a", "#b7c9b5", "#dfe8dc"), [48, 42, 24, 56],
     [("deadTree", {"color": "#4e3b30"}), ("mushroom", {"cap": "#9575cd"})], [("reed", "#6b8e23"), ("mushroom", "#ba68c8")]),
    ("夜影森林", "nightforest", "#3f5a48", ("#1a1f3d", "#3c4a7a", "#6b7bb0"), [30, 62, 33, 42],
     [("pine", {"leaf": "#1b4332"}), ("mushroom", {"cap": "#4dd0e1"})], [("mushroom", "#80deea"), ("grass", "#2d6a4f")]),
    ("碎石峡谷", "canyon", "#c49a6c", ("#e39b5b", "#f7d1a6", "#fff1de"), [18, 21, 9],
     [("pillar", {"color": "#b07a4f"}), ("rock", {"color": "#a1887f"}), ("cactus", {})], [("pebbles", "#8d6e63")]),
    ("月光湖畔", "moonlake", "#6fa08a", ("#283a6e", "#6f86c0", "#b9c8ef"), [64, 72, 27, 45],
     [("tree", {"leaf": "#4e8a6e"}), ("rock", {"color": "#8e99b0"})], [("reed", "#5d8a6a"), ("flower", "#e1bee7")]),
    ("钢铁荒原", "ironland", "#8a8478", ("#8d99a6", "#c9d1d9", "#eef1f4"), [36, 66, 51, 18],
     [("scrap", {}), ("pillar", {"color": "#6e6a62"})], [("pebbles", "#6d6d6d"), ("ember", "#ffb300")]),
    ("极光冰川", "glacier", "#d3ecf7", ("#1d3b6e", "#4fc3a1", "#b5f0e0"), [74, 45, 58],
     [("crystal", {}), ("iceBlock", {"color": "#81d4fa"})], [("drift", "#f0fbff"), ("pebbles", "#90caf9")]),
    ("龙脊山巅", "dragonridge", "#8b8f6a", ("#6a4c93", "#d48fb0", "#ffd9c7"), [39, 36, 58, 51, 62],
     [("pillar", {"color": "#7b6f63"}), ("crystal", {"color": "#ffab91"}), ("pine", {"leaf": "#33691e"})],
     [("grass", "#7c8a45"), ("ember", "#ff8a65")]),
]

STEP_COUNTS = [[1, 1], [1, 2], [1, 2, 2], [2, 2, 2], [2, 2, 3], [2, 3, 3], [2, 2, 3, 3], [2, 3, 3, 3],
               [3, 3, 3, 3], [3, 3, 3, 4], [3, 3, 4, 4], [3, 4, 4, 4]]


def sky_and_light(sky, night=False):
    top, horizon, bottom = sky
    return ({"top": top, "horizon": horizon, "bottom": bottom},
            {"sunRotation": [50.0, -35.0, 0.0], "sunColor": "#c8d4ff" if night else "#fff6e0",
             "sunIntensity": 0.7 if night else 1.05, "ambient": "#4a5272" if night else "#9aa3b5"})


def enemy_near(index, count):
    """The nearest a step's monsters stand ahead of the landing point, in metres: a little farther
    on later maps and for more monsters, where the view is wide enough to hold them apart."""
    return 13.0 + 0.3 * index + 0.5 * (count - 1)


def _enemy_positions(r, index, landing, speeds, taken, pads):
    """A position for each monster of the step (given by its walking speed), each preferably in its
    own slice of the view's width, inside the view, at least 2.4 m from every other monster and clear of
    the landing pads."""
    count = len(speeds)
    out = []
    for i, speed in enumerate(speeds):
        if index == 0:
            near, far = FIRST_MAP_ENEMY_DISTANCE
        else:
            near = max(enemy_near(index, count), RANGE_LOSE + MIN_SECONDS_TO_REACH * speed + 0.3)
            far = near + BAND_DEPTH
        for attempt in range(120):
            ahead = r.uniform(near, far)
            lo, hi = view.clear_span(landing, ahead)
            # Its own slice first; anywhere in the view when a pad or a neighbour fills the slice.
            width = (hi - lo) / count
            x = lo + width * (i + r.uniform(0.2, 0.8)) if attempt < 40 else r.uniform(lo, hi)
            p = [x, 0.0, landing[2] + ahead]
            if (abs(p[0]) < GROUND_HALF_WIDTH - 3 and view.in_clear_view(landing, p)
                    and dist_xz(p, landing) >= near
                    and all(dist_xz(p, q) > 2.4 for q in out + taken)
                    and all(dist_xz(p, q) > PAD_CLEARANCE for q in pads)):
                out.append(p)
                break
        else:
            raise RuntimeError("no room for an enemy near %r" % (landing,))
    return out


def _pick_species(r, pool, count, boss, strength):
    """The step's monsters: a random draw from the pool, led by the pool's strongest on a boss step."""
    ranked = sorted(pool, key=lambda sid: -strength[sid])
    picks = [ranked[0]] if boss else []
    while len(picks) < count:
        picks.append(r.choice(pool))
    return picks


def _segment_distance(p, a, b):
    ax, az, bx, bz = a[0], a[2], b[0], b[2]
    dx, dz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((p[0] - ax) * dx + (p[2] - az) * dz) / (dx * dx + dz * dz or 1.0)))
    return math.hypot(p[0] - (ax + t * dx), p[2] - (az + t * dz))


def scatter_props(r, ground, kinds, count, keep_clear, lanes, decor_kinds, decor_count, edge_bias=0.55):
    """Obstacles kept off the landing points, the monsters and the throwing lanes, and
    decorations anywhere but on the landing pads."""
    (x0, z0), (x1, z1) = ground
    obstacles = []
    attempts = 0
    while len(obstacles) < count and attempts < 4000:
        attempts += 1
        kind, kwargs = kinds[len(obstacles) % len(kinds)]
        size = r.uniform(0.85, 1.25)
        parts, radius, centre, csize = props.OBSTACLES[kind](r, size=size, **kwargs)
        if r.random() < edge_bias:
            x = r.choice((-1, 1)) * r.uniform(GROUND_HALF_WIDTH - 5.5, GROUND_HALF_WIDTH - radius - 0.8)
        else:
            x = r.uniform(x0 + radius + 1, x1 - radius - 1)
        z = r.uniform(z0 + radius + 1, z1 - radius - 1)
        p = [x, 0.0, z]
        if any(dist_xz(p, q) < radius + clear for q, clear in keep_clear):
            continue
        if any(_segment_distance(p, a, b) < radius + 1.6 for a, b in lanes):
            continue
        if any(dist_xz(p, o["position"]) < radius + o["radius"] + 1.0 for o in obstacles):
            continue
        obstacles.append({"kind": kind, "position": r3(p), "rotation": [0.0, r3(r.uniform(0, 360)), 0.0],
                          "radius": r3(radius), "collider": {"center": r3(centre), "size": r3(csize)}, "parts": parts})
    decorations = []
    pads = [q for q, clear in keep_clear if clear >= 3.0]
    while len(decorations) < decor_count and decor_kinds:
        kind, color = decor_kinds[len(decorations) % len(decor_kinds)]
        p = [r.uniform(x0 + 1, x1 - 1), 0.0, r.uniform(z0 + 1, z1 - 1)]
        if any(dist_xz(p, q) < 1.8 for q in pads) or any(dist_xz(p, o["position"]) < o["radius"] + 0.5 for o in obstacles):
            continue
        decorations.append({"kind": kind, "position": r3(p), "rotation": [0.0, r3(r.uniform(0, 360)), 0.0],
                            "parts": props.DECORATIONS[kind](r, color)})
    return obstacles, decorations


def landing_decorations(points):
    return [{"kind": "landingPad", "position": r3(p), "rotation": [0.0, 0.0, 0.0], "parts": props.landing_pad()}
            for p in points]


def ground_box(x0, z0, x1, z1, color):
    return {"center": r3([(x0 + x1) / 2, -0.25, (z0 + z1) / 2]), "size": r3([x1 - x0, 0.5, z1 - z0]),
            "color": color}


def wild_strength(level_map, strength):
    """The sum of hp x damage of a map's wild monsters."""
    return sum(strength[e["monsterId"]] for step in level_map["steps"] for e in step["enemies"])


def build_level_map(index, strength, speed, weaker_than=0.0):
    """The map of the given index; its wild monsters together stronger than `weaker_than` (the map
    before), so that difficulty grows."""
    name, theme, ground_color, sky, pool, kinds, decor = THEMES[index]
    r = rng("map", index)
    counts = STEP_COUNTS[index]
    # Who stands on each step is drawn first, so that moving the monsters does not change who they are.
    for _attempt in range(50):
        step_species = [_pick_species(r, pool, count, boss=k == len(counts) - 1 and index >= 2, strength=strength)
                        for k, count in enumerate(counts)]
        if sum(strength[sid] for species in step_species for sid in species) > weaker_than:
            break
    else:
        raise RuntimeError("Map%d: no draw stronger than the map before" % index)
    landings = [[0.0, 0.0, 0.0]] + [[r3(r.uniform(-3.5, 3.5)), 0.0, STEP_SPACING * k] for k in range(1, len(counts))]
    taken, steps, lanes = [], [], []
    for landing, species in zip(landings, step_species):
        positions = _enemy_positions(r, index, landing, [speed[sid] for sid in species], taken, landings)
        taken += positions
        enemies = [{"monsterId": sid, "position": r3(p), "rotation": [0.0, r3(yaw_towards(p, landing)), 0.0]}
                   for sid, p in zip(species, positions)]
        # Obstacles keep off the throws, and off the sight line from behind the trainer.
        lanes += [(landing, p) for p in positions]
        lanes.append(([landing[0], 0.0, landing[2] - 7.0], landing))
        steps.append({"landingPoint": {"position": r3(landing), "rotation": [0.0, 0.0, 0.0]},
                      "jumpPower": 5.0, "jumpDuration": 2.0, "enemies": enemies})
    lanes += list(zip(landings, landings[1:]))
    z1 = max(p[2] for p in taken) + 6.0
    x0, z0, x1 = -GROUND_HALF_WIDTH, -6.0, GROUND_HALF_WIDTH
    keep = [(p, 3.5) for p in landings] + [(p, 2.2) for p in taken]
    obstacles, decorations = scatter_props(r, ((x0, z0), (x1, z1)), kinds, 12 + index, keep, lanes, decor,
                                           26 + 2 * index)
    sky_colors, light = sky_and_light(sky, night=theme in ("nightforest", "moonlake"))
    return {
        "kind": "level",
        "index": index,
        "name": name,
        "theme": theme,
        "ground": ground_box(x0, z0, x1, z1, ground_color),
        "sky": sky_colors,
        "lighting": light,
        "navigation": dict(NAVIGATION),
        "obstacles": obstacles,
        "decorations": landing_decorations(landings) + decorations,
        "steps": steps,
    }
