"""Static props of the maps, each a short list of primitives with literal colours.

An obstacle stands on the ground, blocks walking (it is part of the navigation bake) and carries a
box collider; a decoration is drawn only. Part positions are relative to the prop's own position
and yaw, in metres; `radius` is the obstacle's footprint on the ground used to keep it clear of
the fights.
"""

from common import r3, shade


def _p(shape, position, scale, color, rotation=(0, 0, 0)):
    return {"shape": shape, "position": r3(position), "rotation": r3(rotation), "scale": r3(scale), "color": color}


# --- obstacles: (parts, footprint radius, collider centre, collider size) ----------------------

def tree(r, leaf="#4caf50", trunk="#8d6e63", size=1.0):
    h = 2.2 * size * r.uniform(0.9, 1.15)
    parts = [_p("cylinder", (0, h / 2, 0), (0.45 * size, h, 0.45 * size), trunk)]
    for i, (x, y, z, d) in enumerate(((0, h + 0.5, 0, 2.2), (0.6, h + 0.1, 0.3, 1.5), (-0.5, h + 0.2, -0.4, 1.6))):
        parts.append(_p("sphere", (x * size, y * size if i else y, z * size), (d * size,) * 3,
                        shade(leaf, 0.05 * (i - 1))))
    return parts, 0.6 * size, (0, h / 2, 0), (0.6 * size, h, 0.6 * size)


def pine(r, leaf="#2e7d32", trunk="#6d4c41", snow=None, size=1.0):
    h = 1.0 * size
    parts = [_p("cylinder", (0, h / 2, 0), (0.35 * size, h, 0.35 * size), trunk)]
    for i in range(3):
        w = (2.2 - 0.55 * i) * size
        parts.append(_p("cone", (0, h + 0.7 * size + i * 0.9 * size, 0), (w, 1.6 * size, w), leaf))
        if snow:
            parts.append(_p("cone", (0, h + 1.2 * size + i * 0.9 * size, 0), (w * 0.55, 0.7 * size, w * 0.55), snow))
    return parts, 0.55 * size, (0, h / 2 + 0.6, 0), (0.6 * size, h + 1.2, 0.6 * size)


def rock(r, color="#9e9e9e", size=1.0):
    s = size * r.uniform(0.8, 1.25)
    parts = [_p("sphere", (0, 0.45 * s, 0), (2.0 * s, 1.2 * s, 1.7 * s), color),
             _p("sphere", (0.7 * s, 0.3 * s, 0.4 * s), (1.1 * s, 0.8 * s, 1.0 * s), shade(color, -0.06)),
             _p("sphere", (-0.5 * s, 0.8 * s, -0.2 * s), (0.9 * s, 0.6 * s, 0.8 * s), shade(color, 0.06))]
    return parts, 1.1 * s, (0, 0.5 * s, 0), (2.0 * s, 1.1 * s, 1.8 * s)


def boulder_box(r, color="#a1887f", size=1.0):
    h = size * r.uniform(2.0, 3.4)
    parts = [_p("box", (0, h / 2, 0), (1.6 * size, h, 1.4 * size), color, (0, r.uniform(0, 40), 0)),
             _p("box", (0.2, h + 0.2, 0.1), (1.0 * size, 0.5, 0.9 * size), shade(color, 0.08), (0, 20, 0))]
    return parts, 1.1 * size, (0, h / 2, 0), (1.7 * size, h, 1.7 * size)


def crystal(r, color="#80deea", size=1.0):
    parts = []
    for i, (x, z, h, tilt) in enumerate(((0, 0, 2.4, 0), (0.5, 0.3, 1.6, 18), (-0.5, 0.2, 1.4, -20), (0.1, -0.5, 1.2, 12))):
        parts.append(_p("cone", (x * size, h * size / 2, z * size), (0.6 * size, h * size, 0.6 * size),
                        shade(color, 0.05 * i), (tilt, 0, tilt)))
    return parts, 0.9 * size, (0, 1.1 * size, 0), (1.4 * size, 2.2 * size, 1.4 * size)


