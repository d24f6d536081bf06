"""Pieces shared by the archetype builders: faces, crowns, spikes, and the jitter that keeps two
species of one archetype from looking cloned."""


class Shape:
    """Per-species proportions: `j()` draws a factor near 1 from the species' own generator."""

    def __init__(self, r, spread=0.06):
        self.r = r
        self.spread = spread

    def j(self, spread=None):
        s = self.spread if spread is None else spread
        return self.r.uniform(1.0 - s, 1.0 + s)


def eyes(b, parent, centre, spacing, size, pupils=True, color="white", pupil_color="eye", forward=0.0):
    """Two eyes on the front of a head; with pupils, each eye gets a dark sphere set a little
    forward of it (children of the eyes, so they follow the head)."""
    _, y, z = centre
    eye_l, eye_r = b.pair("Eye", parent, "sphere", (spacing, y, z), (size, size, size * 0.7), color)
    if pupils:
        p = size * 0.55
        b.pair("Pupil", None, "sphere", (0.0, 0.0, size * 0.28 + forward), (p, p, p * 0.6), pupil_color,
               parents=(eye_l, eye_r))
    return eye_l, eye_r


def spikes(b, parent, name, points, size, color="accent", tilt=-30.0):
    """A row of cones along a back: `points` are their node positions in the parent's frame."""
    names = []
    for i, p in enumerate(points):
        names.append(b.add("%s%d" % (name, i + 1), parent, "cone", p, size, color, (tilt, 0, 0)))
    return names


def crown(b, head, top, width):
    """The ultimate form's golden crown: a band and three points, shown only while the monster's
    slot is ultimate."""
    band = b.add("UltimateCrown", head, "cylinder", top, (width, width * 0.28, width), "ultimate",
                 ultimate=True)
    h = width * 0.45
    for i, x in enumerate((-width * 0.32, 0.0, width * 0.32)):
        b.add("UltimateCrownPoint%d" % (i + 1), band, "cone", (x, width * 0.14 + h * 0.5, 0.0),
              (width * 0.22, h * (1.3 if i == 1 else 1.0), width * 0.22), "ultimate", ultimate=True)
    return band
