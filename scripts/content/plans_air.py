"""Winged and floating archetypes: birds (falcon, bat, firebird, phoenix), floaters (fish, shark,
light orb, dandelion) and insects (beetle, butterfly, bee, mantis). `e` as in plans_land."""

from plans_common import Shape, crown, eyes, spikes


# --- birds -------------------------------------------------------------------------------------

def bird(b, s, e, r):
    v = s["variant"]
    sh = Shape(r)
    bw, bh, bd = 0.44 * sh.j(), 0.46 * sh.j(), 0.5 * sh.j()
    head = 0.32 * sh.j()
    leg = 0.22 if v != "bat" else 0.16
    grow = 1.0 + 0.05 * e
    bw, bh, bd = bw * grow, bh * grow, bd * grow
    body_y = leg + bh / 2
    b.add("Body", None, "sphere", (0, body_y, 0), (bw, bh, bd), "primary")
    b.add("Belly", "Body", "sphere", (0, -bh * 0.1, bd * 0.2), (bw * 0.75, bh * 0.7, bd * 0.55), "secondary")
    b.add("Head", "Body", "sphere", (0, bh * 0.5, bd * 0.18), (head, head, head), "primary")
    if v == "bat":
        b.pair("Ear", "Head", "cone", (head * 0.26, head * 0.45, -0.02), (0.1, 0.2, 0.06), "primary", (0, 0, -18))
        b.pair("Fang", "Head", "cone", (head * 0.1, -head * 0.3, head * 0.36), (0.03, 0.06, 0.03), "white",
               (180, 0, 0))
    else:
        b.add("Beak", "Head", "cone", (0, -0.02, head * 0.52), (0.09, 0.15, 0.09), "accent", (90, 0, 0))
    eyes(b, "Head", (0, head * 0.12, head * 0.36), head * 0.24, head * 0.28,
         color="accent" if v == "bat" and e >= 1 else "white")

    # Folded wings hug the body; later forms spread them, the wing node stays at the shoulder.
    if e == 0 and v != "bat":
        b.pair("Wing", "Body", "sphere", (bw * 0.46, bh * 0.05, -0.02), (0.08, bh * 0.7, bd * 0.85), "secondary",
               (0, 0, 8), (0.02, -0.04, -0.06))
    else:
        span = 0.42 + 0.1 * e
        chord = 0.3 + 0.03 * e
        shape = "box" if v == "bat" else "sphere"
        wings = b.pair("Wing", "Body", shape, (bw * 0.42, bh * 0.18, -0.02), (span, 0.05, chord),
                       "secondary", (0, 0, 22), (span * 0.48, 0, -0.04))
        if e >= 2:
            b.pair("WingTip", None, "cone", (span * 0.95, 0, -0.04), (0.12, span * 0.5, 0.05), "accent",
                   (0, 0, -75), (0, span * 0.22, 0), parents=wings)
    leg_node = body_y - bh * 0.45
    legs = b.pair("Leg", "Body", "cylinder", (bw * 0.2, -bh * 0.45, 0.02), (0.05, leg_node, 0.05),
                  "primary" if v == "bat" else "accent",
                  offset=(0, -leg_node / 2, 0))
    if v != "bat":
        b.pair("Foot", None, "box", (0, -leg_node + 0.015, 0.04), (0.1, 0.03, 0.14), "accent", parents=legs)
    _BIRD_EXTRAS[v](b, s, e, r, bw, bh, bd, head)
    if s["final"]:
        crown(b, "Head", (0, head * 0.48, 0), head * 0.55)
    return {"legsLeft": ["LegL"], "legsRight": ["LegR"]}


def _tail_fan(b, bh, bd, length, width, color, name="Tail", tilt=-105, x=0.0, parent="Body"):
    return b.add(name, parent, "cone", (x, -bh * 0.05, -bd * 0.42), (width, length, 0.05), color, (tilt, 0, 0),
                 (0, length * 0.45, 0))


