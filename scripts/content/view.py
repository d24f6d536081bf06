"""What the trainer's level camera sees.

The camera is a child of the trainer (it turns with the aim): behind and above the right shoulder,
looking down on the step ahead, so that the trainer stands in the lower part of the portrait view,
seen from behind, and the step's monsters stand in its middle, clear above the trainer's head. The
level maps place their monsters with `view_point` (the trainer at a landing point, facing +Z, as
on arrival), and the self-check holds them to it.
"""

import math

from common import rot_x

TRAINER_CAMERA = {"position": [0.45, 4.4, -6.8], "rotation": [16.0, 0.0, 0.0], "fieldOfView": 56.0}

SCREEN_ASPECT = 1248.0 / 2688.0  # width / height of the portrait reference screen
TRAINER_HEIGHT = 1.8  # metres, feet to the top of the cap
LABEL_HEIGHT = 2.2    # metres: above the tallest first form's name label
SIDE_MARGIN = 0.1     # of the view's width kept clear on each side, so that a name label fits
TOP_MARGIN = 0.12     # of the view's height under the level's title


def view_point(landing, point, height=0.0):
    """Where the point `height` metres above the ground point `point` appears in the view of the
    trainer standing at `landing` facing +Z: (x, y) as fractions of the view from its top left, or
    None when it is behind the camera."""
    eye = [landing[i] + TRAINER_CAMERA["position"][i] for i in range(3)]
    d = [point[0] - eye[0], point[1] + height - eye[1], point[2] - eye[2]]
    # Into the camera's axes: undo its pitch (a positive pitch looks down).
    local = rot_x(d, -TRAINER_CAMERA["rotation"][0])
    if local[2] <= 0.1:
        return None
    half = math.tan(math.radians(TRAINER_CAMERA["fieldOfView"] / 2))
    x = local[0] / (local[2] * half * SCREEN_ASPECT)
    y = local[1] / (local[2] * half)
    return (0.5 + x / 2, 0.5 - y / 2)


def trainer_head(landing):
    """The view's height fraction of the top of the trainer's cap."""
    return view_point(landing, landing, TRAINER_HEIGHT)[1]


def in_clear_view(landing, point):
    """Whether a monster at `point` is seen whole with its name label, above the trainer's head,
    by the trainer standing at `landing` facing +Z."""
    feet, label = view_point(landing, point), view_point(landing, point, LABEL_HEIGHT)
    if feet is None or label is None:
        return False
    inside = all(SIDE_MARGIN <= p[0] <= 1 - SIDE_MARGIN for p in (feet, label))
    return inside and label[1] >= TOP_MARGIN and feet[1] < trainer_head(landing)


def clear_span(landing, ahead):
    """The interval of x (world metres) where a monster `ahead` metres in front of `landing` is
    seen whole with its label, inside the side margins."""
    lo, hi = -math.inf, math.inf
    for height in (0.0, LABEL_HEIGHT):
        # A view's x is linear in the world's x at a fixed depth: solve for the two margins.
        z = landing[2] + ahead
        a = view_point(landing, [landing[0], 0.0, z], height)[0]
        b = view_point(landing, [landing[0] + 1.0, 0.0, z], height)[0]
        left, right = (SIDE_MARGIN - a) / (b - a), (1 - SIDE_MARGIN - a) / (b - a)
        lo, hi = max(lo, landing[0] + left), min(hi, landing[0] + right)
    return lo, hi
