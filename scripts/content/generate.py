#!/usr/bin/env python3
"""Generates the game's content under assets/resources and checks it.

    python3 scripts/content/generate.py            # write everything, then run the self-check
    python3 scripts/content/generate.py --check    # only check what is already written
    python3 scripts/content/generate.py --out DIR  # write somewhere else (a scratch copy)

It also draws the desktop icon (packaging/icons, or --icons DIR): the first species on a badge.

Standard library only. The output depends on nothing but this code and its fixed seed
(common.SEED): running it twice writes the same bytes. Files of the folders it owns that it did
not write this time are removed, so a shrinking series leaves no stale numbers behind. The file
formats are described in assets/resources/README.md.
"""

import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder free of __pycache__

import checks  # noqa: E402
import datafiles  # noqa: E402
import effects  # noqa: E402
import gashapon  # noqa: E402
import humans  # noqa: E402
import maps  # noqa: E402
import monsters  # noqa: E402
import venues  # noqa: E402
import sprites  # noqa: E402
import tables  # noqa: E402
from common import Writer  # noqa: E402
from catalogue import build_catalogue  # noqa: E402

OWNED_FOLDERS = ["Monsters", "ExhibitionMonsters", "DisplayMonsters", "MonsterLockIcon", "MonsterIcons", "Maps",
                 "EnemyTrainers", "Traders", "Characters", "Tables", "Data", "Icons", "Effects", "Props", "Throwables",
                 "Skeletons"]


def write_monsters(out, species):
    bodies = {}
    for s in species:
        body, content = monsters.build_monster(s)
        bodies[s["id"]] = body
        out.json("Monsters/Monster%d.json" % s["id"], content)
        out.json("ExhibitionMonsters/Monster%d.json" % s["id"],
                 monsters.build_exhibition(s, body, monsters.elaboration(s)))
        out.binary("MonsterIcons/Monster%d.png" % s["id"], sprites.portrait(body, s["colors"]))
        out.binary("MonsterLockIcon/locket%d.png" % s["id"], sprites.lock_picture(body))
    legendaries = [s for s in species if s["legendary"]]
    for i, s in enumerate(legendaries):
        out.json("DisplayMonsters/DisplayMonster%d.json" % i, monsters.build_display(i, s, bodies[s["id"]]))
    return bodies, [s["id"] for s in legendaries]


def write_icons(out, species, bodies):
    by_id = {s["id"]: s for s in species}
    symbols = {"MonsterBerry": ("berry", "#f8bbd0"), "ForestSprings": ("drop", "#b3e5fc"),
               "LeafFood": ("leaf", "#c8e6c9"), "GeneralCapture": ("cube", "#bbdefb"),
               "AdvancedCapture": ("supercube", "#d1c4e9")}
    badges = {"Monster": (39, "#a5d6a7"), "GeneralMonster": (6, "#90caf9"), "RareMonster": (41, "#ce93d8")}
    for name, (symbol, bg) in symbols.items():
        out.binary("Icons/%s.png" % name, sprites.icon(symbol, 128))
        out.binary("Icons/%s_Round.png" % name, sprites.icon(symbol, 128, background=bg))
        wide = name in ("MonsterBerry", "ForestSprings", "LeafFood")
        out.binary("Icons/%s_Large.png" % name,
                   sprites.wide_icon(symbol, 400, 271, bg) if wide else sprites.icon(symbol, 400))
    for name, (sid, bg) in badges.items():
        body, colors = bodies[sid], by_id[sid]["colors"]
        out.binary("Icons/%s.png" % name, sprites.portrait(body, colors, 128))
        out.binary("Icons/%s_Round.png" % name, sprites.monster_badge(body, colors, 128, bg))
        out.binary("Icons/%s_Large.png" % name, sprites.monster_badge(body, colors, 400, bg))
    for name, (symbol, bg) in {"Monster": ("star", "#66bb6a"), "AllMonster": ("star", "#42a5f5"),
                               "AdvancedCapture": ("supercube", "#7e57c2"), "Video": ("play", "#ef5350"),
                               "FullLevel": ("arrow", "#ffa726")}.items():
        out.binary("Icons/Achievement_%s.png" % name, sprites.icon(symbol, 128, background=bg))
    out.binary("Icons/Lock.png", sprites.icon("lock", 128, background="#eceff1"))
    for name, (symbol, bg) in {"UnlimitedSafari": ("infinity", "#4caf50"), "UnlimitedCityPark": ("infinity", "#26a69a"),
                               "NoAdsPremium": ("star", "#ffb300"), "NoAds": ("noads", "#eceff1")}.items():
        out.binary("Icons/Store_%s.png" % name, sprites.icon(symbol, 128, background=bg))


