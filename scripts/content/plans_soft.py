"""Legless archetypes: serpents (snake, worm, vine, sea dragon) and blobs (snowman, slime, water
drop). `e` as in plans_land."""

from plans_common import Shape, crown, eyes, spikes


# --- serpents ----------------------------------------------------------------------------------

def serpent(b, s, e, r):
    v = s["variant"]
    sh = Shape(r)
    count = {0: 3, 1: 4, 2: 5, 3: 5}[e] + (1 if v == "vine" else 0)
    d0 = 0.36 * sh.j() * (1.0 + 0.08 * e)
    b.add("Body", None, "sphere", (0, d0 / 2, 0.15), (d0, d0, d0 * 1.1), "primary")
    hw = d0 * 0.95
    b.add("Head", "Body", "sphere", (0, d0 * 0.62, d0 * 0.5), (hw, hw * 0.8, hw * 1.15), "primary")
    worm = v == "worm"
    eyes(b, "Head", (0, hw * 0.18, hw * 0.38), hw * 0.26, hw * (0.18 if worm else 0.26), pupils=not worm,
         color="accent" if worm else "white")

    # The segments trail behind, each a child of the one before, swaying left and right, every one
    # resting on the ground.
    absolute = {"Body": (0.0, d0 / 2, 0.15)}
    parent, previous, sway = "Body", d0, d0 * 0.12
    segments = []
    for i in range(count):
        d = d0 * (0.92 - 0.09 * i)
        px, py, pz = absolute[parent]
        pos = (sway * (1 if i % 2 == 0 else -1), d / 2, pz - previous * 0.42 - d * 0.4)
        name = b.add("Seg%d" % (i + 1), parent, "sphere", (pos[0] - px, pos[1] - py, pos[2] - pz), (d, d, d),
                     "secondary" if (v == "snake" and i % 2) else "primary")
        absolute[name] = pos
        segments.append((name, d))
        parent, previous = name, d
    last, d_last = segments[-1]
    if v != "seadragon":
        b.add("TailTip", last, "cone", (0, 0, -d_last * 0.3), (d_last * 0.6, d_last * 1.1, d_last * 0.6), "primary",
              (-90, 0, 0), (0, d_last * 0.5, 0))
    _SERPENT_EXTRAS[v](b, s, e, r, d0, hw, segments)
    if s["final"]:
        crown(b, "Head", (0, hw * 0.4, -hw * 0.05), hw * 0.5)
    return {"legsLeft": [], "legsRight": [], "segments": [name for name, _ in segments]}


def _on_segments(b, segments, name, picks, shape, size, color, lift=0.45, rotation=(0, 0, 0)):
    for k, i in enumerate(picks):
        seg, d = segments[i]
        b.add("%s%d" % (name, k + 1), seg, shape, (0, d * lift, 0), size, color, rotation)


def _snake(b, s, e, r, d0, hw, segs):
    b.add("Tongue", "Head", "box", (0, -hw * 0.2, hw * 0.6), (0.04, 0.01, 0.14), "accent")
    _on_segments(b, segs, "Spot", [0, 2], "sphere", (0.1, 0.04, 0.1), "accent")
    if e >= 1:
        b.pair("Fang", "Head", "cone", (hw * 0.14, -hw * 0.25, hw * 0.42), (0.03, 0.07, 0.03), "white", (180, 0, 0))
        b.add("Hood", "Head", "sphere", (0, -hw * 0.1, -hw * 0.3), (hw * (1.7 + 0.3 * e), hw * 1.3, 0.06), "secondary")
    if e >= 2:
        b.pair("Horn", "Head", "cone", (hw * 0.2, hw * 0.35, -hw * 0.1), (0.05, 0.16, 0.05), "accent", (-40, 0, -15))
        _on_segments(b, segs, "Fin", [1, 3, 4], "cone", (0.03, 0.14, 0.12), "accent", rotation=(-30, 0, 0))


def _worm(b, s, e, r, d0, hw, segs):
    b.pair("Mandible", "Head", "cone", (hw * 0.22, -hw * 0.15, hw * 0.5), (0.05, 0.14, 0.05), "white", (80, 0, -15))
    plates = {0: [0, 2], 1: [0, 1, 3], 2: [0, 1, 2, 4]}[min(e, 2)]
    _on_segments(b, segs, "Plate", plates, "box", (d0 * 0.6, 0.06, d0 * 0.5), "secondary", lift=0.46)
    if e >= 1:
        b.add("Drill", "Head", "cone", (0, hw * 0.05, hw * 0.6), (0.12, 0.2, 0.12), "accent", (90, 0, 0))
    if e >= 2:
        b.pair("Horn", "Head", "cone", (hw * 0.25, hw * 0.35, -hw * 0.05), (0.06, 0.18, 0.06), "secondary",
               (-30, 0, -20))
        _on_segments(b, segs, "Crystal", [1, 3], "cone", (0.08, 0.2, 0.08), "accent", lift=0.55)


