"""Shared helpers of the content generator: seeded randomness, colours, small vector maths and
deterministic writers.

Every length is in metres, +Y is up, +Z is forward; rotations are Euler angles in degrees, applied
Z first, then X, then Y (the engine's FromEuler order).
"""

import colorsys
import json
import math
import os
import random

SEED = 20261222


def rng(*keys):
    """A random generator of its own for one piece of content, so that adding content elsewhere
    never changes what was generated here."""
    text = ":".join(str(k) for k in (SEED,) + keys)
    value = 0
    for ch in text.encode("utf-8"):
        value = (value * 131 + ch) % (2 ** 61 - 1)
    return random.Random(value)


def r3(v):
    """Rounds to millimetres (and thousandths of a degree) so the files stay short and stable."""
    if isinstance(v, (list, tuple)):
        return [r3(x) for x in v]
    out = round(float(v), 3)
    return 0.0 if out == 0 else out


# --- colours -----------------------------------------------------------------------------------

def hex_to_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join("%02x" % max(0, min(255, int(round(c * 255)))) for c in rgb)


def shade(hex_color, lightness=0.0, saturation=0.0, hue=0.0):
    """Moves a colour in HLS space: lightness and saturation are added (-1..1), hue in turns."""
    r, g, b = hex_to_rgb(hex_color)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    h = (h + hue) % 1.0
    l = max(0.0, min(1.0, l + lightness))
    s = max(0.0, min(1.0, s + saturation))
    return rgb_to_hex(colorsys.hls_to_rgb(h, l, s))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def rgba01(hex_color, alpha=1.0):
    """[r, g, b, a] in 0..1, for records whose colour is four floats."""
    return r3(list(hex_to_rgb(hex_color)) + [alpha])


# --- vectors -----------------------------------------------------------------------------------

def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def scale_vec(a, s):
    return [a[0] * s, a[1] * s, a[2] * s]


def dist_xz(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def yaw_towards(frm, to):
    """The yaw (degrees about +Y) that turns +Z from `frm` towards `to`."""
    return math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])) % 360.0


def rot_x(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c]


def rot_y(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c]


def rot_z(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]]


def rotate_euler(v, euler):
    """Applies Euler degrees to a vector in the engine's order: Z, then X, then Y."""
    return rot_y(rot_x(rot_z(v, euler[2]), euler[0]), euler[1])


# --- writing -----------------------------------------------------------------------------------

def _is_flat(value):
    if isinstance(value, (list, tuple)):
        return all(not isinstance(x, (dict, list, tuple)) for x in value)
    return not isinstance(value, dict)


def to_json(value, level=0, width=220):
    """JSON text where number lists and small records stay on one line: a part of a body plan
    reads as one line instead of thirty."""
    pad = "  " * level
    one = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if _is_flat(value) or (isinstance(value, dict) and all(_is_flat(v) for v in value.values())
                           and len(one) + len(pad) <= width):
        return one
    inner = "  " * (level + 1)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (inner, json.dumps(k, ensure_ascii=False), to_json(v, level + 1, width))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}" if items else "{}"
    items = [inner + to_json(v, level + 1, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]" if items else "[]"


class Writer:
    """Writes files under the output root and remembers them, so that stale files of the folders
    this generator owns can be removed afterwards."""

    def __init__(self, root):
        self.root = root
        self.written = set()

    def _path(self, rel):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.written.add(os.path.normpath(path))
        return path

    def json(self, rel, data):
        text = to_json(data) + "\n"
        with open(self._path(rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    def text(self, rel, text):
        with open(self._path(rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    def binary(self, rel, data):
        with open(self._path(rel), "wb") as f:
            f.write(data)

    def remove_stale(self, folders, extensions=(".json", ".png", ".txt")):
        removed = []
        for folder in folders:
            base = os.path.join(self.root, folder)
            if not os.path.isdir(base):
                continue
            for name in sorted(os.listdir(base)):
                path = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(path) and name.endswith(extensions) and path not in self.written:
                    os.remove(path)
                    removed.append(os.path.relpath(path, self.root))
        return removed


# --- rotation matrices (row-major 3 x 3) -------------------------------------------------------

def _mat_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _mat_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _mat_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def euler_matrix(euler):
    """Y * X * Z: the vector is turned about Z first, then X, then Y."""
    return mat_mul(_mat_y(euler[1]), mat_mul(_mat_x(euler[0]), _mat_z(euler[2])))


IDENTITY = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
