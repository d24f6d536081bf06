"""The generator's self-check: the content rules the game relies on, checked on what was written.
Every failure is collected and reported together."""

import json
import math
import os

from common import rot_y
from datafiles import BONUS_ORDER
from maps import MIN_SECONDS_TO_REACH
from venues import stadium_throw_points
from view import in_clear_view

RANGE_LOSE = 7.5  # a wild monster closer than this to the trainer can end the level with one hit


class Report:
    def __init__(self):
        self.errors = []
        self.notes = []

    def check(self, ok, message):
        if not ok:
            self.errors.append(message)
        return ok


def _load(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        return json.load(f)


def _text(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        return f.read()


def in_obstacle(point, obstacle, margin):
    """Whether a ground point lies in the obstacle's collider box (turned by the obstacle's yaw),
    grown by `margin` on every side."""
    yaw = obstacle["rotation"][1]
    c = rot_y(obstacle["collider"]["center"], yaw)
    centre = [obstacle["position"][0] + c[0], obstacle["position"][2] + c[2]]
    local = rot_y([point[0] - centre[0], 0.0, point[2] - centre[1]], -yaw)
    size = obstacle["collider"]["size"]
    return abs(local[0]) < size[0] / 2 + margin and abs(local[2]) < size[2] / 2 + margin


def on_ground(point, ground, margin):
    c, s = ground["center"], ground["size"]
    return abs(point[0] - c[0]) <= s[0] / 2 - margin and abs(point[2] - c[2]) <= s[2] / 2 - margin


def _check_standing(rep, where, point, m, margin):
    rep.check(on_ground(point, m["ground"], margin), "%s stands outside the ground at %r" % (where, point))
    for o in m["obstacles"]:
        rep.check(not in_obstacle(point, o, margin), "%s at %r stands inside a %s" % (where, point, o["kind"]))


def check_species(rep, root, count):
    monsters = [_load(root, "Monsters/Monster%d.json" % i) for i in range(count)]
    by_id = {m["id"]: m for m in monsters}
    rep.check(count >= 76 and sorted(by_id) == list(range(count)), "species ids are not 0..%d" % (count - 1))
    rep.check(not os.path.exists(os.path.join(root, "Monsters/Monster%d.json" % count)), "a species past the end")
    names = [m["monsterCustomization"]["name"] for m in monsters]
    rep.check(len(set(names)) == len(names), "duplicate species names")
    for name in names:
        rep.check(2 <= len(name) <= 4, "%s: name length" % name)
    for sid in (40, 68):
        rep.check(sid in by_id, "species %d is missing" % sid)
    for m in monsters:
        prev, nxt = m["evolutions"]["previousEvolution"], m["evolutions"]["nextEvolution"]
        if prev is not None:
            rep.check(prev in by_id and by_id[prev]["evolutions"]["nextEvolution"] == m["id"],
                      "Monster%d: previous form %r does not point back" % (m["id"], prev))
        if nxt is not None:
            rep.check(nxt in by_id and by_id[nxt]["evolutions"]["previousEvolution"] == m["id"],
                      "Monster%d: next form %r does not point back" % (m["id"], nxt))
            a, b = m, by_id[nxt]
            for stat in ("hp", "damages"):
                rep.check(b["stats"][stat] > a["stats"][stat], "Monster%d: %s does not grow" % (b["id"], stat))
            rep.check(b["scale"] > a["scale"], "Monster%d: not larger than its previous form" % b["id"])
            rep.check(len(b["parts"]) > len(a["parts"]), "Monster%d: not more elaborate" % b["id"])
        if m["legendary"]:
            rep.check(prev is None and nxt is None, "Monster%d: a legendary with an evolution" % m["id"])
        parts = m["parts"]
        rep.check(8 <= len(parts) <= 30, "Monster%d: %d parts" % (m["id"], len(parts)))
        names_in = {p["name"] for p in parts}
        for path in [m["rig"]["body"], m["rig"]["head"]] + sum((m["rig"][k] for k in (
                "legsLeft", "legsRight", "arms", "wings", "tail", "segments")), []):
            rep.check(all(n in names_in for n in path.split("/")), "Monster%d: rig path %s" % (m["id"], path))
        rep.check(0 < m["stats"]["range"] <= 8 and m["stats"]["attackSpeed"] > 0, "Monster%d: stats" % m["id"])
    chains = [m for m in monsters if m["evolutions"]["previousEvolution"] is None]
    lengths = []
    for head in chains:
        n, cur = 1, head
        while cur["evolutions"]["nextEvolution"] is not None:
            cur = by_id[cur["evolutions"]["nextEvolution"]]
            n += 1
        lengths.append(n)
    rep.check(3 in lengths and 2 in lengths and lengths.count(1) >= 3, "chain lengths %r" % sorted(set(lengths)))
    finals = [m["stats"]["hp"] for m in monsters if m["evolutions"]["nextEvolution"] is None and not m["legendary"]]
    for m in monsters:
        if m["legendary"]:
            rep.check(m["stats"]["hp"] >= sorted(finals)[len(finals) // 2], "Monster%d: a weak legendary" % m["id"])
    for i in range(count):
        e = _load(root, "ExhibitionMonsters/Monster%d.json" % i)
        rep.check(e["monsterId"] == i and e["scaleRatio"] > 0, "ExhibitionMonsters/Monster%d" % i)
        for rel in ("MonsterLockIcon/locket%d.png" % i, "MonsterIcons/Monster%d.png" % i):
            rep.check(os.path.exists(os.path.join(root, rel)), "missing " + rel)
    rep.notes.append("%d species: %d chains of three, %d of two, %d legendary" % (
        count, lengths.count(3), lengths.count(2), lengths.count(1)))
    return by_id


def check_tables(rep, root, by_id):
    lines = _text(root, "Tables/MonsterData.txt").split("\n")
    rep.check(lines[-1] == "" and all(lines[:-1]), "monster table: empty line")
    rows = [line.split("\t") for line in lines[1:-1]]
    keys = [r[0] for r in rows]
    rep.check(len(keys) == len(set(keys)), "monster table: duplicate key")
    rep.check(set(keys) == {"Monster%d" % i for i in by_id}, "monster table: rows do not match the species")
    for r in rows:
        up = int(r[4])
        before = [float(v) for v in r[3].split("|")]
        final = [float(v) for v in r[5:]]
        rep.check(len(before) == 3 and up == 10 and len(r) == 5 + up, "monster table: %s columns" % r[0])
        rep.check(before == sorted(before) and final == sorted(final) and float(r[2]) > final[-1],
                  "monster table: %s multipliers do not grow" % r[0])
        rep.check(len(r[1]) > 0, "monster table: %s has no description" % r[0])
    sign = [line.split("\t") for line in _text(root, "Tables/SignIn.txt").split("\n")[1:-1]]
    rep.check(len(sign) >= 7, "sign-in: fewer than 7 days")
    gifts = []
    for r in sign:
        types, amounts = r[1].split("|"), [int(v) for v in r[2].split("|")]
        rep.check(len(r) == 4 and len(types) == len(amounts) and r[3] in ("0", "1"), "sign-in: day %s" % r[0])
        rep.check(all(t in BONUS_ORDER for t in types), "sign-in: day %s: a bonus name" % r[0])
        gifts += [a for t, a in zip(types, amounts) if t == "Monster"]
    rep.check(40 in gifts and 68 in gifts and all(g in by_id for g in gifts), "sign-in: monster gifts %r" % gifts)
    words = []
    for line in _text(root, "ForbiddenWords.txt").split("\n"):
        if line and not line.startswith("--"):
            pieces = line.split("、")
            rep.check(all(p.strip() for p in pieces), "forbidden words: an empty word in %r" % line)
            words += pieces
    rep.check(len(words) == len(set(w.lower() for w in words)) and len(words) > 40, "forbidden words: duplicates")


def check_maps(rep, root, by_id):
    capturable = {i for i, m in by_id.items() if m["evolutions"]["previousEvolution"] is None and not m["legendary"]}
    totals, step_counts, strengths = [], [], []
    for i in range(12):
        m = _load(root, "Maps/Map%d.json" % i)
        margin = m["navigation"]["agentRadius"] + 0.3
        steps = m["steps"]
        rep.check(steps[0]["landingPoint"]["position"] == [0.0, 0.0, 0.0], "Map%d: first landing not at origin" % i)
        total, strength = 0, 0.0
        for k, step in enumerate(steps):
            landing = step["landingPoint"]["position"]
            _check_standing(rep, "Map%d step %d landing" % (i, k), landing, m, 1.0)
            rep.check(step["enemies"], "Map%d step %d has no monster" % (i, k))
            for e in step["enemies"]:
                sid, p = e["monsterId"], e["position"]
                rep.check(sid in capturable, "Map%d: species %d is not a capturable first form" % (i, sid))
                _check_standing(rep, "Map%d step %d species %d" % (i, k, sid), p, m, margin)
                d = math.hypot(p[0] - landing[0], p[2] - landing[2])
                rep.check(p[2] - landing[2] > 5 and d > RANGE_LOSE + 2, "Map%d step %d: species %d not ahead" % (i, k, sid))
                rep.check(in_clear_view(landing, p),
                          "Map%d step %d: species %d out of the trainer's view" % (i, k, sid))
                # Map0 is played at level 1 only, where nobody walks.
                rep.check(i == 0 or (d - RANGE_LOSE) / by_id[sid]["agent"]["speed"] >= MIN_SECONDS_TO_REACH,
                          "Map%d step %d: species %d reaches the trainer too soon" % (i, k, sid))
                face = math.degrees(math.atan2(landing[0] - p[0], landing[2] - p[2])) % 360
                rep.check(abs((e["rotation"][1] - face + 180) % 360 - 180) < 1, "Map%d: a monster not facing" % i)
                total += 1
                strength += by_id[sid]["stats"]["hp"] * by_id[sid]["stats"]["damages"]
        totals.append(total)
        strengths.append(round(strength))
        step_counts.append(len(steps))
    rep.check(totals == sorted(totals) and step_counts == sorted(step_counts), "maps: difficulty does not grow")
    rep.check(strengths == sorted(strengths), "maps: wild strength does not grow: %r" % strengths)
    rep.check(not os.path.exists(os.path.join(root, "Maps/Map12.json")), "a map past Map11")
    rep.notes.append("ordinary maps: steps %r, wild monsters %r, wild strength (sum of hp x damage) %r"
                     % (step_counts, totals, strengths))

    st = _load(root, "Maps/Stadium.json")
    _check_standing(rep, "stadium trainer", st["tTrainer"]["position"], st, 1.0)
    for n in range(len(os.listdir(os.path.join(root, "EnemyTrainers")))):
        t = _load(root, "EnemyTrainers/EnemyTrainer%d.json" % n)
        for k, rnd in enumerate(t["rounds"]):
            rep.check(all(s in by_id for s in rnd["monstersTeam"]) and 1 <= len(rnd["monstersTeam"]) <= 5,
                      "EnemyTrainer%d round %d" % (n, k))
            for p in stadium_throw_points(len(rnd["monstersTeam"])):
                _check_standing(rep, "EnemyTrainer%d round %d landing" % (n, k), p, st, 1.0)
    for n in range(len(os.listdir(os.path.join(root, "Traders")))):
        t = _load(root, "Traders/Trader%d.json" % n)
        rep.check(t["givenMonster"] in by_id, "Trader%d offers an unknown species" % n)
    for name in ("Trade", "CaptureTrade"):
        m = _load(root, "Maps/%s.json" % name)
        for key in ("tTrader", "tMonster", "tGivenMonster"):
            if key in m:
                _check_standing(rep, "%s %s" % (name, key), m[key]["position"], m, 1.0)
    for name in ("Safari", "CityPark"):
        m = _load(root, "Maps/%s.json" % name)
        rep.check(all(s in capturable for s in m["monsterPool"]), "%s: a pool species cannot be caught" % name)
        rep.check(len(m["roamPoints"]) >= 10, "%s: too few roam points" % name)
        for p in m["roamPoints"]:
            _check_standing(rep, "%s roam point" % name, p, m, m["navigation"]["agentRadius"] + 0.3)
    h = _load(root, "Maps/HomeLand.json")
    rep.check([p["workingType"] for p in h["producers"]] == ["Food", "Fruit", "Spring"], "home land producers")
    rep.check(len(h["bornPoint"]) >= h["spwanMonsterCount"], "home land: too few spawn points")
    blockers = h["obstacles"] + [dict(p, kind="producer") for p in h["producers"]]
    for p in h["bornPoint"]:
        _check_standing(rep, "home land spawn point", p, dict(h, obstacles=blockers), 2.0)


def check_data(rep, root, by_id):
    g = _load(root, "Data/Gashapon.json")
    rep.check(sum(r["prop"] for r in g["gashaponReward"]) == 100, "gashapon weights do not sum to 100")
    a = _load(root, "Data/Achievements.json")["listAchiDatas"]
    rep.check(sorted(x["type"] for x in a) == sorted(["Monster", "AllMonster", "AdvancedCapture", "Video", "FullLevel"]),
              "achievements: the five types")
    bands = _load(root, "Data/TalentBands.json")["talentAttributes"]
    threshold = 100
    for i in range(len(bands) - 1, -1, -1):
        b = bands[i]
        rep.check(b["min"] < b["max"], "talent band %d is empty" % i)
        if i > 0:
            rep.check(b["min"] == threshold and (i == len(bands) - 1 or b["max"] == threshold + bands[i + 1]["probability"]),
                      "talent band %d does not match the lookup" % i)
        threshold -= b["probability"]
    rep.check(sum(b["probability"] for b in bands) == 100 and bands[0]["max"] == bands[1]["min"], "talent bands")
    rows = _load(root, "Data/BonusData.json")["bonusData"]
    rep.check([r["BonusType"] for r in rows] == BONUS_ORDER, "bonus rows")
    icons = [r[k] for r in rows for k in ("Icon", "LargeIcon", "RoundIcon")]
    icons += [x["icon"] for x in a] + [x["rewardSp"] for x in a]
    store = _load(root, "Data/Store.json")["items"]
    icons += [x["icon"] for x in store if "icon" in x]
    machine = _load(root, "Skeletons/GashaponMachine.json")
    icons += [a["image"] for slot in machine["slots"] for a in slot.get("attachments", []) if "image" in a]
    rep.check(len(machine["animations"]) >= 2, "the gashapon machine needs its idle and its draw animation")
    icons.append("Icons/Lock")  # the badge of a locked home-land building
    for icon in icons:
        rep.check(os.path.exists(os.path.join(root, icon + ".png")), "missing picture " + icon)
    for item in store:
        if item["kind"] == "BtStoreMonster":
            d = _load(root, "DisplayMonsters/DisplayMonster%d.json" % item["dislayIndex"])
            rep.check(d["monsterId"] == item["unlockedMonster"] and by_id[d["monsterId"]]["legendary"],
                      "store monster %d" % item["unlockedMonster"])
    prod = _load(root, "Data/HomeLandProducers.json")["homeLandProducers"]
    rep.check([p["workingType"] for p in prod] == ["Food", "Fruit", "Spring"]
              and [p["bonusType"] for p in prod] == ["LeafFood", "MonsterBerry", "ForestSprings"], "producers")
    rep.check(all(p["produceIntervalTimes"] > 0 and min(p["produceCount"], p["consumeCount"], p["maxCount"]) > 0
                  for p in prod), "producers: intervals, counts and capacities must be positive")
    rep.check(_load(root, "Bubble.json")["kind"] == "bubble", "the production bubble")
    levels = _load(root, "Data/HomeMenu.json")["UnlockCaptureLevel"]
    rep.check(levels == sorted(set(levels)), "UnlockCaptureLevel is not increasing")


def run(root, species_count):
    rep = Report()
    by_id = check_species(rep, root, species_count)
    check_tables(rep, root, by_id)
    check_maps(rep, root, by_id)
    check_data(rep, root, by_id)
    return rep