def _falcon(b, s, e, r, bw, bh, bd, head):
    _tail_fan(b, bh, bd, 0.26 + 0.06 * e, 0.22, "secondary")
    crests = 1 if e == 0 else (2 if e == 1 else 3)
    for i in range(crests):
        b.add("Crest%d" % (i + 1), "Head", "cone", (0, head * 0.45, -0.03 - 0.05 * i), (0.05, 0.14 - 0.02 * i, 0.05),
              "accent", (-35 - 12 * i, 0, 0))
    if e >= 2:
        _tail_fan(b, bh, bd, 0.4, 0.12, "accent", "TailPlumeL", -115, -0.07)
        _tail_fan(b, bh, bd, 0.4, 0.12, "accent", "TailPlumeR", -115, 0.07)


def _bat(b, s, e, r, bw, bh, bd, head):
    _tail_fan(b, bh, bd, 0.12, 0.1, "primary")
    if e >= 1:
        b.add("ChestMark", "Belly", "sphere", (0, 0.04, bd * 0.22), (0.1, 0.06, 0.04), "accent")
    if e >= 2:
        b.pair("Horn", "Head", "cone", (head * 0.14, head * 0.46, 0.02), (0.05, 0.14, 0.05), "accent", (-15, 0, -10))
        b.add("TailSpade", "Tail", "cone", (0, 0.14, 0), (0.12, 0.1, 0.04), "accent")


def _firebird(b, s, e, r, bw, bh, bd, head):
    flames = 2 if e == 0 else 3
    for i in range(flames):
        b.add("Flame%d" % (i + 1), "Head", "cone", ((i - (flames - 1) / 2) * 0.05, head * 0.45, -0.02 - 0.04 * abs(i - 1)),
              (0.06, 0.16, 0.06), "accent", (-20, 0, (i - (flames - 1) / 2) * -20))
    if e == 0:
        _tail_fan(b, bh, bd, 0.24, 0.2, "accent")
    else:
        for i, x in enumerate((-0.08, 0.0, 0.08)):
            _tail_fan(b, bh, bd, 0.46 + (0.12 if i == 1 else 0), 0.1, "accent", "TailPlume%d" % (i + 1),
                      -110 + abs(x) * 100, x)


def _phoenix(b, s, e, r, bw, bh, bd, head):
    for i, x in enumerate((-0.09, 0.0, 0.09)):
        _tail_fan(b, bh, bd, 0.6 + (0.18 if i == 1 else 0), 0.12, "accent", "TailPlume%d" % (i + 1), -112, x)
    for i in range(3):
        b.add("Crest%d" % (i + 1), "Head", "cone", ((i - 1) * 0.06, head * 0.46, -0.04), (0.05, 0.2, 0.05),
              "accent", (-30, 0, (i - 1) * -25))
    b.add("Halo", "Head", "cylinder", (0, head * 0.95, -0.06), (0.42, 0.02, 0.42), "ultimate", (-12, 0, 0))


_BIRD_EXTRAS = {"falcon": _falcon, "bat": _bat, "firebird": _firebird, "phoenix": _phoenix}


# --- floaters ----------------------------------------------------------------------------------

def floater(b, s, e, r):
    v = s["variant"]
    _FLOATERS[v](b, s, e, r, Shape(r))
    if s["final"]:
        head = "Head" if b.has("Head") else "Body"
        top = b.top_of(head)
        frames = b.node_frames()
        origin = frames[head][0]
        width = 0.22 if head == "Head" else 0.26
        crown(b, head, (0, top[1] - origin[1] + 0.02, top[2] - origin[2] - 0.05), width)
    return {"legsLeft": [], "legsRight": []}


def _fish_tail(b, body_len, height, color="secondary"):
    return b.add("TailFin", "Body", "cone", (0, 0, -body_len * 0.45), (0.04, 0.3, height), color, (90, 0, 0),
                 (0, -0.14, 0))