def _vine(b, s, e, r, d0, hw, segs):
    leaves = [0, 1, 3] if e == 0 else [0, 1, 2, 3, 5]
    for k, i in enumerate(leaves):
        seg, d = segs[i]
        b.add("Leaf%d" % (k + 1), seg, "sphere", (d * 0.3 * (1 if k % 2 else -1), d * 0.45, 0), (0.18, 0.03, 0.09),
              "secondary", (0, 30 * (1 if k % 2 else -1), 20 * (1 if k % 2 else -1)))
    b.add("Flower", "Head", "sphere", (hw * 0.2, hw * 0.4, -hw * 0.1), (0.1, 0.08, 0.1), "accent")
    if e >= 2:
        b.pair("Antler", "Head", "cone", (hw * 0.22, hw * 0.38, -hw * 0.2), (0.05, 0.22, 0.05), "secondary",
               (-30, 0, -25))
        b.add("Flower2", "Seg3", "sphere", (0, segs[2][1] * 0.5, 0), (0.1, 0.08, 0.1), "accent")


def _seadragon(b, s, e, r, d0, hw, segs):
    b.add("Snout", "Head", "sphere", (0, -hw * 0.1, hw * 0.5), (hw * 0.6, hw * 0.45, hw * 0.5), "primary")
    b.pair("Horn", "Head", "cone", (hw * 0.22, hw * 0.38, -hw * 0.15), (0.06, 0.26, 0.06), "ultimate", (-45, 0, -15))
    b.pair("Whisker", "Snout", "cylinder", (hw * 0.2, 0.0, hw * 0.1), (0.015, 0.3, 0.015), "accent", (60, 0, -60),
           (0, 0.15, 0))
    b.add("Pearl", "Head", "sphere", (0, -hw * 0.45, hw * 0.3), (0.1, 0.1, 0.1), "white")
    spikes(b, "Body", "FinCrest", [(0, d0 * 0.5, 0)], (0.04, 0.18, 0.14), tilt=-30)
    _on_segments(b, segs, "Crest", [0, 2, 4], "cone", (0.04, 0.16, 0.12), "accent", rotation=(-30, 0, 0))
    b.pair("Fin", "Body", "sphere", (d0 * 0.5, -d0 * 0.1, 0.05), (0.26, 0.03, 0.14), "accent", (0, -30, -20),
           (0.1, 0, 0))
    last, d = segs[-1]
    b.add("TailFin", last, "cone", (0, 0, -d * 0.3), (0.04, 0.3, 0.3), "accent", (90, 0, 0), (0, -0.12, 0))


_SERPENT_EXTRAS = {"snake": _snake, "worm": _worm, "vine": _vine, "seadragon": _seadragon}


# --- blobs -------------------------------------------------------------------------------------

def blob(b, s, e, r):
    v = s["variant"]
    sh = Shape(r)
    rig = _BLOBS[v](b, s, e, r, sh)
    if s["final"]:
        head = next(n for n in ("Head", "Tip", "Body") if b.has(n))
        frames = b.node_frames()
        top = b.top_of(head)
        crown(b, head, (0, top[1] - frames[head][0][1] - 0.02, 0), 0.24)
    return rig


def _snow(b, s, e, r, sh):
    if e < 2:
        d = 0.6 * sh.j()
        b.add("Body", None, "sphere", (0, d / 2, 0), (d, d * 0.95, d), "primary")
        b.add("Head", "Body", "sphere", (0, d * 0.62, 0), (d * 0.66, d * 0.64, d * 0.66), "primary")
        b.add("Scarf", "Body", "cylinder", (0, d * 0.4, 0), (d * 0.62, 0.06, d * 0.62), "accent")
        eyes(b, "Head", (0, 0.04, d * 0.24), d * 0.11, 0.1)
        b.add("Nose", "Head", "cone", (0, -0.03, d * 0.33), (0.06, 0.16, 0.06), "accent", (90, 0, 0))
        b.pair("Arm", "Body", "cylinder", (d * 0.45, d * 0.12, 0), (0.03, 0.3, 0.03), "eye", (0, 0, -60), (0, 0.15, 0))
        for i in range(2):
            b.add("Button%d" % (i + 1), "Body", "sphere", (0, d * (0.15 - 0.18 * i), d * 0.47), (0.06, 0.06, 0.04), "eye")
        if e == 1:
            spikes(b, "Head", "Crystal", [(x, d * 0.3, 0) for x in (-0.1, 0.0, 0.1)], (0.07, 0.18, 0.07), tilt=0)
            b.pair("Shard", "Body", "box", (d * 0.75, d * 0.3, 0), (0.08, 0.16, 0.08), "secondary", (0, 45, 20))
        return {"legsLeft": [], "legsRight": []}
    # The ice queen: a torso above a wide gown.
    b.add("Body", None, "sphere", (0, 0.72, 0), (0.36, 0.42, 0.3), "primary")
    b.add("Gown", "Body", "cone", (0, -0.36, 0), (0.8, 0.74, 0.76), "secondary")
    b.add("Head", "Body", "sphere", (0, 0.34, 0.02), (0.3, 0.3, 0.3), "primary")
    eyes(b, "Head", (0, 0.02, 0.11), 0.06, 0.08)
    b.pair("Arm", "Body", "capsule", (0.2, 0.1, 0), (0.08, 0.14, 0.08), "primary", (0, 0, 22), (0, -0.13, 0))
    spikes(b, "Head", "Tiara", [(x, 0.14, 0.05) for x in (-0.08, 0.0, 0.08)], (0.05, 0.14, 0.05), tilt=0)
    b.pair("Shard", "Body", "box", (0.42, 0.2, -0.05), (0.08, 0.2, 0.08), "accent", (0, 45, 20))
    b.add("Cape", "Body", "box", (0, -0.1, -0.2), (0.5, 0.7, 0.03), "accent", (10, 0, 0), (0, -0.1, 0))
    return {"legsLeft": [], "legsRight": []}


