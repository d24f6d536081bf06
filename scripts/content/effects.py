"""The resource manager's named templates besides the maps and the people: the particle effects
of fights and potions (Effects/), the egg of the hatching scene (Props/Egg) and the throwables
(Throwables/). Data/Resources.json names them (datafiles.resources_settings)."""

from common import r3

POTION_KINDS = ("Stun", "Heal", "Fire", "Ice")  # the game's Potions enum, in its order


def emitter(name, color, lifetime, speed, size, shape="cone", radius=0.2, angle=25.0, rate=0.0, bursts=(),
            duration=1.0, looping=False, gravity=0.0, size_end=1.0, fade_out=True, space="world", max_particles=40,
            position=(0, 0, 0), rotation=(0, 0, 0)):
    out = {"name": name, "position": r3(position), "rotation": r3(rotation), "duration": duration,
           "looping": looping, "rate": rate, "lifetime": r3(lifetime), "speed": r3(speed), "size": r3(size),
           "color": color, "gravity": gravity, "shape": shape, "radius": radius, "angle": angle,
           "sizeEnd": size_end, "fadeOut": fade_out, "space": space, "maxParticles": max_particles}
    if bursts:
        out["bursts"] = [{"time": t, "count": n} for t, n in bursts]
    return out


def knock():
    """Dizzy stars circling over a stunned monster's head for its 2 s (the monster destroys the
    effect). Spawned turned by (-90, 0, 0), so its local +Z (a cone's axis) points up."""
    return {"emitters": [
        emitter("Stars", "#ffe45c", (0.5, 0.8), (0.3, 0.6), (0.14, 0.22), radius=0.35, angle=70.0, rate=14.0,
                looping=True, space="local", size_end=0.6, max_particles=16),
        emitter("Sparks", "#fff7c2", (0.2, 0.35), (0.8, 1.4), (0.05, 0.09), radius=0.25, angle=80.0, rate=20.0,
                looping=True, space="local", size_end=0.2, max_particles=12),
    ]}


def rage():
    """Red flames rising around an enraged monster for as long as it lives (it is parented to the
    monster and turned by (-90, 0, 0): local +Z up)."""
    return {"emitters": [
        emitter("Flames", "#ff3d1f", (0.5, 0.8), (1.2, 2.0), (0.25, 0.4), radius=0.45, angle=12.0, rate=30.0,
                looping=True, gravity=-0.1, size_end=0.3, max_particles=40),
        emitter("Embers", "#ffb347", (0.6, 1.0), (1.5, 2.6), (0.06, 0.1), radius=0.5, angle=20.0, rate=12.0,
                looping=True, size_end=0.5, max_particles=16),
    ]}


def potion_eclat():
    """The burst of a potion on its first contact: glass shards and a splash, gone within 1.5 s."""
    return {"oneShot": {"maxSeconds": 1.5}, "emitters": [
        emitter("Shards", "#e3f6ff", (0.35, 0.6), (3.0, 5.0), (0.06, 0.12), shape="sphere", radius=0.15,
                bursts=((0.0, 18),), gravity=0.9, size_end=0.5, max_particles=18),
        emitter("Splash", "#bfe9ff", (0.25, 0.4), (0.5, 1.2), (0.5, 0.8), shape="sphere", radius=0.1,
                bursts=((0.0, 6),), size_end=1.8, max_particles=6),
    ]}


def potion_cloud(kind):
    """The cloud a potion of `kind` leaves where it burst (shown by the potion, destroyed with it)."""
    color = {"Stun": "#fff176", "Heal": "#81c784", "Fire": "#ff7043", "Ice": "#81d4fa"}[kind]
    return {"emitters": [
        emitter("Cloud", color, (0.8, 1.2), (0.4, 0.9), (0.6, 1.0), shape="sphere", radius=1.2, rate=18.0,
                duration=2.0, looping=True, gravity=-0.05, size_end=1.5, max_particles=40),
    ]}