def _fish(b, s, e, r, sh):
    big = e >= 2
    bw, bh, bl = (0.66, 0.58, 1.0) if big else (0.4 * sh.j(), 0.42 * sh.j(), 0.6 * sh.j())
    b.add("Body", None, "sphere", (0, 0.62 if not big else 0.7, 0), (bw, bh, bl), "primary")
    b.add("Belly", "Body", "sphere", (0, -bh * 0.16, bl * 0.05), (bw * 0.8, bh * 0.6, bl * 0.8), "secondary")
    eyes(b, "Body", (0, bh * 0.1, bl * 0.4), bw * 0.3, 0.12 if not big else 0.1)
    b.pair("Fin", "Body", "sphere", (bw * 0.48, -bh * 0.1, bl * 0.05), (0.2, 0.04, 0.12), "secondary", (0, -20, -30),
           (0.08, 0, 0))
    if big:
        b.pair("Fluke", "Body", "box", (0.02, 0.05, -bl * 0.48), (0.34, 0.05, 0.18), "secondary", (0, 25, 10),
               (0.16, 0, -0.04))
        spikes(b, "Body", "Spout", [(0, bh * 0.5, bl * 0.15 + dz) for dz in (0.0, 0.05, -0.05)], (0.06, 0.22, 0.06),
               tilt=0)
        b.add("Stripe", "Belly", "box", (0, -bh * 0.08, 0.0), (bw * 0.5, 0.03, bl * 0.6), "white")
        b.add("Dorsal", "Body", "cone", (0, bh * 0.45, -bl * 0.18), (0.05, 0.16, 0.14), "primary", (-30, 0, 0))
    else:
        _fish_tail(b, bl, 0.32 + 0.04 * e)
        b.add("Dorsal", "Body", "cone", (0, bh * 0.45, -0.04), (0.04, 0.18 + 0.04 * e, 0.16), "secondary", (-30, 0, 0))
        b.add("Bubble", "Body", "sphere", (0.1, bh * 0.85, bl * 0.3), (0.08, 0.08, 0.08), "white")
        if e >= 1:
            b.add("AnalFin", "Body", "cone", (0, -bh * 0.45, -bl * 0.15), (0.03, 0.12, 0.1), "secondary", (210, 0, 0))
            b.pair("Whisker", "Body", "cylinder", (bw * 0.2, -bh * 0.08, bl * 0.46), (0.015, 0.16, 0.015), "accent",
                   (70, 0, -30), (0, 0.08, 0))


def _shark(b, s, e, r, sh):
    bw, bh, bl = 0.42 + 0.06 * e, 0.4 + 0.05 * e, 0.76 + 0.12 * e
    b.add("Body", None, "sphere", (0, 0.62, 0), (bw, bh, bl), "primary")
    b.add("Belly", "Body", "sphere", (0, -bh * 0.18, bl * 0.08), (bw * 0.8, bh * 0.55, bl * 0.75), "white")
    eyes(b, "Body", (0, bh * 0.14, bl * 0.36), bw * 0.32, 0.09, color="eye", pupils=False)
    jaw = b.add("Jaw", "Body", "box", (0, -bh * 0.12, bl * 0.42), (bw * 0.5, 0.05, 0.1), "secondary")
    b.pair("Tooth", jaw, "cone", (0.05, 0.05, 0.03), (0.04, 0.06, 0.04), "white")
    b.add("Dorsal", "Body", "cone", (0, bh * 0.5, -0.02), (0.05, 0.28 + 0.06 * e, 0.22), "primary", (-30, 0, 0))
    tail = _fish_tail(b, bl, 0.4, "primary")
    b.add("TailLobe", tail, "cone", (0, -0.05, 0.1), (0.04, 0.2, 0.14), "primary", (-40, 0, 0))
    b.pair("Fin", "Body", "cone", (bw * 0.45, -bh * 0.2, bl * 0.1), (0.05, 0.22, 0.14), "primary", (-30, 0, -70),
           (0, 0.08, 0))
    if e >= 1:
        spikes(b, "Body", "IceSpike", [(0, bh * 0.42, -bl * 0.25 - 0.08 * i) for i in range(3)], (0.07, 0.16, 0.07),
               tilt=-35)
        b.add("Scar", "Body", "box", (bw * 0.3, bh * 0.2, bl * 0.2), (0.02, 0.04, 0.12), "accent", (0, 20, 30))


