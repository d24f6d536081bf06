"""The gashapon machine: a 2D skeleton of our own format (Skeletons/GashaponMachine.json, read by
engine::SkeletonJson) and the pictures of its parts (Skeletons/GashaponMachine/*.png).

A glass globe full of capsules on a purple body with a crank, four lamps and a prize chute; a star
on top. Its first animation, "idle", loops while the menu is open (the globe bobs, the lamps take
turns, the star breathes); its second, "draw", is what the game plays once per loop of a draw (the
crank makes one turn, the globe shakes, the capsules tumble, the lamps flash)."""

import math

from raster import Canvas

FOLDER = "Skeletons/GashaponMachine"

CAPSULE_COLORS = {"red": ("#ef5350", "#b71c1c"), "blue": ("#42a5f5", "#0d47a1"),
                  "green": ("#66bb6a", "#1b5e20"), "yellow": ("#ffca28", "#ff6f00")}

# Capsules in the globe, in the globe bone's frame: (colour, x, y, turn).
CAPSULES = [("red", -110, -120, 20), ("blue", 0, -140, -10), ("green", 110, -115, 35),
            ("yellow", -150, -30, -25), ("red", -50, -50, 60), ("green", 60, -45, -40),
            ("blue", 150, -20, 15), ("yellow", -90, 50, 10), ("blue", 20, 40, -70),
            ("red", 110, 70, 45), ("green", -20, 120, -15)]

LAMPS = [-180, -60, 60, 180]
LAMP_ON, LAMP_OFF, LAMP_FLASH = "#ffe082", "#ff8f00", "#ff5252"


def _picture(width, height, paint, outline="#3a1f55"):
    canvas = Canvas(width, height)
    paint(canvas, width, height)
    if outline:
        canvas.outline(outline, 3)
    return canvas.png()


def _rounded_rect(canvas, x0, y0, x1, y1, r, color, gradient=0.0):
    pts = []
    for cx, cy, start in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(7):
            a = math.radians(start + 15 * i)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    canvas.polygon(pts, color, gradient)


def body_picture():
    def paint(c, w, h):
        # A body widening towards its foot.
        c.polygon([(70, 0), (w - 70, 0), (w - 10, h - 60), (10, h - 60)], "#8e44ad", gradient=0.35)
        _rounded_rect(c, 0, h - 80, w, h, 30, "#5e2a84", gradient=0.2)
        c.polygon([(110, 40), (w - 110, 40), (w - 90, 70), (90, 70)], "#c39bd3")
    return _picture(520, 420, paint)


def ring_picture():
    return _picture(360, 70, lambda c, w, h: _rounded_rect(c, 0, 0, w, h, 34, "#f5b041", gradient=0.5))


def globe_picture():
    def paint(c, w, h):
        c.ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, "#d6eaf8", gradient=0.15, segments=72)
    return _picture(460, 460, paint, outline=None)


def shine_picture():
    return _picture(120, 200, lambda c, w, h: c.ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, "#ffffff", segments=36),
                    outline=None)


def rim_picture():
    def paint(c, w, h):
        c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, "#5d6d7e", segments=80)
        c.ellipse(w / 2, h / 2, w / 2 - 14, h / 2 - 14, "#000000", segments=80)
    canvas = Canvas(472, 472)
    paint(canvas, 472, 472)
    # Keep the ring only: the inner disc goes back to transparent.
    cx = cy = 472 * 2 / 2
    inner = (472 - 28) * 2 / 2
    for y in range(canvas.h):
        for x in range(canvas.w):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 < inner * inner:
                canvas.r[y][x] = canvas.g[y][x] = canvas.b[y][x] = canvas.a[y][x] = 0.0
    return canvas.png()


def capsule_picture(color):
    top, bottom = CAPSULE_COLORS[color]

    def paint(c, w, h):
        c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "#fdfefe", segments=40)
        pts = [(w / 2 + (w / 2 - 3) * math.cos(math.radians(a)), h / 2 + (h / 2 - 3) * math.sin(math.radians(a)))
               for a in range(0, 181, 10)]
        c.polygon(pts, top, gradient=0.3)
        c.polygon([(6, h / 2 - 4), (w - 6, h / 2 - 4), (w - 6, h / 2 + 4), (6, h / 2 + 4)], bottom)
    return _picture(96, 96, paint)


