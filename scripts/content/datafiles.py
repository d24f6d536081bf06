"""The scene data of the reward, collection and home features, as JSON documents under Data/."""

from common import rgba01

BONUS_ORDER = ["MonsterBerry", "Monster", "ForestSprings", "LeafFood", "GeneralCapture", "AdvancedCapture",
               "GeneralMonster", "RareMonster"]

# name, amounts of one grant, store amount, description (the panels append "+n" or "+a~b" to it).
BONUS_ROWS = {
    "MonsterBerry": ("精灵莓果", [1], 3, "喂食后好感度"),
    "Monster": ("神秘精灵", [1], 1, "随机获得一只精灵"),
    "ForestSprings": ("森林泉水", [2, 3, 5], 3, "饮用后天赋"),
    "LeafFood": ("美味树叶", [2, 3, 4], 5, "食用后饱食度"),
    "GeneralCapture": ("普通捕捉舱", [1], 1, "多一个收服精灵的位置"),
    "AdvancedCapture": ("高级捕捉舱", [1], 1, "更坚固的捕捉舱，有机会收服进化后的精灵"),
    "GeneralMonster": ("普通精灵", [1], 1, "随机获得一只还能进化的精灵"),
    "RareMonster": ("稀有精灵", [1], 1, "随机获得一只最终形态的精灵"),
}


def bonus_data():
    rows = []
    for t in BONUS_ORDER:
        name, amounts, reward, des = BONUS_ROWS[t]
        rows.append({"BonusType": t, "Name": name, "Icon": "Icons/" + t, "LargeIcon": "Icons/%s_Large" % t,
                     "RoundIcon": "Icons/%s_Round" % t, "addCount": amounts, "RewardCount": reward, "Des": des})
    return {"bonusData": rows, "bonusSprite": ["Icons/" + t for t in BONUS_ORDER]}


# The bands as the capture rule reads them: with these probabilities the lookup gives the ranges
# [20, 60) -> 0 (drawn from 20), [60, 80) -> 1, [80, 92) -> 2, [92, 100) -> 3 and 100 -> 4, and a
# new monster lands in them with chances 59 %, 20 %, 12 %, 8 % and 1 %.
TALENT_BANDS = [
    (20, 60, 40, "#b0b7c3"),
    (60, 80, 20, "#4cc35a"),
    (80, 92, 20, "#3d8bff"),
    (92, 100, 12, "#b05cff"),
    (100, 101, 8, "#ffb020"),
]


def talent_bands():
    return {"talentAttributes": [{"min": lo, "max": hi, "probability": p, "color": rgba01(c)}
                                 for lo, hi, p, c in TALENT_BANDS],
            "addTalentValue": [5, 10, 15]}


def gashapon():
    rows = [("LeafFood", 3, 25), ("MonsterBerry", 2, 20), ("ForestSprings", 2, 20), ("GeneralCapture", 1, 12),
            ("AdvancedCapture", 1, 5), ("GeneralMonster", 1, 13), ("RareMonster", 1, 5)]
    return {"gashaponReward": [{"bonusType": t, "count": c, "prop": p} for t, c, p in rows],
            "gashaponTimes": {"freeTimes": 3, "countDownSeconds": 300.0}}


def achievements():
    rows = [
        ("Monster", 1, 77, "MonsterBerry", 3, "首次获得新的精灵"),
        ("AllMonster", 5, 40, "LeafFood", 3, "累计获得{0}只精灵"),
        ("AdvancedCapture", 1, 20, "ForestSprings", 1, "拥有{0}个高级捕捉舱"),
        ("Video", 5, 60, "MonsterBerry", 2, "观看{0}次视频"),
        ("FullLevel", 1, 40, "ForestSprings", 4, "将{0}只精灵培养到满级"),
    ]
    return {"listAchiDatas": [{"type": t, "condition": c, "max": m, "rewardType": rt, "rewardCount": rc,
                               "icon": "Icons/Achievement_" + t, "des": d, "rewardSp": "Icons/" + rt}
                              for t, c, m, rt, rc, d in rows]}