def _orb(b, s, e, r, sh):
    if e <= 1:
        size = 0.44 + 0.08 * e
        b.add("Body", None, "sphere", (0, 0.62, 0), (size, size, size), "primary")
        b.add("Core", "Body", "sphere", (0, -0.04, 0.04), (size * 0.7, size * 0.7, size * 0.7), "secondary")
        eyes(b, "Body", (0, 0.05, size * 0.42), size * 0.2, 0.1)
        b.pair("Wing", "Body", "sphere", (size * 0.4, size * 0.25, -0.05), (0.26 + 0.06 * e, 0.03, 0.16), "white",
               (0, 20, 25), (0.1, 0, 0))
        if e == 0:
            ant = b.pair("Antenna", "Body", "cylinder", (0.06, size * 0.45, 0.02), (0.02, 0.14, 0.02), "accent",
                         (0, 0, -20), (0, 0.07, 0))
            b.pair("AntennaTip", None, "sphere", (0, 0.15, 0), (0.05, 0.05, 0.05), "accent", parents=ant)
        else:
            for i in range(5):
                b.add("StarPoint%d" % (i + 1), "Body", "cone", (0, 0, -0.02), (0.1, 0.18, 0.06), "accent",
                      (0, 0, i * 72), (0, size * 0.58, 0))
        return
    # The sun angel: a robed figure with two pairs of wings under a halo of rays.
    b.add("Body", None, "sphere", (0, 0.95, 0), (0.36, 0.42, 0.3), "primary")
    b.add("Robe", "Body", "cone", (0, -0.36, 0), (0.56, 0.62, 0.5), "secondary", offset=(0, 0.0, 0))
    b.add("Head", "Body", "sphere", (0, 0.34, 0.02), (0.3, 0.3, 0.3), "white")
    eyes(b, "Head", (0, 0.03, 0.11), 0.06, 0.07)
    b.pair("Arm", "Body", "capsule", (0.2, 0.1, 0), (0.09, 0.14, 0.09), "white", (0, 0, 20), (0, -0.13, 0))
    b.pair("Wing", "Body", "sphere", (0.12, 0.1, -0.12), (0.6, 0.05, 0.28), "ultimate", (0, 25, 30),
                   (0.28, 0, 0))
    b.pair("WingLow", "Body", "sphere", (0.1, -0.08, -0.12), (0.42, 0.05, 0.22), "accent", (0, 25, -10), (0.2, 0, 0))
    b.add("Halo", "Head", "cylinder", (0, 0.22, -0.05), (0.36, 0.02, 0.36), "ultimate", (-15, 0, 0))
    for i in range(4):
        b.add("Ray%d" % (i + 1), "Head", "cone", (0, 0.05, -0.16), (0.05, 0.16, 0.03), "accent",
              (0, 0, -67 + i * 45), (0, 0.28, 0))