def cap_picture():
    def paint(c, w, h):
        pts = [(w / 2 + (w / 2 - 2) * math.cos(math.radians(a)), h - 2 - (h - 40) * math.sin(math.radians(a)))
               for a in range(0, 181, 10)]
        c.polygon(pts, "#8e44ad", gradient=0.4)
        _rounded_rect(c, 0, h - 40, w, h, 18, "#5e2a84")
    return _picture(260, 120, paint)


def star_picture():
    def paint(c, w, h):
        pts = []
        for i in range(10):
            r = (w / 2 - 4) if i % 2 == 0 else (w / 2 - 4) * 0.45
            a = math.radians(-90 + 36 * i)
            pts.append((w / 2 + r * math.cos(a), h / 2 + 4 + r * math.sin(a)))
        # A star is not convex: fan it from the centre.
        for i in range(10):
            c.polygon([(w / 2, h / 2 + 4), pts[i], pts[(i + 1) % 10]], "#ffd54f", gradient=0.3, shape_id=7)
    return _picture(140, 140, paint)


def knob_picture():
    def paint(c, w, h):
        c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "#f5b041", gradient=0.3, segments=48)
        c.polygon([(w / 2 - 14, 14), (w / 2 + 14, 14), (w / 2 + 14, h - 14), (w / 2 - 14, h - 14)], "#ba4a00")
    return _picture(130, 130, paint)


def lamp_picture():
    return _picture(64, 64, lambda c, w, h: c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "#ffffff", segments=32))


def chute_picture():
    return _picture(200, 120, lambda c, w, h: _rounded_rect(c, 0, 0, w, h, 36, "#2c1a3d", gradient=0.2))


def shadow_picture():
    return _picture(600, 80, lambda c, w, h: c.ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, "#000000", segments=48),
                    outline=None)


def pictures():
    out = {"body": body_picture(), "ring": ring_picture(), "globe": globe_picture(), "shine": shine_picture(),
           "rim": rim_picture(), "cap": cap_picture(), "star": star_picture(), "knob": knob_picture(),
           "lamp": lamp_picture(), "chute": chute_picture(), "shadow": shadow_picture()}
    for color in CAPSULE_COLORS:
        out["capsule_" + color] = capsule_picture(color)
    return out


def _image(name):
    return FOLDER + "/" + name


def _slot(name, bone, attachment, width, height, x=0, y=0, color=None, rotation=0):
    entry = {"name": name, "image": _image(attachment), "x": x, "y": y, "width": width, "height": height}
    if rotation:
        entry["rotation"] = rotation
    slot = {"name": name, "bone": bone, "attachment": name, "attachments": [entry]}
    if color:
        slot["color"] = color
    return slot


def _keys(pairs, field="value", curve="inOutSine"):
    return [{"time": t, field: v, "curve": curve} for t, v in pairs]


