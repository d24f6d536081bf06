"""A tiny software rasteriser and PNG encoder (standard library only): opaque convex polygons
painted in order with two-by-two supersampling, and an optional dark outline where one painted
shape meets another or the background. Rows are Python lists so that spans fill by slicing."""

import math
import struct
import zlib

from common import hex_to_rgb

SS = 2  # supersampling factor per axis


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width * SS, height * SS
        self.out_w, self.out_h = width, height
        self.r = [[0.0] * self.w for _ in range(self.h)]
        self.g = [[0.0] * self.w for _ in range(self.h)]
        self.b = [[0.0] * self.w for _ in range(self.h)]
        self.a = [[0.0] * self.w for _ in range(self.h)]
        self.ids = [[0] * self.w for _ in range(self.h)]
        self._next_id = 1

    def polygon(self, points, color, gradient=0.0, shape_id=None):
        """Fills a convex polygon given in output pixels (x right, y down). `gradient` lightens the
        top and darkens the bottom of the shape by up to that fraction."""
        if len(points) < 3:
            return
        pts = [(x * SS, y * SS) for x, y in points]
        if shape_id is None:
            self._next_id += 1
            shape_id = self._next_id
        rgb = hex_to_rgb(color) if isinstance(color, str) else color
        ys = [p[1] for p in pts]
        top, span = min(ys), max(1e-6, max(ys) - min(ys))
        y0, y1 = max(0, int(math.floor(top))), min(self.h - 1, int(math.ceil(max(ys))))
        edges = list(zip(pts, pts[1:] + pts[:1]))
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = [xa + (yc - ya) * (xb - xa) / (yb - ya) for (xa, ya), (xb, yb) in edges
                  if (ya <= yc < yb) or (yb <= yc < ya)]
            if len(xs) < 2:
                continue
            xa = max(0, int(math.ceil(min(xs) - 0.5)))
            xb = min(self.w - 1, int(math.floor(max(xs) - 0.5)))
            n = xb - xa + 1
            if n <= 0:
                continue
            k = 1.0 + gradient * (0.5 - (yc - top) / span) * 2.0
            self.r[y][xa:xb + 1] = [min(1.0, rgb[0] * k)] * n
            self.g[y][xa:xb + 1] = [min(1.0, rgb[1] * k)] * n
            self.b[y][xa:xb + 1] = [min(1.0, rgb[2] * k)] * n
            self.a[y][xa:xb + 1] = [1.0] * n
            self.ids[y][xa:xb + 1] = [shape_id] * n

    def ellipse(self, cx, cy, rx, ry, color, gradient=0.0, rotation=0.0, segments=40):
        c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
        pts = []
        for i in range(segments):
            t = 2 * math.pi * i / segments
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + x * c - y * s, cy + x * s + y * c))
        self.polygon(pts, color, gradient)

    def outline(self, color, width=2):
        """Paints `color` where the painted shape changes within `width` pixels (shape to shape,
        or shape to background)."""
        cr, cg, cb = hex_to_rgb(color)
        d = max(1, width * SS // 2)
        zero = [0] * self.w
        ids = self.ids
        marks = []
        for y in range(self.h):
            row = ids[y]
            up = ids[y - d] if y >= d else zero
            down = ids[y + d] if y + d < self.h else zero
            right = row[d:] + [0] * d
            left = [0] * d + row[:-d]
            marks.append([x for x, (c, a, b, e, f) in enumerate(zip(row, up, down, right, left))
                          if c != a or c != b or c != e or c != f])
        for y, xs in enumerate(marks):
            for x in xs:
                self.r[y][x], self.g[y][x], self.b[y][x], self.a[y][x] = cr, cg, cb, 1.0

    def png(self):
        raw = bytearray()
        for oy in range(self.out_h):
            y = oy * SS
            sums = []
            for channel in (self.r, self.g, self.b, self.a):
                r0, r1 = channel[y], channel[y + 1]
                sums.append([p + q + s + t for p, q, s, t in zip(r0[0::2], r0[1::2], r1[0::2], r1[1::2])])
            raw.append(0)
            for sr, sg, sb, sa in zip(*sums):
                if sa > 0:
                    raw += bytes((int(sr / sa * 255 + 0.5), int(sg / sa * 255 + 0.5), int(sb / sa * 255 + 0.5),
                                  int(sa / 4 * 255 + 0.5)))
                else:
                    raw += b"\x00\x00\x00\x00"
        return encode_png(self.out_w, self.out_h, bytes(raw))


def encode_png(width, height, raw_rows):
    """RGBA, 8 bits per channel; `raw_rows` holds each row prefixed by its filter byte."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw_rows, 9))
            + chunk(b"IEND", b""))


def convex_hull(points):
    pts = sorted(set((round(x, 4), round(y, 4)) for x, y in points))
    if len(pts) <= 2:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]