def _dandelion(b, s, e, r, sh):
    if e == 0:
        b.add("Body", None, "sphere", (0, 0.66, 0), (0.34, 0.34, 0.34), "secondary")
        b.add("Stem", "Body", "cylinder", (0, -0.17, 0), (0.04, 0.44, 0.04), "primary", offset=(0, -0.22, 0))
        for i in range(6):
            b.add("Fluff%d" % (i + 1), "Body", "sphere", (0, 0, 0), (0.16, 0.16, 0.16), "white",
                  (0, i * 60, 55), (0, 0.2, 0))
        eyes(b, "Body", (0, 0.02, 0.15), 0.07, 0.09)
        b.pair("Leaf", "Stem", "sphere", (0.1, -0.4, 0), (0.2, 0.04, 0.08), "primary", (0, 0, 25))
        return
    b.add("Body", None, "cone", (0, 0.72, 0), (0.44, 0.5, 0.44), "secondary")
    b.add("Head", "Body", "sphere", (0, 0.3, 0), (0.3, 0.3, 0.3), "primary")
    eyes(b, "Head", (0, 0.02, 0.12), 0.06, 0.08)
    b.add("Clapper", "Body", "sphere", (0, -0.3, 0), (0.12, 0.12, 0.12), "accent")
    for i, x in enumerate((-0.16, 0.0, 0.16)):
        b.add("Chime%d" % (i + 1), "Body", "cylinder", (x, -0.32, -0.12 if i == 1 else 0.0), (0.05, 0.22, 0.05),
              "accent", offset=(0, -0.11, 0))
    b.pair("Wing", "Body", "sphere", (0.18, 0.1, -0.08), (0.46, 0.04, 0.2), "white", (0, 20, 25), (0.2, 0, 0))
    b.pair("Ribbon", "Head", "box", (0.08, 0.1, -0.12), (0.04, 0.3, 0.02), "primary", (20, 0, -25), (0, -0.14, 0))
    b.add("Leaf", "Head", "sphere", (0, 0.16, 0), (0.22, 0.04, 0.1), "primary", (0, 30, 10))


_FLOATERS = {"fish": _fish, "shark": _shark, "orb": _orb, "dandelion": _dandelion}


# --- insects -----------------------------------------------------------------------------------

def insect(b, s, e, r):
    v = s["variant"]
    sh = Shape(r)
    larva = e == 0 and v in ("beetle", "butterfly")
    if larva:
        _larva(b, s, sh, v)
        return {"legsLeft": ["FootFL", "FootBL"], "legsRight": ["FootFR", "FootBR"]}
    hover = v in ("butterfly", "bee")
    grow = 1.0 + 0.08 * e
    tw, th, td = 0.34 * grow, 0.3 * grow, 0.34 * grow
    body_y = 0.62 if hover else 0.3 * grow
    b.add("Body", None, "sphere", (0, body_y, 0), (tw, th, td), "primary")
    b.add("Abdomen", "Body", "sphere", (0, 0.02, -td * 0.95), (tw * 1.2, th * 1.15, td * 1.5), "primary"
          if v != "mantis" else "secondary")
    head = 0.28 * grow
    b.add("Head", "Body", "sphere", (0, th * 0.2, td * 0.7),
          (head, head, head) if v != "mantis" else (head, head * 0.8, head * 0.8), "primary")
    if v == "mantis":
        b.add("Mouth", "Head", "cone", (0, -head * 0.38, head * 0.1), (head * 0.5, head * 0.4, head * 0.4),
              "primary", (180, 0, 0))
    b.pair("Eye", "Head", "sphere", (head * 0.32, head * 0.12, head * 0.26), (head * 0.36, head * 0.4, head * 0.3),
           "accent" if v in ("mantis", "bee") else "eye")
    ant = b.pair("Antenna", "Head", "cylinder", (head * 0.14, head * 0.4, 0.04), (0.02, 0.2, 0.02), "secondary",
                 (35, 0, -20), (0, 0.1, 0))
    if e >= 1 or v in ("bee", "mantis"):
        b.pair("AntennaTip", None, "sphere", (0, 0.21, 0), (0.05, 0.05, 0.05), "accent", parents=ant)
    legs = not hover
    if legs:
        for name, z, spread in (("F", td * 0.25, 35), ("M", 0.0, 0), ("B", -td * 0.3, -35)):
            b.pair("Leg" + name, "Body", "capsule", (tw * 0.4, -th * 0.2, z), (0.05, 0.14, 0.05), "secondary",
                   (0, spread, 55), (0, -0.13, 0))
    _INSECT_EXTRAS[v](b, s, e, r, tw, th, td, head)
    if s["final"]:
        crown(b, "Head", (0, head * 0.48, 0), head * 0.6)
    if legs:
        return {"legsLeft": ["LegFL", "LegMR", "LegBL"], "legsRight": ["LegFR", "LegML", "LegBR"]}
    return {"legsLeft": [], "legsRight": []}


