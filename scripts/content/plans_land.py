"""Walking archetypes: bipeds (lizard, golem, dragon, rabbit, demon) and quadrupeds (turtle,
sprout beast, fox, rhino, bear, cat, qilin). `e` is how elaborate the form is: 0 first form,
1 middle form, 2 final form, 3 legendary."""

from plans_common import Shape, crown, eyes, spikes


# --- bipeds ------------------------------------------------------------------------------------

def biped(b, s, e, r):
    v = s["variant"]
    sh = Shape(r)
    boxy = v == "golem"
    bw, bh, bd = 0.5 * sh.j(), 0.52 * sh.j(), 0.44 * sh.j()
    head_r = 0.42 * sh.j()
    if v == "golem":
        bw, bh, bd, head_r = 0.62 * sh.j(), 0.5, 0.46, 0.32
    elif v == "demon":
        bw, bh, bd, head_r = 0.56, 0.62, 0.44, 0.36
    elif v == "rabbit":
        bw, bh, bd, head_r = 0.44, 0.46, 0.4, 0.44
    leg = 0.2 if v != "demon" else 0.26
    body_y = leg + bh / 2
    b.add("Body", None, "box" if boxy else "sphere", (0, body_y, 0), (bw, bh, bd), "primary")
    if boxy:
        b.add("Chest", "Body", "box", (0, 0.02, bd * 0.45), (bw * 0.7, bh * 0.6, 0.08), "secondary")
    elif v == "demon":
        b.add("Chest", "Body", "sphere", (0, 0.05, bd * 0.34), (bw * 0.5, bh * 0.45, bd * 0.3), "accent")
    else:
        b.add("Belly", "Body", "sphere", (0, -bh * 0.08, bd * 0.26), (bw * 0.72, bh * 0.72, bd * 0.5), "secondary")
    head_y = bh / 2 + head_r * (0.3 if boxy else 0.38)
    b.add("Head", "Body", "box" if boxy else "sphere", (0, head_y, 0.02),
          (head_r, head_r * 0.85, head_r * 0.9) if boxy else (head_r, head_r * 0.95, head_r), "primary")
    if boxy or v == "demon":
        eyes(b, "Head", (0, 0.03, head_r * 0.42), head_r * 0.22, head_r * 0.16, pupils=False, color="accent")
    else:
        eyes(b, "Head", (0, 0.04, head_r * 0.36), head_r * 0.2, head_r * 0.26)

    # Arms hang from the shoulders; legs stand under the body.
    if boxy:
        arm_l, arm_r = b.pair("Arm", "Body", "box", (bw / 2 + 0.09, bh * 0.3, 0), (0.2, 0.42, 0.2), "primary",
                              (0, 0, 8), (0, -0.17, 0))
        b.pair("Fist", None, "box", (0, -0.4, 0.02), (0.25, 0.22, 0.25), "secondary", parents=(arm_l, arm_r))
        b.pair("Leg", "Body", "box", (bw * 0.26, -bh / 2 + 0.02, 0), (0.21, 0.22, 0.22), "secondary",
               offset=(0, -0.1, 0))
    else:
        thick = 0.17 if v == "demon" else 0.13
        arm_l, arm_r = b.pair("Arm", "Body", "capsule", (bw / 2 - 0.02, bh * 0.18, 0), (thick, 0.13, thick),
                              "primary", (0, 0, 14), (0, -0.12, 0))
        leg_l, leg_r = b.pair("Leg", "Body", "capsule", (bw * 0.26, -bh / 2 + 0.03, 0),
                              (0.16, leg / 2 + 0.01, 0.16), "primary", offset=(0, -leg / 2 - 0.01, 0))
        if v in ("rabbit", "demon"):
            b.pair("Foot", None, "box", (0, -leg - 0.0, 0.05), (0.16, 0.06, 0.24),
                   "secondary", parents=(leg_l, leg_r))
        if v == "demon" or (v in ("lizard", "dragon") and e >= 1):
            b.pair("Claw", None, "cone", (0, -0.27, 0.02), (0.08, 0.12, 0.08), "white", (180, 0, 0),
                   parents=(arm_l, arm_r))

    _BIPED_EXTRAS[v](b, s, e, r, bw, bh, bd, head_r)
    if s["final"]:
        crown(b, "Head", (0, head_r * (0.5 if boxy else 0.47), -0.02), head_r * 0.55)
    return {"legsLeft": ["LegL"], "legsRight": ["LegR"]}