def cactus(r, color="#689f38", size=1.0):
    h = 2.0 * size * r.uniform(0.9, 1.2)
    parts = [_p("capsule", (0, h / 2, 0), (0.5 * size, h / 2, 0.5 * size), color),
             _p("capsule", (0.45 * size, h * 0.55, 0), (0.3 * size, 0.35 * size, 0.3 * size), color),
             _p("capsule", (-0.42 * size, h * 0.45, 0), (0.28 * size, 0.3 * size, 0.28 * size), color)]
    return parts, 0.55 * size, (0, h / 2, 0), (0.7 * size, h, 0.7 * size)


def dead_tree(r, color="#5d4037", size=1.0):
    h = 2.6 * size
    parts = [_p("cylinder", (0, h / 2, 0), (0.4 * size, h, 0.4 * size), color),
             _p("cylinder", (0.45 * size, h * 0.75, 0), (0.16 * size, 1.2 * size, 0.16 * size), color, (0, 0, -50)),
             _p("cylinder", (-0.4 * size, h * 0.6, 0.1), (0.14 * size, 1.0 * size, 0.14 * size), color, (0, 0, 55))]
    return parts, 0.5 * size, (0, h / 2, 0), (0.5 * size, h, 0.5 * size)


def giant_mushroom(r, cap="#e57373", stem="#fff3e0", size=1.0):
    h = 1.6 * size * r.uniform(0.9, 1.2)
    parts = [_p("cylinder", (0, h / 2, 0), (0.5 * size, h, 0.5 * size), stem),
             _p("sphere", (0, h, 0), (2.0 * size, 0.9 * size, 2.0 * size), cap),
             _p("sphere", (0.4 * size, h + 0.3 * size, 0.3 * size), (0.3 * size, 0.15 * size, 0.3 * size), "#ffffff")]
    return parts, 0.6 * size, (0, h / 2, 0), (0.6 * size, h, 0.6 * size)


def scrap(r, color="#78909c", size=1.0):
    parts = [_p("box", (0, 0.6 * size, 0), (1.8 * size, 1.2 * size, 1.2 * size), color, (0, 15, 0)),
             _p("cylinder", (0.5 * size, 1.4 * size, 0.2), (0.8 * size, 0.3 * size, 0.8 * size), shade(color, -0.1),
                (80, 0, 0)),
             _p("box", (-0.6 * size, 1.3 * size, -0.2), (0.3 * size, 1.0 * size, 0.3 * size), "#ffb300", (0, 0, 25))]
    return parts, 1.0 * size, (0, 0.7 * size, 0), (1.9 * size, 1.4 * size, 1.5 * size)


def ice_block(r, color="#b3e5fc", size=1.0):
    h = 1.6 * size
    parts = [_p("box", (0, h / 2, 0), (1.6 * size, h, 1.4 * size), color, (0, r.uniform(0, 45), 0)),
             _p("box", (0.4 * size, h + 0.3 * size, 0.1), (0.8 * size, 0.6 * size, 0.7 * size), shade(color, 0.08),
                (0, 30, 10))]
    return parts, 1.0 * size, (0, h / 2, 0), (1.8 * size, h, 1.8 * size)


def bench(r, color="#8d6e63", size=1.0):
    parts = [_p("box", (0, 0.5, 0), (2.0, 0.12, 0.6), color), _p("box", (0, 0.85, -0.26), (2.0, 0.5, 0.08), color),
             _p("box", (-0.85, 0.25, 0), (0.1, 0.5, 0.5), "#424242"), _p("box", (0.85, 0.25, 0), (0.1, 0.5, 0.5), "#424242")]
    return parts, 1.1, (0, 0.55, 0), (2.1, 1.1, 0.7)


def lamp(r, color="#455a64", size=1.0):
    parts = [_p("cylinder", (0, 1.6, 0), (0.16, 3.2, 0.16), color), _p("sphere", (0, 3.3, 0), (0.5, 0.5, 0.5), "#fff59d")]
    return parts, 0.3, (0, 1.6, 0), (0.3, 3.2, 0.3)


