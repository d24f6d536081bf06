"""People: the player's trainer, the stadium's enemy trainers and the traders. They share one
humanoid body plan (metres, 1.75 m tall, facing +Z) with per-person colours, hair and clothes."""

from body import Body
from common import r3
from view import TRAINER_CAMERA

HUMAN_SLOTS = ("skin", "hair", "shirt", "pants", "accent", "shoes", "eye", "white")


class HumanBody(Body):
    """A body plan whose colour slots are a person's instead of a monster's."""

    def add(self, name, parent, shape, position, scale, color, rotation=(0, 0, 0), offset=(0, 0, 0),
            ultimate=False):
        assert color in HUMAN_SLOTS, color
        part = {"name": name, "parent": parent, "shape": shape, "position": r3(position),
                "rotation": r3(rotation), "scale": r3(scale), "color": color}
        if any(abs(x) > 1e-9 for x in offset):
            part["offset"] = r3(offset)
        assert name not in self._by_name and (parent is None or parent in self._by_name), name
        self.parts.append(part)
        self._by_name[name] = part
        return name


def humanoid(style):
    """style: hair ("cap", "short", "long", "bun", "hat"), dress ("pants", "skirt", "robe"),
    extras (a set of "backpack", "cape", "sack", "beard", "scarf")."""
    b = HumanBody()
    hair, dress, extras = style["hair"], style["dress"], style.get("extras", ())
    b.add("Body", None, "box", (0, 1.12, 0), (0.46, 0.55, 0.26), "shirt")
    hips = b.add("Hips", "Body", "box", (0, -0.34, 0), (0.42, 0.18, 0.25), "pants")
    b.add("Head", "Body", "sphere", (0, 0.47, 0.0), (0.32, 0.34, 0.32), "skin")
    b.pair("Eye", "Head", "sphere", (0.065, 0.02, 0.145), (0.045, 0.055, 0.03), "eye")
    arms = b.pair("Arm", "Body", "capsule", (0.29, 0.21, 0), (0.11, 0.2, 0.11), "shirt", (0, 0, 6), (0, -0.2, 0))
    b.pair("Hand", None, "sphere", (0, -0.45, 0.0), (0.11, 0.12, 0.11), "skin", parents=arms)
    legs = b.pair("Leg", "Body", "capsule", (0.11, -0.42, 0), (0.14, 0.33, 0.14), "pants", offset=(0, -0.33, 0))
    b.pair("Shoe", None, "box", (0, -0.66, 0.04), (0.15, 0.08, 0.27), "shoes", parents=legs)
    if dress == "skirt":
        b.add("Skirt", hips, "cone", (0, -0.14, 0), (0.6, 0.42, 0.5), "pants")
    elif dress == "robe":
        b.add("Robe", hips, "cone", (0, -0.3, 0), (0.7, 0.72, 0.6), "accent")

    if hair == "cap":
        b.add("Hair", "Head", "sphere", (0, 0.03, -0.02), (0.34, 0.33, 0.34), "hair")
        cap = b.add("Cap", "Head", "sphere", (0, 0.09, 0), (0.35, 0.22, 0.35), "accent")
        b.add("Visor", cap, "box", (0, -0.02, 0.17), (0.26, 0.03, 0.16), "accent", (-8, 0, 0))
        b.add("CapBadge", cap, "sphere", (0, 0.04, 0.15), (0.08, 0.08, 0.03), "white")
    elif hair == "hat":
        b.add("Hair", "Head", "sphere", (0, 0.02, -0.03), (0.34, 0.32, 0.34), "hair")
        brim = b.add("HatBrim", "Head", "cylinder", (0, 0.12, 0), (0.56, 0.03, 0.56), "accent")
        b.add("HatTop", brim, "cone", (0, 0.16, 0), (0.3, 0.32, 0.3), "accent")
    else:
        b.add("Hair", "Head", "sphere", (0, 0.05, -0.02), (0.35, 0.32, 0.35), "hair")
        if hair == "long":
            b.add("HairBack", "Head", "box", (0, -0.12, -0.12), (0.32, 0.42, 0.1), "hair")
        elif hair == "bun":
            b.add("Bun", "Head", "sphere", (0, 0.14, -0.14), (0.14, 0.14, 0.14), "hair")
        elif hair == "short":
            b.add("Fringe", "Head", "box", (0, 0.1, 0.13), (0.28, 0.06, 0.06), "hair", (-20, 0, 0))
    if "backpack" in extras:
        pack = b.add("Backpack", "Body", "box", (0, 0.02, -0.2), (0.36, 0.42, 0.16), "accent")
        b.add("BackpackPocket", pack, "box", (0, -0.1, -0.09), (0.24, 0.14, 0.04), "white")
    if "cape" in extras:
        b.add("Cape", "Body", "box", (0, -0.12, -0.15), (0.5, 0.85, 0.03), "accent", (6, 0, 0))
    if "sack" in extras:
        b.add("Sack", "Body", "sphere", (0.05, 0.05, -0.3), (0.5, 0.6, 0.42), "white")
    if "beard" in extras:
        b.add("Beard", "Head", "cone", (0, -0.16, 0.1), (0.2, 0.2, 0.1), "hair", (180, 0, 0))
    if "scarf" in extras:
        b.add("Scarf", "Body", "cylinder", (0, 0.27, 0), (0.34, 0.08, 0.3), "accent")
    rig = {"body": "Body", "head": b.path("Head"), "legsLeft": [b.path("LegL")], "legsRight": [b.path("LegR")],
           "arms": [b.path("ArmL"), b.path("ArmR")], "throwArm": b.path("ArmR")}
    return b, rig