def _tail(b, bh, bd, length, width, color="primary", tilt=-112):
    b.add("Tail", "Body", "cone", (0, -bh * 0.28, -bd * 0.38), (width, length, width), color, (tilt, 0, 0),
          (0, length * 0.45, 0))


def _wings(b, bw, bh, bd, span, height, color, tips=False):
    wl, wr = b.pair("Wing", "Body", "box", (bw * 0.3, bh * 0.22, -bd * 0.35), (span, height, 0.03), color,
                    (0, -25, 20), (span * 0.5, height * 0.2, 0))
    if tips:
        b.pair("WingTip", None, "cone", (span, height * 0.25, 0), (0.1, span * 0.5, 0.03), color,
               (0, 0, -70), (0, span * 0.22, 0), parents=(wl, wr))


def _lizard(b, s, e, r, bw, bh, bd, hr):
    b.add("Snout", "Head", "sphere", (0, -0.07, hr * 0.38), (hr * 0.62, hr * 0.4, hr * 0.52), "primary")
    _tail(b, bh, bd, 0.46, 0.2)
    b.add("TailFlame", "Tail", "sphere", (0, 0.46, 0), (0.16, 0.2, 0.16), "accent")
    if e >= 1:
        spikes(b, "Body", "BackSpike", [(0, bh * 0.36 - i * 0.13, -bd * 0.36 - i * 0.03) for i in range(3 if e == 1 else 4)],
               (0.09, 0.16, 0.09), tilt=-40)
    if e >= 2:
        b.pair("Horn", "Head", "cone", (hr * 0.24, hr * 0.4, -0.04), (0.07, 0.22, 0.07), "accent", (-30, 0, -12))
        _wings(b, bw, bh, bd, 0.52, 0.36, "secondary")
        b.add("Core", "Body", "sphere", (0, 0.06, bd * 0.44), (0.12, 0.12, 0.06), "accent")


def _golem(b, s, e, r, bw, bh, bd, hr):
    if e >= 1:
        b.pair("ShoulderRock", "Body", "box", (bw / 2 + 0.08, bh * 0.48, 0), (0.26, 0.14, 0.26), "secondary",
               (0, 20, 12))
        spikes(b, "Body", "Crystal", [(-0.1, bh * 0.45, -bd * 0.3), (0.12, bh * 0.42, -bd * 0.34)],
               (0.12, 0.24, 0.12), tilt=-20)
    if e >= 2:
        spikes(b, "Body", "BigCrystal", [(0.0, bh * 0.52, -bd * 0.42), (-0.2, bh * 0.3, -bd * 0.44)],
               (0.16, 0.36, 0.16), tilt=-28)
        b.add("Crest", "Head", "cone", (0, hr * 0.5, -0.02), (0.14, 0.2, 0.2), "accent")
        b.pair("Knee", "LegL", "box", (0, -0.12, 0.1), (0.16, 0.12, 0.1), "primary", parents=("LegL", "LegR"))


def _dragon(b, s, e, r, bw, bh, bd, hr):
    b.add("Snout", "Head", "sphere", (0, -0.08, hr * 0.38), (hr * 0.5, hr * 0.34, hr * 0.42), "primary")
    horn = 0.12 + 0.08 * e
    b.pair("Horn", "Head", "cone", (hr * 0.22, hr * 0.42, -0.05), (0.07, horn, 0.07), "secondary", (-35, 0, -10))
    _tail(b, bh, bd, 0.42 + 0.06 * e, 0.2)
    if e == 0:
        _wings(b, bw, bh, bd, 0.22, 0.16, "accent")
    else:
        _wings(b, bw, bh, bd, 0.44 + 0.12 * e, 0.3 + 0.06 * e, "accent", tips=e >= 2)
        spikes(b, "Body", "BackSpike", [(0, bh * 0.3 - i * 0.13, -bd * 0.38 - i * 0.02) for i in range(3)],
               (0.08, 0.14, 0.08), color="secondary", tilt=-40)
        b.add("TailFin", "Tail", "cone", (0, 0.44, 0), (0.18, 0.14, 0.04), "accent")
    if e >= 2:
        b.add("Crest", "Head", "cone", (0, hr * 0.5, -hr * 0.1), (0.06, 0.2, 0.18), "accent", (-20, 0, 0))


