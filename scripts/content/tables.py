"""The packaged text tables: the monster table, the sign-in table and the forbidden-word list.

The tables are tab-separated, UTF-8 without a byte-order mark, one header row, no empty line, and
no cell needs quoting (the generator refuses tabs, quotes and line breaks in cells).
"""

MONSTER_TABLE_HEADER = ["ID", "Des", "UltimateValues", "UpValuesNotEnv", "UpTimesEnv"] + [
    "UpValueEnv%d" % (i + 1) for i in range(10)]


def _cell(value):
    text = str(value)
    assert not any(c in text for c in '\t\r\n"'), "cell needs quoting: %r" % text
    return text


def _number(v):
    return str(int(v)) if float(v).is_integer() else repr(float(v))


def monster_table(species):
    lines = ["\t".join(MONSTER_TABLE_HEADER)]
    for s in species:
        m = s["multipliers"]
        row = ["Monster%d" % s["id"], s["description"], _number(m["ultimate"]),
               "|".join(_number(v) for v in m["beforeEvolution"]), str(len(m["finalForm"]))]
        row += [_number(v) for v in m["finalForm"]]
        lines.append("\t".join(_cell(c) for c in row))
    return "\n".join(lines) + "\n"


# One row per day: (bonus type names, amounts). For Monster the amount is a species id: the sign-in
# gives species 40 a talent of 80, and species 68 a talent of 100 in an upgraded (super) slot.
SIGN_IN_DAYS = [
    (["LeafFood", "MonsterBerry"], [3, 2]),
    (["Monster"], [40]),
    (["ForestSprings", "LeafFood"], [2, 3]),
    (["GeneralCapture"], [1]),
    (["MonsterBerry", "ForestSprings"], [3, 3]),
    (["AdvancedCapture", "LeafFood"], [1, 5]),
    (["Monster", "MonsterBerry"], [68, 5]),
]


def sign_in_table():
    lines = ["Index\tBonusType\tNumsOrType\tHasMultiple"]
    for day, (types, amounts) in enumerate(SIGN_IN_DAYS, start=1):
        lines.append("\t".join([str(day), "|".join(types), "|".join(str(a) for a in amounts), "1"]))
    return "\n".join(lines) + "\n"


# Groups of words for the name filter. A name is refused when it contains any word, ignoring case
# and whitespace, so only words that are offensive wherever they appear belong here.
FORBIDDEN = [
    ("辱骂", ["傻逼", "煞笔", "傻b", "沙比", "脑残", "智障", "白痴", "贱人", "贱货", "婊子", "王八蛋", "混蛋",
            "狗娘养", "他妈的", "妈的", "操你", "草泥马", "去死", "滚蛋", "废物", "人渣", "畜生", "杂种"]),
    ("不雅", ["色情", "裸聊", "约炮", "黄片", "成人网", "性交", "卖淫", "嫖娼"]),
    ("违法", ["毒品", "冰毒", "海洛因", "大麻", "赌博", "赌场", "博彩", "六合彩", "枪支", "炸药", "诈骗", "洗钱"]),
    ("政治", ["法轮功", "法轮", "台独", "藏独", "疆独", "邪教", "反动", "暴动", "恐怖分子"]),
    ("广告", ["加微信", "加v", "微信号", "加qq", "qq群", "刷钻", "代充", "代练", "外挂", "兼职刷单",
            "免费送", "官方客服", "客服电话", "中奖", "网址", "www.", ".com"]),
    ("冒充", ["管理员", "系统消息", "官方公告", "gm"]),
    ("English", ["fuck", "fck", "shit", "bitch", "bastard", "asshole", "dickhead", "motherfucker", "cunt",
                 "whore", "slut", "nigger", "nigga", "faggot", "retard", "rapist", "nazi", "hitler", "porn",
                 "xxx", "sex"]),
]


def forbidden_words():
    lines = ["-- 精灵命名的屏蔽词表：每行若干词，以顿号分隔；以两个减号开头的行是注释。",
             "-- 匹配时忽略大小写与空白，名字中包含任一词即被拒绝。"]
    for group, words in FORBIDDEN:
        lines.append("-- " + group)
        for i in range(0, len(words), 8):
            lines.append("、".join(words[i:i + 8]))
    return "\n".join(lines) + "\n"