def _colors(skin, hair, shirt, pants, accent, shoes):
    return {"skin": skin, "hair": hair, "shirt": shirt, "pants": pants, "accent": accent, "shoes": shoes,
            "eye": "#1d1b26", "white": "#fafafa"}


def build_trainer():
    b, rig = humanoid({"hair": "cap", "dress": "pants", "extras": ("backpack",)})
    return {
        "name": "训练师",
        "colors": _colors("#f6d1b1", "#3b2a20", "#2f6fd6", "#2b3242", "#e53935", "#f5f5f5"),
        "rig": rig,
        # The held cube's up axis is its beam's direction: turned to point along the aim once the
        # arm is raised forward to aim (ModelAnimations' AimArmPitch, -90 degrees).
        "anchors": [{"name": "CaptureCubePos", "parent": "HandR", "position": [0.0, -0.06, 0.1],
                     "rotation": [180.0, 0.0, 0.0]}],
        "camera": dict(TRAINER_CAMERA),
        "throw": {"releaseEvent": "Launch", "releaseTime": 0.55, "length": 0.7},
        "parts": b.parts,
    }


# firstname, man, entrance pose, style, colours, rounds of species ids (one round per list).
ENEMY_TRAINERS = [
    ("阿杰", True, "Cap", {"hair": "cap", "dress": "pants", "extras": ("backpack",)},
     ("#f1c9a5", "#2b1d14", "#43a047", "#37474f", "#ff9800", "#ffffff"), [[0, 6], [4]]),
    ("小雪", False, "Shy", {"hair": "long", "dress": "skirt", "extras": ("scarf",)},
     ("#f8dcc8", "#d7e3f0", "#81d4fa", "#5c6bc0", "#ffffff", "#90a4ae"), [[15, 27], [9, 16], [28]]),
    ("大山", True, "Laugh", {"hair": "short", "dress": "pants", "extras": ("beard",)},
     ("#d9a77f", "#4e342e", "#8d6e63", "#4e342e", "#ffb300", "#3e2723"), [[18, 21], [19, 22], [20]]),
    ("夜莺", False, "Cool", {"hair": "bun", "dress": "skirt", "extras": ("cape",)},
     ("#f3d2bc", "#1b1b2f", "#4a148c", "#212121", "#e91e63", "#212121"), [[30, 62, 33], [31, 63], [32, 35]]),
    ("龙骑士阿鹏", True, "Cool", {"hair": "short", "dress": "pants", "extras": ("cape",)},
     ("#e8bd98", "#263238", "#1565c0", "#263238", "#ff5722", "#37474f"), [[39, 36, 51], [40, 37, 52], [41, 38]]),
    ("冠军凌霄", False, "Laugh", {"hair": "long", "dress": "pants", "extras": ("cape",)},
     ("#f6d5c0", "#fafafa", "#fafafa", "#ffd54a", "#d32f2f", "#fafafa"), [[11, 14, 17], [20, 23, 26], [41, 69]]),
]