def _rabbit(b, s, e, r, bw, bh, bd, hr):
    ears = b.pair("Ear", "Head", "capsule", (hr * 0.2, hr * 0.38, -0.02), (0.1, 0.2 + 0.03 * e, 0.06), "primary",
                  (-8, 0, -10), (0, 0.2 + 0.03 * e, 0))
    b.pair("InnerEar", None, "capsule", (0, 0.2, 0.022), (0.05, 0.15, 0.03), "accent", parents=ears)
    b.add("Nose", "Head", "sphere", (0, -0.05, hr * 0.48), (0.06, 0.05, 0.05), "accent")
    b.add("TailPuff", "Body", "sphere", (0, -bh * 0.2, -bd * 0.5), (0.16, 0.16, 0.16), "white")
    if e >= 2:
        b.add("Halo", "Head", "cylinder", (0, hr * 0.75, -0.08), (0.36, 0.02, 0.36), "accent", (-15, 0, 0))
        b.add("Cape", "Body", "box", (0, 0.0, -bd * 0.48), (bw * 0.9, bh * 0.9, 0.03), "secondary", (8, 0, 0))
        staff = b.add("Staff", "ArmR", "cylinder", (0, -0.22, 0.08), (0.04, 0.7, 0.04), "secondary")
        b.add("StaffOrb", staff, "sphere", (0, 0.38, 0), (0.12, 0.12, 0.12), "accent")


def _demon(b, s, e, r, bw, bh, bd, hr):
    horns = b.pair("Horn", "Head", "cone", (hr * 0.26, hr * 0.36, -0.02), (0.09, 0.2, 0.09), "secondary",
                   (-20, 0, -35), (0, 0.08, 0))
    b.pair("HornTip", None, "cone", (0, 0.18, 0), (0.06, 0.16, 0.06), "accent", (-45, 0, 30), (0, 0.07, 0),
           parents=horns)
    _wings(b, bw, bh, bd, 0.7, 0.46, "secondary", tips=True)
    _tail(b, bh, bd, 0.5, 0.14, "primary")
    b.add("TailSpade", "Tail", "cone", (0, 0.5, 0), (0.16, 0.16, 0.05), "accent")
    b.pair("ShoulderSpike", "Body", "cone", (bw * 0.46, bh * 0.42, 0), (0.1, 0.22, 0.1), "accent", (0, 0, -30))


_BIPED_EXTRAS = {"lizard": _lizard, "golem": _golem, "dragon": _dragon, "rabbit": _rabbit, "demon": _demon}


# --- quadrupeds --------------------------------------------------------------------------------