def skeleton():
    bones = [{"name": "root"},
             {"name": "base", "parent": "root"},
             {"name": "globe", "parent": "root", "x": 0, "y": 640},
             {"name": "knob", "parent": "base", "x": 0, "y": 250},
             {"name": "star", "parent": "globe", "x": 0, "y": 280}]
    bones += [{"name": "capsule%d" % i, "parent": "globe", "x": x, "y": y, "rotation": turn}
              for i, (_, x, y, turn) in enumerate(CAPSULES)]
    bones += [{"name": "lamp%d" % i, "parent": "base", "x": x, "y": 380} for i, x in enumerate(LAMPS)]

    slots = [_slot("shadow", "root", "shadow", 600, 80, y=20, color="#00000055"),
             _slot("body", "base", "body", 520, 420, y=210),
             _slot("chute", "base", "chute", 200, 120, y=110),
             _slot("ring", "globe", "ring", 360, 70, y=-215)]
    slots += [_slot("capsule%d" % i, "capsule%d" % i, "capsule_" + color, 96, 96)
              for i, (color, _, _, _) in enumerate(CAPSULES)]
    slots += [_slot("globe", "globe", "globe", 460, 460, color="#ffffff66"),
              _slot("shine", "globe", "shine", 120, 200, x=-110, y=90, color="#ffffffaa", rotation=-30),
              _slot("rim", "globe", "rim", 472, 472),
              _slot("cap", "globe", "cap", 260, 120, y=250),
              _slot("star", "star", "star", 140, 140, y=40),
              _slot("knob", "knob", "knob", 130, 130)]
    slots += [_slot("lamp%d" % i, "lamp%d" % i, "lamp", 64, 64, color=LAMP_ON) for i in range(len(LAMPS))]

    idle = [{"bone": "globe", "type": "translate", "keys": [{"time": 0, "x": 0, "y": 0, "curve": "inOutSine"},
                                                            {"time": 1.2, "x": 0, "y": 10, "curve": "inOutSine"},
                                                            {"time": 2.4, "x": 0, "y": 0}]},
            {"bone": "star", "type": "scale", "keys": [{"time": 0, "x": 1, "y": 1, "curve": "inOutSine"},
                                                       {"time": 1.2, "x": 1.12, "y": 1.12, "curve": "inOutSine"},
                                                       {"time": 2.4, "x": 1, "y": 1}]}]
    for i in range(len(LAMPS)):
        on = i * 0.6
        idle.append({"slot": "lamp%d" % i, "type": "color",
                     "keys": [{"time": 0, "color": LAMP_OFF, "curve": "stepped"},
                              {"time": on, "color": LAMP_ON, "curve": "stepped"},
                              {"time": on + 0.6, "color": LAMP_OFF, "curve": "stepped"},
                              {"time": 2.4, "color": LAMP_OFF}]})

    draw_length = 0.6
    draw = [{"bone": "knob", "type": "rotate", "keys": _keys([(0, 0), (draw_length, -360)], curve="inOutQuad")},
            {"bone": "globe", "type": "rotate", "keys": _keys([(0, 0), (0.15, 5), (0.3, -5), (0.45, 3), (draw_length, 0)])},
            {"bone": "globe", "type": "scale", "keys": [{"time": 0, "x": 1, "y": 1, "curve": "outQuad"},
                                                        {"time": 0.2, "x": 1.05, "y": 0.96, "curve": "outBack"},
                                                        {"time": draw_length, "x": 1, "y": 1}]},
            {"bone": "star", "type": "rotate", "keys": _keys([(0, 0), (draw_length, 72)], curve="outBack")}]
    for i, (_, x, y, turn) in enumerate(CAPSULES):
        # Each capsule jumps and turns, the higher ones less.
        lift = 34 - (y + 150) * 0.08 + (i % 3) * 6
        side = (1 if i % 2 else -1) * (10 + (i % 4) * 4)
        draw.append({"bone": "capsule%d" % i, "type": "translate",
                     "keys": [{"time": 0, "x": 0, "y": 0, "curve": "outQuad"},
                              {"time": 0.25, "x": side, "y": round(lift, 1), "curve": "outBounce"},
                              {"time": draw_length, "x": 0, "y": 0}]})
        draw.append({"bone": "capsule%d" % i, "type": "rotate",
                     "keys": _keys([(0, 0), (draw_length, 180 if i % 2 else -180)], curve="inOutQuad")})
    for i in range(len(LAMPS)):
        draw.append({"slot": "lamp%d" % i, "type": "color",
                     "keys": [{"time": 0, "color": LAMP_FLASH if i % 2 else LAMP_ON, "curve": "stepped"},
                              {"time": 0.15, "color": LAMP_ON if i % 2 else LAMP_FLASH, "curve": "stepped"},
                              {"time": 0.3, "color": LAMP_FLASH if i % 2 else LAMP_ON, "curve": "stepped"},
                              {"time": 0.45, "color": LAMP_ON if i % 2 else LAMP_FLASH, "curve": "stepped"},
                              {"time": draw_length, "color": LAMP_ON}]})

    return {"name": "GashaponMachine", "bounds": {"x": -320, "y": 0, "width": 640, "height": 980},
            "bones": bones, "slots": slots,
            "animations": [{"name": "idle", "duration": 2.4, "timelines": idle},
                           {"name": "draw", "duration": draw_length, "timelines": draw}]}


def write(out):
    for name, data in pictures().items():
        out.binary(FOLDER + "/" + name + ".png", data)
    out.json(FOLDER + ".json", skeleton())
