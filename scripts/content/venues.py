"""The venues beside the level maps: the stadium, the two trade maps, the two safari maps and the
home land."""

import math

import props
from common import r3, rng, rot_y
from maps import NAVIGATION, ground_box, landing_decorations, scatter_props, sky_and_light

ORIGIN_STEP = {"landingPoint": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0]},
               "jumpPower": 5.0, "jumpDuration": 2.0, "enemies": []}


def _anchor(position, yaw):
    return {"position": r3(position), "rotation": [0.0, r3(yaw), 0.0]}


def _prop(kind, parts, position, yaw, centre, size):
    return {"kind": kind, "position": r3(position), "rotation": [0.0, r3(yaw), 0.0], "radius": 0.0,
            "collider": {"center": r3(centre), "size": r3(size)}, "parts": parts}


def _decor(kind, parts, position, yaw=0.0):
    return {"kind": kind, "position": r3(position), "rotation": [0.0, r3(yaw), 0.0], "parts": parts}


def _flat(shape, position, scale, color, rotation=(0, 0, 0)):
    return {"shape": shape, "position": r3(position), "rotation": r3(rotation), "scale": r3(scale), "color": color}


# --- stadium -----------------------------------------------------------------------------------

STADIUM_TRAINER = ([0.0, 0.0, 24.0], 180.0)


def stadium_throw_points(count):
    """Where a trainer's round lands: trainer position + forward x 10 + right x 5 x s_i, with
    s = 0, -1, 1, -2, 2, ... (the stadium's throwing rule)."""
    pos, yaw = STADIUM_TRAINER
    forward, right = rot_y([0, 0, 1], yaw), rot_y([1, 0, 0], yaw)
    s, out = 0, []
    for i in range(count):
        if i > 0:
            s = s + i if i % 2 == 0 else s - i
        out.append([pos[k] + forward[k] * 10 + right[k] * 5 * s for k in range(3)])
    return out