def quadruped(b, s, e, r):
    v = s["variant"]
    sh = Shape(r)
    bw, bh, bl = 0.52 * sh.j(), 0.42 * sh.j(), 0.8 * sh.j()
    leg, head = 0.22, 0.38 * sh.j()
    if v == "turtle":
        bw, bh, bl, leg, head = 0.5, 0.32, 0.72, 0.12, 0.32
    elif v == "cat":
        bw, bh, bl, leg, head = 0.4, 0.34, 0.8, 0.3, 0.34
    elif v == "rhino":
        bw, bh, bl, leg, head = 0.58, 0.46, 0.86, 0.2, 0.38
    elif v == "bear":
        bw, bh, bl, leg, head = 0.6, 0.5, 0.78, 0.18, 0.42
    elif v == "qilin":
        bw, bh, bl, leg, head = 0.44, 0.4, 0.9, 0.46, 0.32
    grow = 1.0 + 0.06 * e
    bw, bh, bl = bw * grow, bh * grow, bl * grow
    body_y = leg + bh / 2
    b.add("Body", None, "sphere", (0, body_y, 0), (bw, bh, bl), "primary")
    if v == "qilin":
        neck = b.add("Neck", "Body", "capsule", (0, bh * 0.35, bl * 0.38), (0.2, 0.2, 0.2), "primary",
                     (35, 0, 0), (0, 0.14, 0))
        b.add("Head", neck, "sphere", (0, 0.34, 0.04), (head, head * 0.9, head * 1.2), "primary", (-35, 0, 0))
    else:
        drop = -0.02 if v == "turtle" else bh * 0.4
        b.add("Head", "Body", "sphere", (0, drop, bl * 0.5), (head, head * 0.95, head), "primary")
    if v not in ("turtle",):
        b.add("Snout", "Head", "sphere", (0, -head * 0.14, head * 0.4),
              (head * 0.5, head * 0.36, head * (0.6 if v == "qilin" else 0.45)), "secondary")
    eyes(b, "Head", (0, head * 0.1, head * 0.36), head * 0.22, head * 0.24,
         color="accent" if v == "cat" else "white")

    # Legs: a node under each corner of the body; the capsule reaches the ground.
    node_y = body_y - bh * 0.3
    legs = []
    for fb, z in (("F", bl * 0.28), ("B", -bl * 0.28)):
        legs.append(b.pair("Leg" + fb, "Body", "capsule", (bw * 0.3, -bh * 0.3, z),
                           (0.15 if v != "qilin" else 0.11, node_y / 2, 0.15 if v != "qilin" else 0.11),
                           "primary", offset=(0, -node_y / 2, 0)))
    if v == "qilin":
        for fb, pair in zip("FB", legs):
            b.pair("Hoof" + fb, None, "cylinder", (0, -node_y + 0.04, 0), (0.14, 0.08, 0.14), "secondary",
                   parents=pair)

    _QUAD_EXTRAS[v](b, s, e, r, bw, bh, bl, head)
    if s["final"]:
        crown(b, "Head", (0, head * 0.48, 0), head * 0.5)
    return {"legsLeft": ["LegFL", "LegBR"], "legsRight": ["LegFR", "LegBL"]}


def _ears(b, head, shape, size, color="primary", spread=0.28, tilt=(0, 0, -18)):
    return b.pair("Ear", "Head", shape, (head * spread, head * 0.42, -0.02), size, color, tilt)


def _quad_tail(b, bh, bl, shape, size, color="primary", tilt=-125, offset_scale=0.45):
    return b.add("Tail", "Body", shape, (0, bh * 0.12, -bl * 0.46), size, color, (tilt, 0, 0),
                 (0, size[1] * offset_scale, 0))


def _turtle(b, s, e, r, bw, bh, bl, head):
    shell = b.add("Shell", "Body", "sphere", (0, bh * 0.25, -0.02), (bw * 1.42, bh * 1.35, bl * 1.15), "secondary")
    _quad_tail(b, bh, bl, "cone", (0.1, 0.16, 0.1))
    if e >= 1:
        spikes(b, shell, "ShellSpike", [(0, bh * 0.62, z) for z in (0.16, -0.04, -0.24)], (0.1, 0.14, 0.1),
               tilt=0)
        b.add("Brow", "Head", "box", (0, head * 0.32, head * 0.2), (head * 0.7, 0.04, 0.08), "secondary")
    if e >= 2:
        b.pair("Coral", shell, "cone", (bw * 0.45, bh * 0.4, 0.0), (0.1, 0.3, 0.1), "accent", (0, 0, -35))
        b.pair("Barnacle", shell, "sphere", (bw * 0.58, bh * 0.05, -0.2), (0.1, 0.08, 0.1), "white")
        b.add("ShellRim", shell, "cylinder", (0, -bh * 0.18, 0), (bw * 1.5, 0.06, bl * 1.2), "primary")


