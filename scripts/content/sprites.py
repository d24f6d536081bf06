"""Pictures drawn from the content itself: monster portraits and codex lock pictures projected from
the body plans, and the bonus, achievement and store icons."""

import math

from common import add, mat_vec, mix, rot_x, rot_y, shade
from raster import Canvas, convex_hull

PORTRAIT = 192
OUTLINE = "#2a2633"

# Sample points of each primitive in its own unit frame (before the part's scale).
_SAMPLES = {}


def _samples(shape):
    if shape in _SAMPLES:
        return _SAMPLES[shape]
    pts = []
    if shape == "box":
        pts = [(x, y, z) for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]
    elif shape in ("sphere", "capsule"):
        ends = (0.0,) if shape == "sphere" else (-0.5, 0.5)
        for cy in ends:
            for i in range(7):
                lat = -math.pi / 2 + math.pi * i / 6
                for k in range(14):
                    lon = 2 * math.pi * k / 14
                    pts.append((0.5 * math.cos(lat) * math.cos(lon), cy + 0.5 * math.sin(lat),
                                0.5 * math.cos(lat) * math.sin(lon)))
    elif shape == "cylinder":
        for y in (-0.5, 0.5):
            pts += [(0.5 * math.cos(2 * math.pi * k / 16), y, 0.5 * math.sin(2 * math.pi * k / 16)) for k in range(16)]
    elif shape == "cone":
        pts = [(0.5 * math.cos(2 * math.pi * k / 16), -0.5, 0.5 * math.sin(2 * math.pi * k / 16)) for k in range(16)]
        pts.append((0.0, 0.5, 0.0))
    _SAMPLES[shape] = pts
    return pts


def _project(body, include_ultimate, yaw=-28.0, pitch=8.0):
    """Each part as (depth, 2D hull, colour slot, name) seen from the front-right, slightly above."""
    frames = body.node_frames()
    shapes = []
    for part in body.parts:
        if part.get("ultimate") and not include_ultimate:
            continue
        origin, basis = frames[part["name"]]
        offset = part.get("offset", [0, 0, 0])
        pts2, depth = [], 0.0
        for p in _samples(part["shape"]):
            local = [offset[i] + p[i] * part["scale"][i] for i in range(3)]
            v = rot_x(rot_y(add(origin, mat_vec(basis, local)), yaw), pitch)
            pts2.append((-v[0], v[1]))  # the viewer faces the model: its +X appears on the left
            depth += v[2]
        shapes.append((depth / len(pts2), convex_hull(pts2), part["color"], part["name"]))
    # Far parts first; the model faces the viewer, so larger z is nearer.
    shapes.sort(key=lambda s: s[0])
    return shapes


def _fit(shapes, size, margin=0.1):
    xs = [x for _, hull, _, _ in shapes for x, _ in hull]
    ys = [y for _, hull, _, _ in shapes for _, y in hull]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    k = size * (1 - 2 * margin) / max(w, h)
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    return lambda x, y: (size / 2 + (x - cx) * k, size / 2 - (y - cy) * k)


def portrait(body, colors, size=PORTRAIT):
    shapes = _project(body, include_ultimate=False)
    to_px = _fit(shapes, size)
    canvas = Canvas(size, size)
    for _, hull, slot, _ in shapes:
        canvas.polygon([to_px(x, y) for x, y in hull], colors[slot], gradient=0.12)
    canvas.outline(OUTLINE, width=2)
    return canvas.png()


def lock_picture(body, size=PORTRAIT):
    """The codex picture of a species caught before but not owned now: its grey silhouette behind
    a padlock."""
    shapes = _project(body, include_ultimate=False)
    to_px = _fit(shapes, size, margin=0.14)
    canvas = Canvas(size, size)
    for _, hull, _, _ in shapes:
        canvas.polygon([to_px(x, y) for x, y in hull], "#8d93a1", shape_id=1)
    canvas.outline("#5d6270", width=2)
    _padlock(canvas, size * 0.72, size * 0.72, size * 0.2)
    return canvas.png()


def _padlock(canvas, cx, cy, s):
    shackle = [(cx - s * 0.32 + s * 0.64 * (0.5 - 0.5 * math.cos(math.pi * i / 12)),
                cy - s * 0.35 - s * 0.42 * math.sin(math.pi * i / 12)) for i in range(13)]
    for a, b in zip(shackle, shackle[1:]):
        _thick_line(canvas, a, b, s * 0.12, "#4a4f5c")
    canvas.polygon([(cx - s * 0.5, cy - s * 0.35), (cx + s * 0.5, cy - s * 0.35), (cx + s * 0.5, cy + s * 0.45),
                    (cx - s * 0.5, cy + s * 0.45)], "#f2c14e", gradient=0.2)
    canvas.ellipse(cx, cy + s * 0.02, s * 0.1, s * 0.12, "#4a4f5c")


def _thick_line(canvas, a, b, width, color):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    canvas.polygon([(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)],
                   color)


# --- icons -------------------------------------------------------------------------------------

def _badge(canvas, size, color):
    canvas.ellipse(size / 2, size / 2, size * 0.47, size * 0.47, shade(color, -0.2))
    canvas.ellipse(size / 2, size / 2, size * 0.42, size * 0.42, color, gradient=0.15)