def _larva(b, s, sh, v):
    """A caterpillar: a head and three segments on four stubby feet."""
    size = 0.34 * sh.j()
    b.add("Body", None, "sphere", (0, size / 2, 0), (size, size, size), "primary")
    b.add("Head", "Body", "sphere", (0, size * 0.25, size * 0.55), (size * 1.05, size * 1.05, size * 1.0), "primary")
    eyes(b, "Head", (0, size * 0.1, size * 0.38), size * 0.22, size * 0.26)
    b.pair("Antenna", "Head", "cylinder", (size * 0.16, size * 0.48, 0), (0.02, 0.14, 0.02), "secondary",
           (20, 0, -20), (0, 0.07, 0))
    parent, previous = "Body", size
    for i in range(3):
        d = size * (0.95 - 0.1 * i)
        parent = b.add("Seg%d" % (i + 1), parent, "sphere", (0.03 * (-1) ** i, (d - previous) / 2, -size * 0.7),
                       (d, d, d), "primary" if i % 2 else "secondary")
        previous = d
    b.pair("FootF", "Body", "sphere", (size * 0.3, -size * 0.42, 0.0), (0.1, 0.08, 0.1), "secondary")
    b.pair("FootB", "Seg2", "sphere", (size * 0.28, -size * 0.36, 0.0), (0.09, 0.08, 0.09), "secondary")
    if v != "butterfly":
        b.pair("Spot", "Seg1", "sphere", (size * 0.3, size * 0.2, 0), (0.08, 0.08, 0.05), "accent")
    else:
        bud = b.add("Bud", "Head", "sphere", (0, size * 0.55, -0.03), (0.12, 0.14, 0.12), "accent")
        b.pair("Petal", bud, "sphere", (0.06, 0.02, 0), (0.1, 0.05, 0.06), "accent", (0, 0, 30))


def _beetle(b, s, e, r, tw, th, td, head):
    b.pair("Elytra", "Abdomen", "sphere", (tw * 0.28, th * 0.28, 0.0), (tw * 0.7, th * 0.6, td * 1.45), "secondary",
           (0, 0, 8))
    horn = 0.1 + 0.12 * (e - 1)
    h = b.add("Horn", "Head", "cone", (0, head * 0.3, head * 0.35), (0.08, horn * 1.2, 0.08), "accent", (-35, 0, 0),
              (0, horn * 0.5, 0))
    if e >= 2:
        b.add("HornTip", h, "cone", (0, horn * 1.1, 0), (0.06, 0.14, 0.06), "accent", (-40, 0, 0), (0, 0.06, 0))
        b.add("ThoraxHorn", "Body", "cone", (0, th * 0.45, 0.02), (0.08, 0.22, 0.08), "accent", (-60, 0, 0),
              (0, 0.08, 0))
        b.pair("Mandible", "Head", "cone", (head * 0.2, -head * 0.3, head * 0.35), (0.04, 0.1, 0.04), "white",
               (90, 0, 20))