def _sprout(b, s, e, r, bw, bh, bl, head):
    _ears(b, head, "sphere", (0.14, 0.14, 0.06))
    _quad_tail(b, bh, bl, "sphere", (0.12, 0.12, 0.12))
    top = (0, bh * 0.5, -0.02)
    if e == 0:
        stem = b.add("Stem", "Body", "cylinder", top, (0.04, 0.16, 0.04), "secondary", offset=(0, 0.08, 0))
        b.pair("Leaf", stem, "sphere", (0.07, 0.16, 0), (0.16, 0.04, 0.09), "primary", (0, 0, 25))
    elif e == 1:
        vine = b.add("Vine", "Body", "cylinder", top, (0.05, 0.2, 0.05), "secondary", offset=(0, 0.1, 0))
        b.pair("Leaf", vine, "sphere", (0.1, 0.18, 0), (0.24, 0.05, 0.12), "primary", (0, 0, 25))
        b.add("Bud", vine, "sphere", (0, 0.24, 0), (0.12, 0.14, 0.12), "accent")
        b.pair("BackLeaf", "Body", "sphere", (bw * 0.3, bh * 0.4, -bl * 0.2), (0.2, 0.04, 0.14), "secondary",
               (0, 0, 30))
    else:
        trunk = b.add("Trunk", "Body", "cylinder", top, (0.1, 0.3, 0.1), "secondary", offset=(0, 0.15, 0))
        for i, (x, y, z, d) in enumerate(((0, 0.38, 0, 0.42), (0.14, 0.3, -0.06, 0.28), (-0.14, 0.32, 0.05, 0.3))):
            b.add("Canopy%d" % (i + 1), trunk, "sphere", (x, y, z), (d, d * 0.8, d), "primary")
        b.pair("Flower", trunk, "sphere", (0.12, 0.46, 0.1), (0.08, 0.08, 0.08), "accent")
        b.pair("Antler", "Head", "cone", (head * 0.22, head * 0.4, -0.02), (0.06, 0.2, 0.06), "secondary",
               (-20, 0, -25))


def _fox(b, s, e, r, bw, bh, bl, head):
    if e == 0:
        _ears(b, head, "sphere", (0.2, 0.2, 0.05), spread=0.34, tilt=(0, 0, -30))
        b.pair("Cheek", "Head", "sphere", (head * 0.3, -head * 0.1, head * 0.3), (0.08, 0.08, 0.04), "accent")
        tail = _quad_tail(b, bh, bl, "box", (0.06, 0.2, 0.04), tilt=-150, offset_scale=0.5)
        b.add("TailBolt", tail, "box", (0, 0.2, 0), (0.14, 0.1, 0.04), "accent", (0, 0, 40))
        return
    _ears(b, head, "cone", (0.1, 0.2, 0.06), spread=0.26, tilt=(0, 0, -12))
    tail = _quad_tail(b, bh, bl, "capsule", (0.14, 0.22, 0.14), tilt=-140)
    b.add("TailTip", tail, "sphere", (0, 0.44, 0), (0.14, 0.16, 0.14), "accent")
    b.pair("Cheek", "Head", "sphere", (head * 0.32, -head * 0.12, head * 0.26), (0.07, 0.07, 0.04), "accent")
    b.add("ChestFluff", "Body", "sphere", (0, -bh * 0.05, bl * 0.36), (bw * 0.6, bh * 0.6, bl * 0.25), "secondary")
    b.add("BoltMark", "Head", "box", (0, head * 0.36, head * 0.3), (0.05, 0.1, 0.03), "accent", (0, 0, 30))
    if e >= 2:
        b.add("Mane", "Body", "sphere", (0, bh * 0.2, bl * 0.36), (bw * 0.95, bh * 0.9, bl * 0.35), "secondary")
        spikes(b, "Body", "Bolt", [(0, bh * 0.45, bl * 0.1 - i * 0.16) for i in range(3)], (0.08, 0.2, 0.04),
               tilt=-30)
        b.pair("Fang", "Snout", "cone", (head * 0.12, -head * 0.12, head * 0.14), (0.03, 0.06, 0.03), "white",
               (180, 0, 0))


