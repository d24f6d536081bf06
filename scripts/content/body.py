"""The procedural body plan: a small tree of primitive parts.

A part is a node of the model (its position and rotation are relative to its parent node; nodes
carry no scale) that shows one primitive. The primitive is centred at `offset` in the node's frame
and sized by `scale`, which is the part's own and is not inherited by its children. So an arm
node sits at the shoulder, its capsule hangs below it through `offset`, and turning the node
swings the arm about the shoulder.

Primitive sizes before `scale` (the engine's MeshBuilder shapes): box 1 x 1 x 1; sphere diameter 1;
capsule diameter 1 and total height 2 along y; cylinder diameter 1, height 1 along y; cone base of
diameter 1 at y = -0.5 and apex at y = +0.5. All are centred on their origin.
"""

from common import IDENTITY, add, euler_matrix, mat_mul, mat_vec, r3

SHAPES = ("box", "sphere", "capsule", "cylinder", "cone")

# Half extents of each primitive before its scale.
_HALF = {"box": (0.5, 0.5, 0.5), "sphere": (0.5, 0.5, 0.5), "capsule": (0.5, 1.0, 0.5),
         "cylinder": (0.5, 0.5, 0.5), "cone": (0.5, 0.5, 0.5)}

COLOR_SLOTS = ("primary", "secondary", "accent", "eye", "white", "ultimate")


class Body:
    """Collects the parts of one model and checks their names as they come."""

    def __init__(self):
        self.parts = []
        self._by_name = {}

    def add(self, name, parent, shape, position, scale, color, rotation=(0, 0, 0), offset=(0, 0, 0),
            ultimate=False):
        assert shape in SHAPES, shape
        assert color in COLOR_SLOTS, color
        assert name not in self._by_name, "duplicate part " + name
        assert parent is None or parent in self._by_name, "unknown parent %s of %s" % (parent, name)
        part = {"name": name, "parent": parent, "shape": shape, "position": r3(position),
                "rotation": r3(rotation), "scale": r3(scale), "color": color}
        if any(abs(x) > 1e-9 for x in offset):
            part["offset"] = r3(offset)
        if ultimate:
            part["ultimate"] = True
        self.parts.append(part)
        self._by_name[name] = part
        return name

    def pair(self, base, parent, shape, position, scale, color, rotation=(0, 0, 0), offset=(0, 0, 0),
             ultimate=False, parents=None):
        """A left and a right part mirrored across the model's YZ plane; `position`, `rotation` and
        `offset` describe the right one (+X is the model's right). `parents` gives the two parents
        when they are themselves a pair."""
        lp, rp = parents if parents else (parent, parent)
        left = self.add(base + "L", lp, shape, (-position[0], position[1], position[2]), scale, color,
                        (rotation[0], -rotation[1], -rotation[2]), (-offset[0], offset[1], offset[2]),
                        ultimate)
        right = self.add(base + "R", rp, shape, position, scale, color, rotation, offset, ultimate)
        return left, right

    def has(self, name):
        return name in self._by_name

    def path(self, name):
        """The part's path from the model root, as animation clips name it ("Body/ArmR")."""
        names = []
        while name is not None:
            names.append(name)
            name = self._by_name[name]["parent"]
        return "/".join(reversed(names))

    def node_frames(self):
        """Model-space position and rotation matrix of every node."""
        frames = {}
        for part in self.parts:
            parent = part["parent"]
            if parent is None:
                origin, basis = [0.0, 0.0, 0.0], IDENTITY
            else:
                origin, basis = frames[parent]
            position = add(origin, mat_vec(basis, part["position"]))
            frames[part["name"]] = (position, mat_mul(basis, euler_matrix(part["rotation"])))
        return frames

    def part_boxes(self, include_ultimate=True):
        """Model-space axis-aligned boxes (min, max) of every primitive."""
        frames = self.node_frames()
        boxes = []
        for part in self.parts:
            if part.get("ultimate") and not include_ultimate:
                continue
            origin, basis = frames[part["name"]]
            centre = add(origin, mat_vec(basis, part.get("offset", [0, 0, 0])))
            half = [h * abs(s) for h, s in zip(_HALF[part["shape"]], part["scale"])]
            extent = [sum(abs(basis[i][k]) * half[k] for k in range(3)) for i in range(3)]
            boxes.append((part, [c - e for c, e in zip(centre, extent)], [c + e for c, e in zip(centre, extent)]))
        return boxes

    def bounds(self, include_ultimate=False):
        boxes = self.part_boxes(include_ultimate)
        lo = [min(b[1][i] for b in boxes) for i in range(3)]
        hi = [max(b[2][i] for b in boxes) for i in range(3)]
        return lo, hi

    def top_of(self, name):
        """Model-space point on top of a part's primitive."""
        for part, lo, hi in self.part_boxes():
            if part["name"] == name:
                return [(lo[0] + hi[0]) / 2, hi[1], (lo[2] + hi[2]) / 2]
        raise KeyError(name)