def _butterfly(b, s, e, r, tw, th, td, head):
    span = 0.5 + 0.14 * (e - 1)
    up = b.pair("Wing", "Body", "sphere", (tw * 0.3, th * 0.2, 0.0), (span, 0.03, span * 0.7), "secondary",
                (0, -25, 35), (span * 0.45, 0, 0.02))
    b.pair("WingB", "Body", "sphere", (tw * 0.3, -th * 0.1, -0.06), (span * 0.7, 0.03, span * 0.5), "accent",
           (0, 30, 15), (span * 0.3, 0, -0.02))
    b.pair("Spot", None, "sphere", (span * 0.6, 0.02, 0.04), (0.12, 0.02, 0.1), "accent", parents=up)
    b.add("Proboscis", "Head", "cylinder", (0, -head * 0.3, head * 0.3), (0.015, 0.14, 0.015), "secondary",
          (120, 0, 0), (0, 0.07, 0))
    b.pair("Leg", "Body", "capsule", (tw * 0.22, -th * 0.4, 0.02), (0.03, 0.1, 0.03), "secondary", (15, 0, 15),
           (0, -0.09, 0))
    b.add("Stripe", "Abdomen", "cylinder", (0, 0, -0.05), (tw * 1.22, 0.05, th * 1.18), "secondary", (90, 0, 0))
    if e >= 2:
        b.pair("SpotB", None, "sphere", (span * 0.35, 0.02, -0.06), (0.08, 0.02, 0.07), "white", parents=up)
        b.pair("WingTail", "Body", "cone", (tw * 0.3, -th * 0.2, -0.1), (0.06, 0.34, 0.02), "secondary",
               (-130, 30, 0), (0, 0.16, 0))
        for i in range(3):
            b.add("Petal%d" % (i + 1), "Head", "sphere", ((i - 1) * 0.07, head * 0.5, 0.0), (0.09, 0.05, 0.12),
                  "accent", (0, 0, (i - 1) * -35))


def _bee(b, s, e, r, tw, th, td, head):
    for i in range(2):
        b.add("Stripe%d" % (i + 1), "Abdomen", "cylinder", (0, 0, 0.06 - i * 0.16),
              (tw * 1.22, 0.07, th * 1.18), "secondary", (90, 0, 0))
    b.add("Stinger", "Abdomen", "cone", (0, 0, -td * 0.8), (0.06, 0.14, 0.06), "secondary", (-90, 0, 0))
    b.pair("Wing", "Body", "sphere", (tw * 0.2, th * 0.45, -0.04), (0.34 + 0.1 * e, 0.03, 0.16), "white",
           (0, 30, 30), (0.15, 0, 0))
    if e >= 1:
        b.pair("WingB", "Body", "sphere", (tw * 0.18, th * 0.4, -0.12), (0.26, 0.03, 0.12), "white",
               (0, 45, 20), (0.11, 0, 0))
        b.pair("Leg", "Body", "capsule", (tw * 0.25, -th * 0.4, 0.0), (0.05, 0.12, 0.05), "secondary", (20, 0, 20),
               (0, -0.1, 0))
        spikes(b, "Abdomen", "Bolt", [(0, th * 0.55, 0.05 - 0.14 * i) for i in range(2)], (0.06, 0.14, 0.04),
               tilt=-20)


def _mantis(b, s, e, r, tw, th, td, head):
    if e == 0:
        gear = b.add("Gear", "Abdomen", "cylinder", (0, th * 0.6, 0), (0.26, 0.05, 0.26), "secondary", (0, 0, 90))
        b.add("GearHub", gear, "cylinder", (0, 0, 0), (0.1, 0.08, 0.1), "accent")
        b.add("Gear2", "Abdomen", "cylinder", (0.1, th * 0.45, -0.14), (0.16, 0.04, 0.16), "accent", (0, 0, 90))
        return
    arms = b.pair("Scythe", "Body", "box", (tw * 0.45, th * 0.3, td * 0.3), (0.06, 0.3, 0.06), "primary",
                  (-30, 0, 10), (0, -0.12, 0))
    b.pair("Blade", None, "box", (0, -0.26, 0.08), (0.04, 0.06, 0.32), "accent", (20, 0, 0), (0, 0, 0.12),
           parents=arms)
    b.pair("Wing", "Abdomen", "box", (tw * 0.2, th * 0.5, 0.0), (0.12, 0.02, td * 1.4), "secondary", (0, 8, 10))
    b.add("Gear", "Abdomen", "cylinder", (0, th * 0.62, -0.1), (0.2, 0.04, 0.2), "accent", (0, 0, 90))


_INSECT_EXTRAS = {"beetle": _beetle, "butterfly": _butterfly, "bee": _bee, "mantis": _mantis}