def egg():
    """The egg of the hatching scene: a speckled shell on the ground, about 0.8 m tall."""
    parts = [
        {"name": "Shell", "parent": None, "shape": "sphere", "position": [0.0, 0.42, 0.0],
         "rotation": [0.0, 0.0, 0.0], "scale": [0.6, 0.8, 0.6], "color": "shell"},
    ]
    spots = [((0.2, 0.55, 0.18), 0.14), ((-0.22, 0.38, 0.16), 0.12), ((0.05, 0.7, -0.22), 0.1),
             ((-0.12, 0.24, -0.24), 0.13), ((0.25, 0.25, -0.1), 0.1)]
    for i, (at, size) in enumerate(spots):
        parts.append({"name": "Spot%d" % i, "parent": "Shell", "shape": "sphere",
                      "position": r3((at[0], at[1] - 0.42, at[2])), "rotation": [0.0, 0.0, 0.0],
                      "scale": r3((size, size, size * 0.5)), "color": "spot"})
    # What hatches: first forms of the catalogue's chains (a later form would hatch its first form).
    return {"colors": {"shell": "#fff8e7", "spot": "#7cc4a4"}, "parts": parts,
            "egg": {"fragments": 14, "openSeconds": 1.6, "monsterPool": [0, 3, 6, 9, 12, 15, 54, 56]}}


def cube(kind):
    return {"kind": kind}


def potion():
    """A round bottle with a cork; the liquid takes the colour of the kind drawn when it is handed out."""
    parts = [
        {"name": "Bottle", "parent": None, "shape": "sphere", "position": [0.0, 0.0, 0.0],
         "rotation": [0.0, 0.0, 0.0], "scale": [0.26, 0.26, 0.26], "color": "glass"},
        {"name": "Liquid", "parent": "Bottle", "shape": "sphere", "position": [0.0, -0.02, 0.0],
         "rotation": [0.0, 0.0, 0.0], "scale": [0.22, 0.2, 0.22], "color": "white"},
        {"name": "Neck", "parent": "Bottle", "shape": "cylinder", "position": [0.0, 0.15, 0.0],
         "rotation": [0.0, 0.0, 0.0], "scale": [0.08, 0.08, 0.08], "color": "glass"},
        {"name": "Cork", "parent": "Neck", "shape": "cylinder", "position": [0.0, 0.06, 0.0],
         "rotation": [0.0, 0.0, 0.0], "scale": [0.07, 0.05, 0.07], "color": "cork"},
    ]
    liquid = {"Stun": "#fdd835", "Heal": "#43a047", "Fire": "#e64a19", "Ice": "#29b6f6"}
    return {"kind": "potion", "colors": {"glass": "#d8eef7", "white": "#ffffff", "cork": "#8d6e63"},
            "parts": parts, "liquid": "Liquid", "collider": {"radius": 0.15},
            "kinds": [{"kind": k, "color": liquid[k], "cloud": potion_cloud(k)} for k in POTION_KINDS]}


def write(out):
    """Every file of this module; returns the resource settings' entries that name them."""
    out.json("Effects/FXKnock.json", knock())
    out.json("Effects/Rage.json", rage())
    out.json("Effects/PotionEclat.json", potion_eclat())
    out.json("Props/Egg.json", egg())
    out.json("Throwables/CaptureCube.json", cube("captureCube"))
    out.json("Throwables/SuperCaptureCube.json", cube("superCaptureCube"))
    out.json("Throwables/Potion.json", potion())


def resource_entries():
    """The resource manager's effect and named-template settings (Data/Resources.json)."""
    return {"rageEffect": "Effects/Rage", "potionEclat": "Effects/PotionEclat",
            "throwable": [{"name": n, "prefab": "Throwables/" + n} for n in ("CaptureCube", "SuperCaptureCube",
                                                                             "Potion")],
            "prefabs": [{"name": "FXKnock", "prefab": "Effects/FXKnock"}, {"name": "Egg", "prefab": "Props/Egg"}]}