def gift_bag():
    def dist(h, rewards):
        return {"hours": h, "minutes": 0, "seconds": 0,
                "rewardDatas": [{"bonusTypes": t, "rewardCount": n} for t, n in rewards]}

    return {
        "title": "新年礼包",
        "rewardDate": {"startRewardYear": 2026, "startRewardMonth": 12, "startRewardDay": 1,
                       "finishRewardYear": 2028, "finishRewardMonth": 1, "finishRewardDay": 1},
        "distributionDatas": [dist(12, [("LeafFood", 5), ("MonsterBerry", 3)]),
                              dist(18, [("ForestSprings", 3), ("LeafFood", 5)]),
                              dist(21, [("MonsterBerry", 5), ("GeneralCapture", 1)])],
        "InitAutoPopupTime": 90.0,
        "IntervalAutoPopupTime": 300.0,
    }


def store(legendaries):
    items = [
        {"kind": "BtStoreRewards", "rewardType": "UnlimitedSafari", "videoTimes": 3, "title": "狩猎场通行证",
         "des": "森林狩猎场无需观看视频即可进入", "icon": "Icons/Store_UnlimitedSafari"},
        {"kind": "BtStoreRewards", "rewardType": "UnlimitedCityPark", "videoTimes": 3, "title": "公园通行证",
         "des": "城市公园无需观看视频即可进入", "icon": "Icons/Store_UnlimitedCityPark"},
        {"kind": "BtStoreRewards", "rewardType": "NoAdsPremium", "videoTimes": 10, "title": "畅游特权",
         "des": "所有狩猎场都无需观看视频即可进入", "icon": "Icons/Store_NoAdsPremium"},
        {"kind": "BtStoreRewards", "rewardType": "NoAds", "videoTimes": 6, "title": "清爽模式",
         "des": "记录你的清爽模式偏好", "icon": "Icons/Store_NoAds"},
    ]
    for i, sid in enumerate(legendaries):
        items.append({"kind": "BtStoreMonster", "dislayIndex": i, "unlockedMonster": sid, "videoTimes": 5 + i})
    items += [{"kind": "BtFoodRewards", "bonusType": "LeafFood"},
              {"kind": "BtFruitRewards", "bonusType": "MonsterBerry"},
              {"kind": "BtSpringRewards", "bonusType": "ForestSprings"}]
    return {"items": items}


def home_land_producers():
    # A cycle of a few minutes; a store that a well-fed worker fills in about an evening (three hours).
    # A fresh worker's 8 hunger lasts 40 minutes on the farm: leaf food (2 to 4 hunger a leaf) keeps it
    # going and the farm pays it back. Springs raise talent, so the spring costs twice the hunger.
    rows = [("Food", "LeafFood", 0, 300.0, 1, 1, 36, "树叶农场", "精灵在这里照料树叶，每五分钟产出一片美味树叶。"),
            ("Fruit", "MonsterBerry", 2, 360.0, 1, 1, 30, "莓果园", "精灵在果园里采摘，每六分钟产出一颗精灵莓果。"),
            ("Spring", "ForestSprings", 3, 480.0, 1, 2, 24, "森林泉眼", "精灵守护着泉眼，每八分钟汲取一份森林泉水。")]
    return {"homeLandProducers": [
        {"workingType": w, "bonusType": b, "requiredUnlockTimes": u, "produceIntervalTimes": t, "produceCount": pc,
         "consumeCount": cc, "maxCount": m, "strTitle": title, "strDes": des}
        for w, b, u, t, pc, cc, m, title, des in rows]}


def bubble():
    # The home land's production bubble (pooled): a picture of the bonus, metres across.
    return {"kind": "bubble", "size": 2.6}


def home_menu(safaris):
    return {"UnlockCaptureLevel": [3, 6, 10, 15, 20, 30], "safaris": safaris}


def sign_in_settings():
    return {"dataAsset": "Tables/SignIn", "canRepeat": False}


def resources_settings(named):
    """`named`: the effect and named-template entries (effects.resource_entries)."""
    settings = {"stadiumMap": "Maps/Stadium", "tradeMap": "Maps/Trade", "captureMap": "Maps/CaptureTrade",
                "homeLandMap": "Maps/HomeLand", "characterPrefab": "Characters/Trainer",
                "monsterTextAsset": "Tables/MonsterData", "ignoreFirstMapRandom": 4}
    settings.update(named)
    return settings