def fountain(r, color="#b0bec5", size=1.0):
    parts = [_p("cylinder", (0, 0.35, 0), (4.2, 0.7, 4.2), color), _p("cylinder", (0, 0.72, 0), (3.6, 0.06, 3.6), "#4fc3f7"),
             _p("cylinder", (0, 1.2, 0), (0.5, 1.6, 0.5), color), _p("cone", (0, 2.3, 0), (0.9, 0.7, 0.9), "#81d4fa")]
    return parts, 2.2, (0, 0.6, 0), (4.2, 1.2, 4.2)


def bleachers(r, length, color="#90a4ae", crowd=None, size=1.0):
    """A stand of three steps along the local Z axis, facing +X; spectators sit on the steps."""
    parts = []
    for i in range(3):
        parts.append(_p("box", (-i * 1.1, 0.5 + i * 0.8, 0), (1.2, 1.0 + i * 1.6, length), shade(color, -0.05 * i)))
    for k in range(int(length // 2)):
        for i in range(3):
            if (k + i) % 2 == 0 and crowd:
                z = -length / 2 + 1.0 + k * 2.0
                parts.append(_p("capsule", (-i * 1.1, 1.45 + i * 1.6, z), (0.45, 0.3, 0.45), crowd[(k + i) % len(crowd)]))
    return parts, 0.0, (-1.1, 1.6, 0), (3.4, 3.2, length)


# --- decorations -------------------------------------------------------------------------------

def flower(r, color):
    return [_p("cylinder", (0, 0.15, 0), (0.04, 0.3, 0.04), "#558b2f"), _p("sphere", (0, 0.32, 0), (0.2, 0.12, 0.2), color),
            _p("sphere", (0, 0.35, 0), (0.08, 0.08, 0.08), "#fff176")]


def grass(r, color):
    return [_p("cone", (x, 0.2, z), (0.12, 0.4 + 0.1 * i, 0.12), shade(color, 0.04 * i), (t, 0, -t))
            for i, (x, z, t) in enumerate(((0, 0, 0), (0.12, 0.05, 14), (-0.1, 0.08, -12)))]


def pebbles(r, color):
    return [_p("sphere", (x, 0.06, z), (d, d * 0.6, d), shade(color, 0.05 * i))
            for i, (x, z, d) in enumerate(((0, 0, 0.3), (0.28, 0.1, 0.2), (-0.2, 0.18, 0.16)))]


def small_mushroom(r, color):
    return [_p("cylinder", (0, 0.12, 0), (0.08, 0.24, 0.08), "#fff8e1"), _p("sphere", (0, 0.25, 0), (0.3, 0.15, 0.3), color)]


def drift(r, color):
    return [_p("sphere", (0, 0.05, 0), (1.4, 0.3, 1.0), color), _p("sphere", (0.5, 0.05, 0.2), (0.8, 0.22, 0.7), color)]


def ember(r, color):
    return [_p("box", (0, 0.01, 0), (1.2, 0.02, 0.16), color, (0, 30, 0)), _p("box", (0.3, 0.01, 0.2), (0.7, 0.02, 0.12),
                                                                               color, (0, -40, 0))]


def reed(r, color):
    return [_p("cylinder", (x, 0.4, z), (0.04, 0.8 + 0.2 * i, 0.04), color) for i, (x, z) in
            enumerate(((0, 0), (0.1, 0.06), (-0.08, 0.1)))] + [_p("capsule", (0, 0.85, 0), (0.07, 0.1, 0.07), "#6d4c41")]


def landing_pad():
    return [_p("cylinder", (0, 0.02, 0), (2.4, 0.04, 2.4), "#f5f5f5"), _p("cylinder", (0, 0.03, 0), (1.8, 0.04, 1.8), "#42a5f5")]


OBSTACLES = {"tree": tree, "pine": pine, "rock": rock, "pillar": boulder_box, "crystal": crystal, "cactus": cactus,
             "deadTree": dead_tree, "mushroom": giant_mushroom, "scrap": scrap, "iceBlock": ice_block,
             "bench": bench, "lamp": lamp, "fountain": fountain}
DECORATIONS = {"flower": flower, "grass": grass, "pebbles": pebbles, "mushroom": small_mushroom, "drift": drift,
               "ember": ember, "reed": reed}
