"""Monster templates: the species record plus its body plan, rig hints, size, collider and
navigation agent; and the exhibition and display models built on them."""

import plans_air
import plans_land
import plans_soft
from body import Body
from common import r3, rng, shade

ARCHETYPES = {
    "biped": plans_land.biped, "quadruped": plans_land.quadruped, "bird": plans_air.bird,
    "floater": plans_air.floater, "insect": plans_air.insect, "serpent": plans_soft.serpent,
    "blob": plans_soft.blob,
}

# Uniform model scale by how far a species has grown.
SCALE = {0: 1.0, 1: 1.32, 2: 1.7, 3: 2.1}


def elaboration(s):
    """0 first form, 1 middle form, 2 final form (of two or three), 3 legendary."""
    if s["legendary"]:
        return 3
    if s["final"] and s["form"] > 0:
        return 2
    return s["form"]


def build_body(s):
    b = Body()
    e = elaboration(s)
    rig = ARCHETYPES[s["archetype"]](b, s, e, rng("body", s["id"]))
    return b, rig, e


def _rig(b, rig):
    def paths(names):
        return [b.path(n) for n in names if b.has(n)]

    wings = [p["name"] for p in b.parts if p["name"].startswith("Wing") and p["parent"] == "Body"]
    wings += [p["name"] for p in b.parts if p["name"].startswith("Wing") and p["parent"] == "Abdomen"]
    tail = [n for n in ("Tail", "TailFin") if b.has(n)]
    out = {
        "body": "Body",
        "head": b.path("Head") if b.has("Head") else "Body",
        "legsLeft": paths(rig["legsLeft"]),
        "legsRight": paths(rig["legsRight"]),
        "arms": paths(["ArmL", "ArmR"] if b.has("ArmL") else (["ScytheL", "ScytheR"] if b.has("ScytheL") else [])),
        "wings": paths(wings),
        "tail": paths(tail),
        "segments": paths(rig.get("segments", [])),
    }
    return out


def build_monster(s):
    """The content of Monsters/Monster<id>.json, and the body for the pictures."""
    b, rig, e = build_body(s)
    lo, hi = b.bounds()
    r = rng("scale", s["id"])
    level = e if not (s["chainLength"] == 2 and s["final"]) else 2
    scale = SCALE[level] * (0.92 if s["chainLength"] == 2 and s["final"] else 1.0) * r.uniform(0.96, 1.04)
    width = max(hi[0] - lo[0], hi[2] - lo[2])
    height = hi[1]
    footprint = width / 2 * scale
    stats = s["stats"]
    attack_range = stats["range"]
    agent = {
        "speed": stats["speed"],
        "angularSpeed": 360.0,
        "acceleration": 12.0,
        "stoppingDistance": r3(attack_range * (0.5 if attack_range <= 3 else 0.75)),
        "radius": r3(min(1.2, max(0.3, footprint * 0.6))),
        "height": r3(max(0.6, height * scale)),
    }
    collider = {"center": r3([0.0, height / 2, (lo[2] + hi[2]) / 2]),
                "radius": r3(max(0.15, width / 2 * 0.8)), "height": r3(max(height, width * 0.8))}
    colors = s["colors"]
    return b, {
        "id": s["id"],
        "element": s["element"],
        "theme": s["theme"],
        "archetype": s["archetype"],
        "variant": s["variant"],
        "legendary": s["legendary"],
        "evolutions": {"previousEvolution": s["previous"], "nextEvolution": s["next"]},
        "monsterCustomization": {
            "name": s["name"],
            "color": colors["primary"],
            "uiColor": shade(colors["accent"], 0.08, 0.1),
            "spriteMonster": "MonsterIcons/Monster%d" % s["id"],
            "spriteLock": "MonsterLockIcon/locket%d" % s["id"],
        },
        "stats": {"hp": stats["hp"], "damages": stats["damages"], "attackSpeed": stats["attackSpeed"],
                  "range": stats["range"]},
        "agent": agent,
        "scale": r3(scale),
        "collider": collider,
        "labelHeight": r3(hi[1] + 0.25),
        "colors": colors,
        "rig": _rig(b, rig),
        "parts": b.parts,
    }


# --- exhibition and display models -------------------------------------------------------------

# Height in display units of a species shown in a detail panel, by elaboration.
EXHIBITION_HEIGHT = {0: 1.0, 1: 1.12, 2: 1.25, 3: 1.35}


def build_exhibition(s, body, e):
    """ExhibitionMonsters/Monster<id>.json: the species model at a uniform display scale, with the
    tear and bandage a sad monster shows."""
    hi = body.bounds()[1]
    head = "Head" if body.has("Head") else "Body"
    frames = body.node_frames()
    origin = frames[head][0]
    top = body.top_of(head)
    head_h = top[1] - origin[1]
    half_w = 0.0
    for part, plo, phi in body.part_boxes(False):
        if part["name"] == head:
            half_w = (phi[0] - plo[0]) / 2
            front = phi[2] - origin[2]
    tear = [{"name": "Tear", "parent": head, "shape": "sphere",
             "position": r3([half_w * 0.45, -head_h * 0.15, front * 0.95]), "rotation": [0.0, 0.0, 0.0],
             "scale": r3([0.06, 0.09, 0.05]), "color": "#7cc8ff"},
            {"name": "TearDrop", "parent": head, "shape": "sphere",
             "position": r3([half_w * 0.5, -head_h * 0.5, front * 0.9]), "rotation": [0.0, 0.0, 0.0],
             "scale": r3([0.05, 0.07, 0.04]), "color": "#7cc8ff"}]
    bandage = [{"name": "Bandage", "parent": head, "shape": "box",
                "position": r3([-half_w * 0.45, head_h * 0.62, front * 0.55]), "rotation": [0.0, 0.0, 25.0],
                "scale": r3([half_w * 0.9, 0.07, 0.05]), "color": "#fff4e0"},
               {"name": "BandageCross", "parent": head, "shape": "box",
                "position": r3([-half_w * 0.45, head_h * 0.62, front * 0.55]), "rotation": [0.0, 0.0, -65.0],
                "scale": r3([half_w * 0.9, 0.07, 0.05]), "color": "#fff4e0"}]
    return {
        "monsterId": s["id"],
        "model": "Monsters/Monster%d" % s["id"],
        "scaleRatio": r3(EXHIBITION_HEIGHT[e] / max(0.3, hi[1])),
        "tear": tear,
        "bandage": bandage,
    }


def build_display(index, s, body):
    """DisplayMonsters/DisplayMonster<n>.json: a rig that renders one species into a 512 x 512
    picture for the store. The camera frames the model from the front, slightly above."""
    height = body.bounds()[1][1]
    return {
        "index": index,
        "monsterId": s["id"],
        "model": "Monsters/Monster%d" % s["id"],
        "modelScale": r3(1.0 / max(0.3, height)),
        "camera": {"position": r3([0.0, 0.62, 2.6]), "lookAt": r3([0.0, 0.5, 0.0]), "fieldOfView": 34.0,
                   "nearClip": 0.1, "farClip": 20.0, "background": "#00000000"},
        "light": {"rotation": [40.0, -30.0, 0.0], "color": "#ffffff", "intensity": 1.1, "ambient": "#8a8fa8"},
        "renderTexture": {"width": 512, "height": 512, "depthBits": 16},
    }