def _rhino(b, s, e, r, bw, bh, bl, head):
    _ears(b, head, "cone", (0.07, 0.12, 0.05), spread=0.3)
    _quad_tail(b, bh, bl, "cylinder", (0.04, 0.2, 0.04))
    horn = 0.2 + 0.06 * e
    b.add("Horn", "Snout", "cone", (0, head * 0.14, head * 0.12), (0.1, horn, 0.1), "accent", (-20, 0, 0),
          (0, horn * 0.4, 0))
    b.add("ArmorPlate", "Body", "box", (0, bh * 0.42, 0), (bw * 0.7, 0.06, bl * 0.6), "secondary")
    if e >= 1:
        b.pair("ShoulderPlate", "Body", "box", (bw * 0.44, bh * 0.2, bl * 0.22), (0.06, bh * 0.55, bl * 0.3),
               "secondary", (0, 0, -12))
        b.add("SecondHorn", "Head", "cone", (0, head * 0.42, head * 0.1), (0.07, 0.1, 0.07), "accent")
    if e >= 2:
        spikes(b, "ArmorPlate", "Spike", [(0, 0.04, z) for z in (0.18, 0.0, -0.18)], (0.08, 0.14, 0.08), tilt=-20)
        b.add("TailClub", "Tail", "sphere", (0, 0.2, 0), (0.12, 0.12, 0.12), "secondary")


def _bear(b, s, e, r, bw, bh, bl, head):
    _ears(b, head, "sphere", (0.13, 0.13, 0.06), spread=0.34, tilt=(0, 0, 0))
    _quad_tail(b, bh, bl, "sphere", (0.12, 0.12, 0.12), color="secondary")
    if e >= 1:
        spikes(b, "Body", "IceShard", [(0.1, bh * 0.45, 0.05), (-0.1, bh * 0.44, -0.12)], (0.1, 0.2, 0.1),
               tilt=-15)
        b.pair("Claw", "LegFL", "cone", (0, -0.2, 0.07), (0.05, 0.06, 0.05), "white", (90, 0, 0),
               parents=("LegFL", "LegFR"))
    if e >= 2:
        b.add("ChestArmor", "Body", "box", (0, 0.0, bl * 0.42), (bw * 0.6, bh * 0.55, 0.06), "secondary")
        spikes(b, "Body", "BigShard", [(0.0, bh * 0.5, -0.32), (0.14, bh * 0.4, -0.2)], (0.12, 0.28, 0.12),
               tilt=-25)


def _cat(b, s, e, r, bw, bh, bl, head):
    _ears(b, head, "cone", (0.1, 0.16, 0.05), spread=0.28, tilt=(0, 0, -14))
    tail = _quad_tail(b, bh, bl, "capsule", (0.07, 0.18, 0.07), tilt=-150)
    b.add("TailTip", tail, "capsule", (0, 0.36, 0), (0.07, 0.14, 0.07), "secondary", (30, 0, 0), (0, 0.12, 0))
    if e >= 2:
        b.pair("Blade", "Body", "cone", (bw * 0.4, bh * 0.35, bl * 0.2), (0.06, 0.24, 0.06), "accent",
               (-40, 0, -25))
        b.add("Mark", "Head", "box", (0, head * 0.32, head * 0.32), (0.1, 0.04, 0.03), "accent")
        b.add("Collar", "Body", "cylinder", (0, bh * 0.2, bl * 0.4), (bw * 0.7, 0.06, 0.2), "secondary", (60, 0, 0))


def _qilin(b, s, e, r, bw, bh, bl, head):
    horns = b.pair("Horn", "Head", "cone", (head * 0.18, head * 0.42, -0.05), (0.06, 0.22, 0.06), "ultimate",
                   (-30, 0, -15), (0, 0.08, 0))
    b.pair("HornBranch", None, "cone", (0, 0.12, 0), (0.04, 0.12, 0.04), "ultimate", (0, 0, -50), (0, 0.05, 0),
           parents=horns)
    spikes(b, "Neck", "Mane", [(0, 0.1 + i * 0.1, -0.1) for i in range(3)], (0.08, 0.16, 0.05), tilt=-50)
    _quad_tail(b, bh, bl, "cone", (0.14, 0.34, 0.14), color="accent", tilt=-135)
    b.add("Beard", "Snout", "cone", (0, -0.08, 0.02), (0.05, 0.12, 0.05), "secondary", (180, 0, 0))


_QUAD_EXTRAS = {"turtle": _turtle, "sprout": _sprout, "fox": _fox, "rhino": _rhino, "bear": _bear,
                "cat": _cat, "qilin": _qilin}