# The desktop menu's icon: the first species on its badge, at the sizes of the hicolor theme.
APP_ICON_SPECIES = 0
APP_ICON_SIZES = (64, 128, 256)


def write_app_icon(out, species, bodies):
    colors = next(s["colors"] for s in species if s["id"] == APP_ICON_SPECIES)
    for size in APP_ICON_SIZES:
        out.binary("%dx%d/spiritpod.png" % (size, size),
                   sprites.monster_badge(bodies[APP_ICON_SPECIES], colors, size, "#fff3c4"))


def write_maps(out, species):
    strength = {s["id"]: s["stats"]["hp"] * s["stats"]["damages"] for s in species}
    speed = {s["id"]: s["stats"]["speed"] for s in species}
    before = 0.0
    for i in range(len(maps.THEMES)):
        level_map = maps.build_level_map(i, strength, speed, before)
        before = maps.wild_strength(level_map, strength)
        out.json("Maps/Map%d.json" % i, level_map)
    out.json("Maps/Stadium.json", venues.build_stadium())
    out.json("Maps/Trade.json", venues.build_trade())
    out.json("Maps/CaptureTrade.json", venues.build_capture_trade())
    out.json("Maps/Safari.json", venues.build_safari("Safari"))
    out.json("Maps/CityPark.json", venues.build_safari("CityPark"))
    out.json("Maps/HomeLand.json", venues.build_home_land())


def write_people(out):
    out.json("Characters/Trainer.json", humans.build_trainer())
    for i in range(len(humans.ENEMY_TRAINERS)):
        out.json("EnemyTrainers/EnemyTrainer%d.json" % i, humans.build_enemy_trainer(i))
    for i in range(len(humans.TRADERS)):
        out.json("Traders/Trader%d.json" % i, humans.build_trader(i))


def write_data(out, species, legendaries):
    out.text("Tables/MonsterData.txt", tables.monster_table(species))
    out.text("Tables/SignIn.txt", tables.sign_in_table())
    out.text("ForbiddenWords.txt", tables.forbidden_words())
    out.json("Data/BonusData.json", datafiles.bonus_data())
    out.json("Data/TalentBands.json", datafiles.talent_bands())
    out.json("Data/Gashapon.json", datafiles.gashapon())
    out.json("Data/Achievements.json", datafiles.achievements())
    out.json("Data/GiftBag.json", datafiles.gift_bag())
    out.json("Data/Store.json", datafiles.store(legendaries))
    out.json("Data/HomeLandProducers.json", datafiles.home_land_producers())
    out.json("Data/HomeMenu.json", datafiles.home_menu(["Maps/Safari", "Maps/CityPark"]))
    out.json("Data/SignIn.json", datafiles.sign_in_settings())
    out.json("Data/Resources.json", datafiles.resources_settings(effects.resource_entries()))
    out.json("Bubble.json", datafiles.bubble())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets", "resources")))
    parser.add_argument("--icons", default=os.path.normpath(os.path.join(HERE, "..", "..", "packaging", "icons")))
    parser.add_argument("--check", action="store_true", help="only run the self-check on the existing output")
    args = parser.parse_args()
    species = build_catalogue()
    started = time.time()
    if not args.check:
        out = Writer(args.out)
        bodies, legendaries = write_monsters(out, species)
        write_icons(out, species, bodies)
        write_app_icon(Writer(args.icons), species, bodies)
        write_maps(out, species)
        write_people(out)
        effects.write(out)
        gashapon.write(out)
        write_data(out, species, legendaries)
        for rel in out.remove_stale(OWNED_FOLDERS):
            print("removed stale", rel)
        print("wrote %d files under %s in %.1f s" % (len(out.written), args.out, time.time() - started))
    report = checks.run(args.out, len(species))
    for note in report.notes:
        print("  " + note)
    if report.errors:
        for e in report.errors:
            print("CHECK FAILED: " + e, file=sys.stderr)
        return 1
    print("self-check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