def build_stadium():
    r = rng("stadium")
    crowd = ["#ef5350", "#42a5f5", "#ffca28", "#66bb6a", "#ab47bc", "#ff7043"]
    obstacles = []
    for x, yaw in ((-16.5, 0.0), (16.5, 180.0)):
        parts, _, centre, size = props.bleachers(r, 30.0, crowd=crowd)
        obstacles.append(_prop("bleachers", parts, [x, 0, 14], yaw, centre, size))
    parts, _, centre, size = props.bleachers(r, 26.0, crowd=crowd)
    obstacles.append(_prop("bleachers", parts, [0, 0, 33.5], 90.0, centre, size))
    floor = [_flat("cylinder", (0, 0.01, 14), (14.0, 0.02, 14.0), "#f5f5f5"),
             _flat("cylinder", (0, 0.02, 14), (13.2, 0.02, 13.2), "#c9a96e"),
             _flat("box", (0, 0.015, 14), (36.0, 0.02, 0.3), "#f5f5f5"),
             _flat("cylinder", (0, 0.03, 14), (2.0, 0.02, 2.0), "#e53935")]
    flags = []
    for x in (-14, -7, 7, 14):
        flags.append(_decor("flag", [_flat("cylinder", (0, 2.5, 0), (0.12, 5.0, 0.12), "#eceff1"),
                                     _flat("box", (0.5, 4.5, 0), (1.0, 0.6, 0.04), crowd[(x // 7) % len(crowd)])],
                            [x, 0, 31.5]))
    sky, light = sky_and_light(("#3d7bd9", "#a9d2ff", "#e8f3ff"))
    return {
        "kind": "stadium",
        "name": "精灵竞技场",
        "ground": ground_box(-20, -8, 20, 36, "#d7c29a"),
        "sky": sky, "lighting": light,
        "navigation": dict(NAVIGATION),
        "obstacles": obstacles,
        "decorations": landing_decorations([[0, 0, 0]]) + [_decor("arena", floor, [0, 0, 0])] + flags,
        "tTrainer": _anchor(*STADIUM_TRAINER),
        "cinematic": {
            "trainercam": {"position": [0.0, 2.4, 18.0], "lookAt": [0.0, 1.5, 24.0], "fieldOfView": 40.0},
            "transitionCam": {"position": [0.0, 5.0, -6.0], "lookAt": [0.0, 1.0, 12.0], "fieldOfView": 50.0},
        },
        "steps": [dict(ORIGIN_STEP)],
    }


# --- trade maps --------------------------------------------------------------------------------

def _market(r, with_stalls=True):
    obstacles, decorations = [], []
    if with_stalls:
        for i, (x, z) in enumerate(((-10, 6), (10, 6), (-10, 14), (10, 14))):
            color = ["#e57373", "#64b5f6", "#ffd54f", "#81c784"][i]
            parts = [_flat("box", (0, 0.5, 0), (3.0, 1.0, 2.0), "#8d6e63"),
                     _flat("cylinder", (-1.4, 1.5, -0.9), (0.1, 3.0, 0.1), "#5d4037"),
                     _flat("cylinder", (1.4, 1.5, -0.9), (0.1, 3.0, 0.1), "#5d4037"),
                     _flat("box", (0, 3.0, -0.2), (3.4, 0.1, 2.4), color, (12, 0, 0)),
                     _flat("sphere", (-0.6, 1.15, 0.2), (0.5, 0.4, 0.5), "#ffb74d"),
                     _flat("sphere", (0.6, 1.15, 0.1), (0.5, 0.4, 0.5), "#aed581")]
            obstacles.append(_prop("stall", parts, [x, 0, z], 90.0 if x < 0 else -90.0, (0, 0.5, 0), (3.0, 1.0, 2.0)))
    for x, z in ((-5, 14), (5, 14), (-6, 3), (6, 3)):
        decorations.append(_decor("lantern", [_flat("cylinder", (0, 1.2, 0), (0.1, 2.4, 0.1), "#455a64"),
                                              _flat("sphere", (0, 2.5, 0), (0.5, 0.6, 0.5), "#ff8a65")], [x, 0, z]))
    return obstacles, decorations


def build_trade():
    r = rng("trade")
    obstacles, decorations = _market(r)
    decorations.append(_decor("rug", [_flat("box", (0, 0.01, 0), (6.0, 0.02, 3.0), "#b71c1c"),
                                      _flat("box", (0, 0.02, 0), (5.4, 0.02, 2.4), "#ffca28")], [0, 0, 8]))
    sky, light = sky_and_light(("#5aa9e6", "#c4e4fb", "#f3faff"))
    return {
        "kind": "trade",
        "name": "精灵交易集市",
        "ground": ground_box(-14, -8, 14, 22, "#c8b68e"),
        "sky": sky, "lighting": light,
        "navigation": dict(NAVIGATION),
        "obstacles": obstacles,
        "decorations": landing_decorations([[0, 0, 0]]) + decorations,
        # The offered monster and the player's stand on either side of the trader, within the view.
        "tTrader": _anchor([0, 0, 9], 180),
        "tMonster": _anchor([-1.6, 0, 8.0], 180),
        "tGivenMonster": _anchor([2.4, 0, 8.0], 180),
        "NameColor": "#FF9A00",
        "steps": [dict(ORIGIN_STEP)],
    }


def build_capture_trade():
    r = rng("captureTrade")
    obstacles, decorations = _market(r, with_stalls=False)
    pedestal = [_flat("cylinder", (0, 0.5, 0), (2.0, 1.0, 2.0), "#90a4ae"),
                _flat("box", (0, 1.5, 0), (1.0, 1.0, 1.0), "#7c4dff", (0, 45, 0)),
                _flat("box", (0, 1.5, 0), (1.04, 0.5, 1.04), "#ffd54a", (0, 45, 0))]
    obstacles.append(_prop("pedestal", pedestal, [0, 0, 13], 0, (0, 0.5, 0), (2.0, 1.0, 2.0)))
    sky, light = sky_and_light(("#7e57c2", "#d1c4e9", "#f3efff"))
    return {
        "kind": "captureTrade",
        "name": "捕捉舱工坊",
        "ground": ground_box(-14, -8, 14, 22, "#b8c2cc"),
        "sky": sky, "lighting": light,
        "navigation": dict(NAVIGATION),
        "obstacles": obstacles,
        "decorations": landing_decorations([[0, 0, 0]]) + decorations,
        "tTrader": _anchor([0, 0, 9], 180),
        "spCapture": "Icons/GeneralCapture",
        "spSuperCapture": "Icons/AdvancedCapture",
        "steps": [dict(ORIGIN_STEP)],
    }


# --- safari maps -------------------------------------------------------------------------------

SAFARI_TIME = 20.0


def _roam_points(r, obstacles, area, count):
    (x0, z0), (x1, z1) = area
    points = []
    while len(points) < count:
        p = [r.uniform(x0, x1), 0.0, r.uniform(z0, z1)]
        if any(math.hypot(p[0] - o["position"][0], p[2] - o["position"][2]) < o["radius"] + 2.0 for o in obstacles):
            continue
        if any(math.hypot(p[0] - q[0], p[2] - q[2]) < 3.0 for q in points):
            continue
        points.append(r3(p))
    return points


def build_safari(key):
    city = key == "CityPark"
    r = rng("safari", key)
    ground = ((-20, -8), (20, 38))
    keep = [([0, 0, 0], 4.0)]
    if city:
        fountain_parts, fr, fc, fs = props.fountain(r)
        fixed = [{"kind": "fountain", "position": [0.0, 0.0, 20.0], "rotation": [0.0, 0.0, 0.0], "radius": fr,
                  "collider": {"center": r3(fc), "size": r3(fs)}, "parts": fountain_parts}]
        kinds = [("bench", {}), ("tree", {"leaf": "#66bb6a"}), ("lamp", {})]
        decor = [("flower", "#f48fb1"), ("flower", "#ffcc80"), ("grass", "#689f38")]
        keep.append(([0, 0, 20], 4.5))
    else:
        fixed = []
        kinds = [("tree", {}), ("rock", {}), ("tree", {"leaf": "#8bc34a"})]
        decor = [("grass", "#5a9e3c"), ("flower", "#fff176"), ("mushroom", "#ef5350")]
    obstacles, decorations = scatter_props(r, ground, kinds, 14, keep, [([0, 0, 0], [0, 0, 14])], decor, 34,
                                           edge_bias=0.6)
    obstacles = fixed + obstacles
    if city:
        paths = [_flat("box", (0, 0.01, 15), (3.0, 0.02, 46.0), "#bdbdbd"),
                 _flat("box", (0, 0.01, 20), (40.0, 0.02, 3.0), "#bdbdbd")]
        decorations.insert(0, _decor("paths", paths, [0, 0, 0]))
    roam = _roam_points(r, obstacles, ((-15, 5), (15, 34)), 16)
    sky, light = sky_and_light(("#48a1e8", "#bfe3ff", "#f0f9ff"))
    return {
        "kind": "safari",
        "key": key,
        "name": "城市公园" if city else "森林狩猎场",
        "mapName": "城市公园" if city else "森林狩猎场",
        "durationSeconds": SAFARI_TIME,
        "spawnCount": 10,
        "levelUnlock": 8 if city else 2,
        "unlockedBy": "UnlimitedCityPark" if city else "UnlimitedSafari",
        "videoPlacement": "home_rnpt",
        "monsterPool": [56, 62, 64, 12, 9, 60, 15, 54] if city else [6, 24, 12, 3, 42, 60, 9, 27],
        "roamPoints": roam,
        "ground": ground_box(ground[0][0], ground[0][1], ground[1][0], ground[1][1], "#9ccc65" if city else "#7cb342"),
        "sky": sky, "lighting": light,
        "navigation": dict(NAVIGATION),
        "obstacles": obstacles,
        "decorations": landing_decorations([[0, 0, 0]]) + decorations,
        "steps": [dict(ORIGIN_STEP)],
    }


# --- home land ---------------------------------------------------------------------------------

# A portrait screen is narrow: from the rest view all three buildings are in sight, the valley's
# edges only at the turn limits.
HOME_CAMERA = {"pivot": [0.0, 0.0, 0.0], "distance": 50.0, "height": 32.0, "lookAtHeight": 4.0,
               "fieldOfView": 52.0}
HOME_BUILDING_DISTANCE = 20.0  # metres from the pivot
HOME_BUILDING_SPREAD = 30.0    # degrees between the middle building and each side one
HOME_CAMERA_LIMITS = {"camMinAngleY": 202.0, "camMaxAngleY": 262.0, "camOriAngleY": 232.0,
                      "camAutoMoveSpeed": 3.0, "camManualMoveSpeed": 5.0}


def _building(kind):
    if kind == "Food":
        parts = [_flat("box", (0, 3.5, 0), (10, 7, 8), "#c0694e"), _flat("box", (0, 7.6, 0), (11, 1.2, 9), "#6d9f4b"),
                 _flat("cone", (0, 9.6, 0), (8, 3.2, 7), "#7cb342"), _flat("box", (0, 2.2, 4.05), (3, 4.4, 0.1), "#5d4037"),
                 _flat("box", (-6.2, 0.8, 2.5), (1.6, 1.6, 1.6), "#a1887f"), _flat("sphere", (-6.2, 1.9, 2.5), (1.4, 0.6, 1.4), "#8bc34a")]
        return parts, (0, 5, 0), (12, 10, 10), 12.0
    if kind == "Fruit":
        parts = [_flat("cylinder", (0, 4, 0), (1.8, 8, 1.8), "#8d6e63"), _flat("sphere", (0, 10, 0), (9, 7, 9), "#43a047"),
                 _flat("sphere", (3, 8.5, 2), (5, 4, 5), "#66bb6a"), _flat("sphere", (-2.5, 9, -2), (5, 4, 5), "#388e3c")]
        for i, (x, y, z) in enumerate(((2.5, 9, 3.8), (-3, 8, 2.5), (0.5, 12.5, 3), (3.8, 11, -1), (-4, 11, 0.5))):
            parts.append(_flat("sphere", (x, y, z), (1.0, 1.0, 1.0), "#c2185b"))
        parts.append(_flat("box", (0, 0.6, 5), (8, 1.2, 0.3), "#a1887f"))
        return parts, (0, 6, 0), (10, 12, 10), 14.0
    parts = [_flat("cylinder", (0, 0.5, 0), (10, 1.0, 10), "#9e9e9e"), _flat("cylinder", (0, 1.02, 0), (8.6, 0.06, 8.6), "#4fc3f7"),
             _flat("cone", (0, 2.4, 0), (2.0, 3.0, 2.0), "#b3e5fc"), _flat("sphere", (0, 4.2, 0), (1.2, 1.2, 1.2), "#e1f5fe"),
             _flat("sphere", (4.5, 1.2, 3), (2.2, 1.6, 2.2), "#8d8f9a"), _flat("sphere", (-4.6, 1.1, -2.6), (2.0, 1.4, 2.0), "#7d808a")]
    return parts, (0, 1.5, 0), (10.5, 3.0, 10.5), 6.0


def build_home_land():
    r = rng("homeLand")
    view = HOME_CAMERA_LIMITS["camOriAngleY"]
    producers = []
    spread = HOME_BUILDING_SPREAD
    for index, (kind, offset) in enumerate((("Food", -spread), ("Fruit", 0.0), ("Spring", spread))):
        yaw = view + offset
        direction = rot_y([0, 0, 1], yaw)
        position = [direction[0] * HOME_BUILDING_DISTANCE, 0.0, direction[2] * HOME_BUILDING_DISTANCE]
        parts, centre, size, label = _building(kind)
        producers.append({
            "Index": index,
            "workingType": kind,
            "position": r3(position),
            "rotation": [0.0, r3((yaw + 180.0) % 360.0), 0.0],
            "parts": parts,
            "collider": {"center": r3(centre), "size": r3(size), "tag": "Producer"},
            "radius": r3(max(size[0], size[2]) / 2),
            "lockColor": "#6b6f7a",
            "label": {"position": [0.0, r3(label), 0.0]},
            "bubbleRect": {"position": [0.0, r3(label - 2.5), 0.0], "width": 6.0, "height": 3.0},
        })
    hills = []
    for i in range(14):
        a = math.radians(i * 360.0 / 14 + r.uniform(-6, 6))
        d = r.uniform(36, 39)
        s = r.uniform(10, 16)
        hills.append({"kind": "hill", "position": r3([math.sin(a) * d, 0.0, math.cos(a) * d]), "rotation": [0.0, 0.0, 0.0],
                      "radius": r3(s * 0.5), "collider": {"center": [0.0, r3(s * 0.2), 0.0], "size": r3([s, s * 0.4, s])},
                      "parts": [_flat("sphere", (0, 0, 0), (s, s * 0.8, s), "#6aa84f")]})
    born = []
    blockers = [(p["position"], p["radius"] + 5.0) for p in producers]
    while len(born) < 24:
        a, d = math.radians(r.uniform(0, 360)), r.uniform(3, 26)
        p = [math.sin(a) * d, 0.0, math.cos(a) * d]
        if any(math.hypot(p[0] - q[0], p[2] - q[2]) < clear for q, clear in blockers):
            continue
        if any(math.hypot(p[0] - q[0], p[2] - q[2]) < 4.0 for q in born):
            continue
        born.append(r3(p))
    decorations = []
    for i in range(40):
        a, d = math.radians(r.uniform(0, 360)), r.uniform(6, 36)
        kind = ("flower", "grass", "pebbles")[i % 3]
        color = ("#ff8a80", "#558b2f", "#a1887f")[i % 3]
        parts = [dict(p, scale=r3([v * 3 for v in p["scale"]]), position=r3([v * 3 for v in p["position"]]))
                 for p in props.DECORATIONS[kind](r, color)]
        decorations.append(_decor(kind, parts, [math.sin(a) * d, 0.0, math.cos(a) * d]))
    sky, light = sky_and_light(("#4aa3e0", "#c6e8ff", "#f4fbff"))
    nav = dict(NAVIGATION, agentRadius=1.2, agentHeight=4.0, agentMaxClimb=0.8, cellSize=0.5, cellHeight=0.25)
    return {
        "kind": "homeLand",
        "name": "精灵家园",
        "ground": ground_box(-48, -48, 48, 48, "#86c16a"),
        "sky": sky, "lighting": light,
        "navigation": nav,
        "virtualCamera": dict(HOME_CAMERA),
        **HOME_CAMERA_LIMITS,
        "spwanMonsterCount": 20,
        "producers": producers,
        "bornPoint": born,
        "obstacles": hills,
        "decorations": decorations,
    }