def _slime(b, s, e, r, sh):
    w, h = 0.72 * sh.j() * (1 + 0.08 * e), 0.56 * sh.j() * (1 + 0.08 * e)
    b.add("Body", None, "sphere", (0, h / 2, 0), (w, h, w * 0.92), "primary")
    eyes(b, "Body", (0, h * 0.16, w * 0.4), w * 0.16, 0.13)
    b.add("Mouth", "Body", "sphere", (0, -h * 0.1, w * 0.44), (0.14, 0.05, 0.04), "eye")
    for i, (x, z) in enumerate(((-0.26, 0.14), (0.28, 0.05), (0.05, -0.3))):
        b.add("Drip%d" % (i + 1), "Body", "sphere", (x * w, -h * 0.38, z * w), (0.12, 0.1, 0.12), "primary")
    bubbles = 2 if e < 2 else 3
    for i in range(bubbles):
        b.add("Bubble%d" % (i + 1), "Body", "sphere", ((i - 0.5) * 0.16, h * 0.48, -0.05 * i), (0.1, 0.1, 0.1),
              "accent")
    if e < 2:
        b.pair("Arm", "Body", "sphere", (w * 0.5, -h * 0.05, 0.05), (0.16, 0.14, 0.14), "primary")
    else:
        arms = b.pair("Arm", "Body", "capsule", (w * 0.48, h * 0.1, 0.05), (0.14, 0.16, 0.14), "primary", (0, 0, 30),
                      (0, -0.14, 0))
        b.pair("Claw", None, "cone", (0, -0.32, 0), (0.08, 0.12, 0.08), "accent", (180, 0, 0), parents=arms)
        b.pair("Horn", "Body", "cone", (w * 0.22, h * 0.45, 0.0), (0.08, 0.22, 0.08), "secondary", (-10, 0, -25))
    if e >= 1:
        b.pair("Tendril", "Body", "cone", (w * 0.42, h * 0.2, -w * 0.2), (0.08, 0.26, 0.08), "secondary", (-30, 0, -50),
               (0, 0.1, 0))
        b.pair("Spot", "Body", "sphere", (w * 0.3, h * 0.3, -w * 0.25), (0.1, 0.08, 0.06), "secondary")
    return {"legsLeft": [], "legsRight": []}


def _drop(b, s, e, r, sh):
    d = 0.6 * sh.j() * (1 + 0.08 * e)
    b.add("Body", None, "sphere", (0, d / 2 + 0.04, 0), (d, d, d), "primary")
    tip = b.add("Tip", "Body", "cone", (0, d * 0.5, 0), (d * 0.7, d * 0.6, d * 0.7), "primary", offset=(0, 0.05, 0))
    eyes(b, "Body", (0, d * 0.06, d * 0.4), d * 0.17, 0.13)
    b.pair("Cheek", "Body", "sphere", (d * 0.3, -d * 0.08, d * 0.36), (0.08, 0.05, 0.04), "accent")
    b.pair("Arm", "Body", "sphere", (d * 0.48, -d * 0.05, 0.04), (0.13, 0.12, 0.12), "secondary")
    b.pair("Foot", "Body", "sphere", (d * 0.2, -d * 0.46, 0.04), (0.15, 0.08, 0.18), "secondary")
    if e >= 2:
        for i in range(3):
            b.add("Fountain%d" % (i + 1), tip, "cone", ((i - 1) * 0.08, 0.36, 0.0), (0.07, 0.24, 0.07), "white",
                  (0, 0, (i - 1) * -30))
        for i in range(3):
            b.add("Orb%d" % (i + 1), "Body", "sphere", (0, 0, 0), (0.1, 0.1, 0.1), "accent", (0, i * 120, 0),
                  (d * 0.68, d * 0.2, 0))
        b.add("Ring", "Body", "cylinder", (0, -d * 0.05, 0), (d * 1.25, 0.03, d * 1.25), "secondary")
    return {"legsLeft": ["FootL"], "legsRight": ["FootR"]}


_BLOBS = {"snow": _snow, "slime": _slime, "drop": _drop}