def _berry(canvas, cx, cy, s):
    for dx, dy in ((-0.22, 0.12), (0.22, 0.12), (0.0, -0.14)):
        canvas.ellipse(cx + dx * s, cy + dy * s, s * 0.26, s * 0.26, "#c2185b", gradient=0.3)
        canvas.ellipse(cx + dx * s - s * 0.08, cy + dy * s - s * 0.08, s * 0.06, s * 0.05, "#f8bbd0")
    canvas.ellipse(cx + s * 0.1, cy - s * 0.42, s * 0.22, s * 0.09, "#43a047", rotation=-25)


def _drop(canvas, cx, cy, s):
    canvas.polygon([(cx, cy - s * 0.55), (cx + s * 0.3, cy), (cx - s * 0.3, cy)], "#29b6f6")
    canvas.ellipse(cx, cy + s * 0.08, s * 0.34, s * 0.34, "#29b6f6", gradient=0.25)
    canvas.ellipse(cx - s * 0.12, cy - s * 0.02, s * 0.07, s * 0.1, "#e1f5fe")


def _leaf(canvas, cx, cy, s):
    canvas.ellipse(cx, cy, s * 0.52, s * 0.26, "#66bb6a", rotation=-35, gradient=0.25)
    _thick_line(canvas, (cx - s * 0.42, cy + s * 0.3), (cx + s * 0.38, cy - s * 0.26), s * 0.05, "#2e7d32")


def _cube(canvas, cx, cy, s, top, side, front):
    h = s * 0.5
    canvas.polygon([(cx, cy - h), (cx + h * 0.87, cy - h * 0.5), (cx, cy), (cx - h * 0.87, cy - h * 0.5)], top)
    canvas.polygon([(cx - h * 0.87, cy - h * 0.5), (cx, cy), (cx, cy + h), (cx - h * 0.87, cy + h * 0.5)], side)
    canvas.polygon([(cx, cy), (cx + h * 0.87, cy - h * 0.5), (cx + h * 0.87, cy + h * 0.5), (cx, cy + h)], front)


def _star(canvas, cx, cy, s, color):
    pts = []
    for i in range(10):
        r = s * (0.5 if i % 2 == 0 else 0.2)
        a = -math.pi / 2 + math.pi * i / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    # A star is not convex: paint it as five triangles around a pentagon.
    canvas.polygon(pts[1::2], color)
    for i in range(0, 10, 2):
        canvas.polygon([pts[i - 1], pts[i], pts[(i + 1) % 10]], color)


def draw_symbol(canvas, symbol, cx, cy, s):
    if symbol == "berry":
        _berry(canvas, cx, cy, s)
    elif symbol == "drop":
        _drop(canvas, cx, cy, s)
    elif symbol == "leaf":
        _leaf(canvas, cx, cy, s)
    elif symbol == "cube":
        _cube(canvas, cx, cy, s, "#e3f2fd", "#64b5f6", "#1e88e5")
    elif symbol == "supercube":
        _cube(canvas, cx, cy, s, "#fff3c4", "#b388ff", "#7c4dff")
        _star(canvas, cx + s * 0.22, cy + s * 0.12, s * 0.3, "#ffd54a")
    elif symbol == "play":
        canvas.polygon([(cx - s * 0.25, cy - s * 0.35), (cx + s * 0.38, cy), (cx - s * 0.25, cy + s * 0.35)], "#ffffff")
    elif symbol == "star":
        _star(canvas, cx, cy, s, "#ffd54a")
    elif symbol == "arrow":
        canvas.polygon([(cx, cy - s * 0.45), (cx + s * 0.38, cy), (cx - s * 0.38, cy)], "#ffffff")
        canvas.polygon([(cx - s * 0.15, cy), (cx + s * 0.15, cy), (cx + s * 0.15, cy + s * 0.42),
                        (cx - s * 0.15, cy + s * 0.42)], "#ffffff")
    elif symbol == "infinity":
        for dx in (-0.22, 0.22):
            canvas.ellipse(cx + dx * s, cy, s * 0.22, s * 0.22, "#ffffff")
            canvas.ellipse(cx + dx * s, cy, s * 0.11, s * 0.11, "#4caf50")
    elif symbol == "lock":
        _padlock(canvas, cx, cy + s * 0.06, s * 0.95)
    elif symbol == "noads":
        canvas.ellipse(cx, cy, s * 0.42, s * 0.42, "#ffffff")
        canvas.ellipse(cx, cy, s * 0.32, s * 0.32, "#e53935")
        _thick_line(canvas, (cx - s * 0.24, cy + s * 0.24), (cx + s * 0.24, cy - s * 0.24), s * 0.1, "#ffffff")


def icon(symbol, size, background=None):
    canvas = Canvas(size, size)
    if background:
        _badge(canvas, size, background)
    draw_symbol(canvas, symbol, size / 2, size / 2, size * (0.62 if background else 0.8))
    return canvas.png()


def wide_icon(symbol, width, height, background):
    canvas = Canvas(width, height)
    canvas.polygon([(width * 0.06, height * 0.1), (width * 0.94, height * 0.1), (width * 0.94, height * 0.9),
                    (width * 0.06, height * 0.9)], mix(background, "#ffffff", 0.55), gradient=0.1)
    draw_symbol(canvas, symbol, width / 2, height / 2, height * 0.72)
    return canvas.png()


def monster_badge(body, colors, size, background):
    """A species portrait on a round badge (the random-monster rewards)."""
    shapes = _project(body, include_ultimate=False)
    to_px = _fit(shapes, size, margin=0.2)
    canvas = Canvas(size, size)
    _badge(canvas, size, background)
    for _, hull, slot, _ in shapes:
        canvas.polygon([to_px(x, y) for x, y in hull], colors[slot], gradient=0.12)
    return canvas.png()