def build_enemy_trainer(index):
    firstname, man, pose, style, colors, rounds = ENEMY_TRAINERS[index]
    b, rig = humanoid(style)
    return {
        "index": index,
        "firstname": firstname,
        "isMan": man,
        "startAnimation": pose,
        "colors": _colors(*colors),
        "rig": rig,
        "anchors": [{"name": "tHand", "parent": "HandR", "position": [0.0, -0.06, 0.1], "rotation": [0.0, 0.0, 0.0]},
                    {"name": "tMonstersTeam", "parent": None, "position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0]}],
        "cube": {"color": "#e53935", "size": 0.25},
        "rounds": [{"monstersTeam": list(team)} for team in rounds],
        "parts": b.parts,
    }


# name, offered species, greeting, capture-trade hint, style, colours.
TRADERS = [
    ("行商阿福", 4, "我这儿有只潮汐龟，想换你一只精灵！", "把一个普通捕捉舱交给我，我帮你改造成高级捕捉舱！",
     {"hair": "hat", "dress": "robe", "extras": ("sack",)},
     ("#e8bd98", "#5d4037", "#8d6e63", "#4e342e", "#a1887f", "#3e2723")),
    ("旅行商人米娅", 10, "雷光狐可是稀罕货，要不要换一换？", "高级捕捉舱更结实，只要一个普通捕捉舱就能换！",
     {"hair": "long", "dress": "robe", "extras": ("sack", "scarf")},
     ("#f6d5c0", "#ff8a65", "#fff3e0", "#6d4c41", "#26a69a", "#5d4037")),
    ("神秘商人", 43, "嘿嘿，彩翼蝶换你身边的一只精灵，如何？", "神秘的改造术，普通捕捉舱秒变高级捕捉舱！",
     {"hair": "hat", "dress": "robe", "extras": ("cape",)},
     ("#c9a78c", "#212121", "#311b92", "#1a1a2e", "#7e57c2", "#212121")),
    ("老船长", 28, "从深海带回来的银鳍鱼，跟你换一只！", "老船长的手艺，让你的捕捉舱更上一层楼！",
     {"hair": "short", "dress": "pants", "extras": ("beard", "sack")},
     ("#d9a77f", "#eceff1", "#1e88e5", "#263238", "#ffffff", "#263238")),
    ("沙漠驼商", 52, "岩钻蠕能钻穿任何岩石，快来换吧！", "交出一个普通捕捉舱，带走一个高级捕捉舱！",
     {"hair": "hat", "dress": "robe", "extras": ("sack", "scarf")},
     ("#c68e63", "#3e2723", "#ffcc80", "#8d6e63", "#ef6c00", "#5d4037")),
]


def build_trader(index):
    name, given, greeting, tips, style, colors = TRADERS[index]
    b, rig = humanoid(style)
    return {
        "index": index,
        "name": name,
        "givenMonster": given,
        "greeting": greeting,
        "tips": tips,
        "colors": _colors(*colors),
        "rig": rig,
        "fxSmokePuff": {"color": "#e0e0e0", "seconds": 3.0},
        "parts": b.parts,
    }
