"""The monster catalogue: evolution chains, names, elements, stats and descriptions.

Ids are given in the order of CATALOGUE below: each chain's forms take consecutive ids. The order
is chosen so that the daily sign-in's two gift monsters land where the sign-in expects them:
id 40 is the second form of the dragon chain and id 68 the first legendary monster.
"""

from common import rng, shade

# Element key -> (Chinese theme name, primary, secondary, accent).
ELEMENTS = {
    "fire": ("火", "#e8553a", "#f6a33b", "#ffe066"),
    "water": ("水", "#3a8ee8", "#8fd3f4", "#f2f7ff"),
    "grass": ("草", "#5dbb63", "#2e7d32", "#f4d35e"),
    "electric": ("雷", "#f7d038", "#3b3b58", "#5cc8ff"),
    "wind": ("风", "#7fcfb8", "#e8f4f0", "#3f8f8a"),
    "ice": ("冰", "#a8e4f5", "#ffffff", "#5b8def"),
    "rock": ("岩", "#9c8063", "#6d5a47", "#d9c5a0"),
    "poison": ("毒", "#9b59b6", "#5b2c6f", "#b8e04a"),
    "bug": ("虫", "#8bc34a", "#4e6e2e", "#ff7043"),
    "dark": ("暗", "#3e3a5c", "#7b5ea7", "#ff4d6d"),
    "light": ("光", "#fff3b0", "#ffd166", "#ff9ec7"),
    "metal": ("金", "#b0bec5", "#607d8b", "#ffc107"),
    "dragon": ("龙", "#5a7be8", "#f5e6c8", "#ff8a3d"),
}

# One entry per chain (or legendary): element, archetype, variant, tier of its first form
# (1 weakest .. 4 strongest, used by the wild-monster pools of the maps), whether it fights at range,
# and the names of its forms. A legendary entry has a single name and tier 5.
CATALOGUE = [
    ("fire", "biped", "lizard", 1, False, ["火苗蜥", "炎鳞蜥", "烈焰魔蜥"]),          # 0-2
    ("water", "quadruped", "turtle", 1, False, ["泡泡龟", "潮汐龟", "深海巨龟"]),      # 3-5
    ("grass", "quadruped", "sprout", 1, False, ["芽芽兽", "藤蔓兽", "森林之王"]),      # 6-8
    ("electric", "quadruped", "fox", 2, False, ["电球鼠", "雷光狐", "霹雳狼王"]),      # 9-11
    ("wind", "bird", "falcon", 1, True, ["小羽雀", "疾风隼", "苍穹鹏"]),               # 12-14
    ("ice", "blob", "snow", 2, False, ["雪团子", "冰晶灵", "极寒冰后"]),               # 15-17
    ("rock", "biped", "golem", 3, False, ["碎石怪", "岩甲兵", "山岳巨像"]),            # 18-20
    ("poison", "serpent", "snake", 3, False, ["紫斑蛇", "毒牙蟒", "瘴气蛟"]),          # 21-23
    ("bug", "insect", "beetle", 1, False, ["绿毛虫", "铁壳甲", "金刚甲王"]),         # 24-26
    ("water", "floater", "fish", 2, True, ["小泡鱼", "银鳍鱼", "怒涛鲸"]),             # 27-29
    ("dark", "bird", "bat", 3, False, ["夜蝠", "影翼蝠", "暗夜魔蝠"]),                 # 30-32
    ("light", "floater", "orb", 3, True, ["萤光球", "星辉灵", "曜日天使"]),            # 33-35
    ("metal", "quadruped", "rhino", 4, False, ["铜角犀", "钢甲犀", "玄铁战犀"]),        # 36-38
    ("dragon", "biped", "dragon", 4, False, ["幼龙崽", "翔云龙", "九霄龙皇"]),         # 39-41
    ("grass", "insect", "butterfly", 2, True, ["花苞虫", "彩翼蝶", "花神凤蝶"]),       # 42-44
    ("ice", "quadruped", "bear", 3, False, ["冰熊崽", "霜爪熊", "冰川熊王"]),          # 45-47
    ("poison", "blob", "slime", 2, False, ["泥泥怪", "毒沼怪", "腐沼魔王"]),           # 48-50
    ("rock", "serpent", "worm", 4, False, ["沙地虫", "岩钻蠕", "地脉龙蚓"]),           # 51-53
    ("fire", "bird", "firebird", 1, True, ["火雀儿", "炎凤凰"]),                       # 54-55
    ("water", "blob", "drop", 1, True, ["水滴滴", "泉涌灵"]),                          # 56-57
    ("electric", "insect", "bee", 4, False, ["电光蜂", "雷霆蜂后"]),                   # 58-59
    ("wind", "floater", "dandelion", 2, True, ["蒲公英精", "风铃仙"]),                 # 60-61
    ("dark", "quadruped", "cat", 3, False, ["影猫", "夜魇豹"]),                        # 62-63
    ("light", "biped", "rabbit", 3, True, ["晨光兔", "月华玉兔"]),                     # 64-65
    ("metal", "insect", "mantis", 4, False, ["齿轮虫", "机甲螳螂"]),                   # 66-67
    ("light", "bird", "phoenix", 5, True, ["天启神凰"]),                               # 68
    ("electric", "quadruped", "qilin", 5, False, ["雷神麒麟"]),                        # 69
    ("water", "serpent", "seadragon", 5, True, ["沧海龙王"]),                          # 70
    ("dark", "biped", "demon", 5, False, ["混沌魔神"]),                                # 71
    ("grass", "serpent", "vine", 3, False, ["翠藤蛇", "万木蛟"]),                      # 72-73
    ("ice", "floater", "shark", 4, False, ["冰鳞鱼", "霜牙鲨"]),                       # 74-75
]

# Variants that hit hard and slowly, and variants that are quick.
HEAVY = {"golem", "turtle", "rhino", "bear", "worm"}
NIMBLE = {"fox", "cat", "bee", "falcon", "bat", "rabbit", "mantis"}

# Three habitats per element, one per form, so the forms of a chain read differently.
HABITAT = {
    "fire": ["栖息在火山口附近，体温常年炽热", "常在熔岩河边巡视自己的领地", "据说诞生于火山最深处的岩浆之中"],
    "water": ["生活在清澈的溪流与海湾里", "喜欢在涨潮时逆着浪花游动", "居住在无人能及的深海海沟"],
    "grass": ["最喜欢在阳光充足的草地上打盹", "常常躲在茂密的藤蔓丛中休息", "守护着古老森林的中心"],
    "electric": ["总在雷雨交加的原野上出没", "会在闪电劈下的地方聚集", "住在终年雷云笼罩的高原之上"],
    "wind": ["乘着山谷间的气流自由来去", "能在狂风中稳稳地悬停", "翱翔在比云层更高的天空"],
    "ice": ["居住在终年积雪的冰原", "喜欢在结冰的湖面上滑行", "沉睡在万年不化的冰川深处"],
    "rock": ["藏身于峡谷深处的岩缝之中", "常年在采石场一带游荡", "据说是由整座山脉化身而成"],
    "poison": ["潜伏在潮湿阴暗的沼泽深处", "出没在弥漫着毒雾的林间", "盘踞在终年不见天日的毒沼中央"],
    "bug": ["在森林的落叶堆里安家", "喜欢停在高高的树枝上晒太阳", "是森林里昆虫们敬畏的王者"],
    "dark": ["只在月黑风高的夜晚现身", "总是悄悄藏在影子里", "被称为黑夜的主宰"],
    "light": ["会被清晨的第一缕阳光唤醒", "常在星光下翩翩起舞", "所到之处都会被光明笼罩"],
    "metal": ["以荒原上的废铁与矿石为食", "喜欢在废弃的工厂里打磨自己", "据说全身由陨铁锻造而成"],
    "dragon": ["据说是远古龙族的后裔", "能乘着云朵在空中飞行", "是统领群龙的王者"],
}

# What a grown form can do, by element: the middle form's line, then the final form's.
POWER = {
    "fire": ["吐出的火焰能熔化坚硬的岩石", "一声怒吼便能让四周燃起熊熊烈火"],
    "water": ["能随心所欲地操控身边的水流", "能掀起淹没整座岛屿的巨浪"],
    "grass": ["身上的藤蔓能缠住比自己大许多的对手", "只要它在，枯萎的草木便会重新发芽"],
    "electric": ["全身的毛发都带着噼啪作响的电流", "放出的雷电能照亮整片夜空"],
    "wind": ["扇动翅膀就能卷起一阵旋风", "飞行的速度比声音还要快"],
    "ice": ["呼出的寒气能让水面瞬间结冰", "挥手之间便能降下漫天暴雪"],
    "rock": ["坚硬的外壳连钢铁都无法刺穿", "每走一步都会让大地微微颤动"],
    "poison": ["獠牙中的毒液能让对手动弹不得", "吐出的毒雾能让整片森林失去生机"],
    "bug": ["坚固的甲壳能弹开大多数攻击", "头上的巨角能轻松掀翻巨石"],
    "dark": ["能够融入黑暗发动突袭", "张开双翼便能遮蔽月光"],
    "light": ["身上的光芒能治愈同伴的伤痛", "散发的光辉能驱散一切黑暗"],
    "metal": ["钢铁般的身躯从不知疲倦", "全身的装甲连炮弹都无法击穿"],
    "dragon": ["展开翅膀便能在云间穿梭", "龙啸之声能传遍九霄云外"],
}

TRAIT = {
    "lizard": "尾巴尖上的火苗是它心情的晴雨表",
    "turtle": "背上的硬壳能挡住大多数攻击",
    "sprout": "背上的嫩芽会随着它的成长慢慢开花",
    "fox": "毛发里储存着电力，受惊时会噼啪作响",
    "falcon": "视力极好，能从高空看清地上的一颗浆果",
    "snow": "身体由松软的积雪凝成，摸起来凉丝丝的",
    "golem": "全身由坚硬的岩石堆砌而成，力大无穷",
    "snake": "身上的紫色斑纹会分泌麻痹猎物的毒液",
    "beetle": "外壳一层比一层坚硬，几乎刀枪不入",
    "fish": "鳞片在水中闪烁着银色的光芒",
    "bat": "能发出人耳听不见的声波辨认方向",
    "orb": "体内蕴藏着温暖的光芒，能驱散黑暗",
    "rhino": "头上的金属尖角可以轻松撞碎巨石",
    "dragon": "翅膀一扇便能卷起一阵旋风",
    "butterfly": "翅膀上的花纹每一只都独一无二",
    "bear": "厚厚的皮毛让它不惧任何严寒",
    "slime": "黏糊糊的身体可以随意改变形状",
    "worm": "能在坚硬的岩层中钻出长长的隧道",
    "firebird": "羽毛像跳动的火焰一样温暖明亮",
    "drop": "身体清澈透明，能映出周围的景色",
    "bee": "翅膀振动时会带起细小的电火花",
    "dandelion": "一阵微风就能把它带到很远的地方",
    "cat": "走路悄无声息，总是突然出现在身后",
    "rabbit": "长长的耳朵能听见远处花开的声音",
    "mantis": "身体里的齿轮转个不停，从不知疲倦",
    "phoenix": "每一次浴火重生都会变得更加耀眼",
    "qilin": "奔跑时脚下会踏出阵阵雷鸣",
    "seadragon": "一声长啸便能掀起滔天巨浪",
    "demon": "周身缠绕着吞噬光线的混沌之气",
    "vine": "藤蔓般的身体能缠住比自己大许多的对手",
    "shark": "冰冷的利齿能在瞬间冻住猎物",
}

FORM_LINES = {
    "first": ["性格温和，是新手训练师的好伙伴。", "虽然个头小小，却从不向强敌低头。",
              "好奇心旺盛，常常偷偷跟在旅行者身后。", "只要喂它喜欢的食物，很快就会亲近人。"],
    "middle": ["进化后力量大增，开始显露出领袖的气质。", "进化后变得更加敏捷，攻击也更具威胁。",
               "经过磨炼的它已经能独当一面。"],
    "final": ["完全进化的形态，据说能独自守护一整片领地。", "力量已臻化境，只有真正的强者才能驯服它。",
              "它的出现往往意味着一场激烈的战斗即将开始。"],
    "legendary": ["传说中的超神精灵，千百年来只在古老的壁画中出现过。",
                  "传说中的超神精灵，见过它真容的训练师寥寥无几。"],
}


def _colors(element, form, legendary, r):
    _, primary, secondary, accent = ELEMENTS[element]
    hue = r.uniform(-0.02, 0.02)
    # Later forms are deeper and more saturated; legendaries brighter still.
    depth = {0: 0.04, 1: -0.02, 2: -0.07}.get(form, -0.04)
    sat = 0.12 if legendary else 0.05 * form
    return {
        "primary": shade(primary, depth, sat, hue),
        "secondary": shade(secondary, depth * 0.5, sat * 0.5, hue),
        "accent": shade(accent, 0.0, sat, hue),
        "eye": "#1d1b26",
        "white": "#fafafa",
        "ultimate": "#ffd54a",
    }


def build_catalogue():
    """The species records in id order, without their body plans."""
    species = []
    for chain_index, (element, archetype, variant, tier, ranged, names) in enumerate(CATALOGUE):
        legendary = tier == 5
        first_id = len(species)
        for form, name in enumerate(names):
            sid = first_id + form
            r = rng("species", sid)
            final = form == len(names) - 1
            species.append({
                "id": sid, "name": name, "element": element, "theme": ELEMENTS[element][0],
                "archetype": archetype, "variant": variant, "chain": chain_index, "form": form,
                "chainLength": len(names), "tier": tier, "legendary": legendary, "ranged": ranged,
                "previous": sid - 1 if form > 0 else None, "next": sid + 1 if not final else None,
                "final": final, "colors": _colors(element, form, legendary, r),
            })
    for s in species:
        s["stats"] = _stats(s)
        s["multipliers"] = _multipliers(s)
        s["description"] = _description(s)
    return species


def _level(s):
    """How elaborate and strong a form is: 0 first form, 1 middle, 2 final of three, 3 legendary.
    The final form of a two-form chain sits between a middle and a final form."""
    if s["legendary"]:
        return 3.0
    if s["chainLength"] == 2 and s["form"] == 1:
        return 1.5
    return float(s["form"])


def _stats(s):
    r = rng("stats", s["id"])
    level = _level(s)
    power = 1.0 + 0.1 * (min(s["tier"], 4) - 1)
    hp = [10.0, 17.0, 27.0, 45.0]
    dmg = [2.0, 3.3, 5.2, 8.0]
    base_hp = _interp(hp, level) * power * r.uniform(0.93, 1.07)
    base_dmg = _interp(dmg, level) * power * r.uniform(0.93, 1.07)
    variant = s["variant"]
    if s["ranged"]:
        base_hp *= 0.85
        base_dmg *= 0.9
        attack_range = 5.2 + 0.6 * level + r.uniform(0.0, 0.6)
        cooldown = 1.8
        speed = 1.9 + r.uniform(0.0, 0.4)
    else:
        attack_range = 2.2 + 0.15 * level + r.uniform(0.0, 0.3)
        cooldown = 1.3
        speed = 1.4 + r.uniform(0.0, 0.3)
    if variant in HEAVY:
        cooldown += 0.3
        base_hp *= 1.12
        speed -= 0.25
    if variant in NIMBLE:
        cooldown -= 0.25
        base_dmg *= 0.95
        speed += 0.3
    cooldown = max(0.7, cooldown - 0.07 * level)
    if s["legendary"]:
        speed += 0.3
    attack_range = min(attack_range, 8.0) if s["ranged"] else min(attack_range, 3.0)
    return {"hp": round(base_hp, 1), "damages": round(base_dmg, 2), "attackSpeed": round(cooldown, 2),
            "range": round(attack_range, 2), "speed": round(speed, 2)}


def _interp(values, level):
    lo = int(level)
    if lo >= len(values) - 1:
        return values[-1]
    t = level - lo
    return values[lo] + (values[lo + 1] - values[lo]) * t


def _multipliers(s):
    """Percent multipliers of the monster table: three levels before an evolution, ten levels of a
    final form, and the ultimate form's. A chain grows at one pace; legendaries grow fastest."""
    r = rng("growth", s["chain"])
    step_before = r.choice([10, 12, 15])
    step_final = 12 if s["legendary"] else r.choice([8, 10, 12])
    before = [100 + step_before * i for i in range(3)]
    final = [100 + step_final * i for i in range(10)]
    ultimate = final[-1] + (60 if s["legendary"] else 40)
    return {"beforeEvolution": before, "finalForm": final, "ultimate": ultimate}


def _description(s):
    r = rng("description", s["id"])
    element = s["element"]
    if s["legendary"]:
        return "%s%s，%s。%s" % (s["name"], HABITAT[element][2], TRAIT[s["variant"]], r.choice(FORM_LINES["legendary"]))
    if s["form"] == 0:
        return "%s%s，%s。%s" % (s["name"], HABITAT[element][0], TRAIT[s["variant"]], r.choice(FORM_LINES["first"]))
    grown = 1 if s["final"] else 0
    habitat = HABITAT[element][2 if s["final"] else 1]
    line = r.choice(FORM_LINES["final" if s["final"] else "middle"])
    return "%s%s，%s。%s" % (s["name"], habitat, POWER[element][grown], line)


def first_forms(species, max_tier=4):
    """Species that can be met and caught in the wild: first forms of a chain, no legendary."""
    return [s for s in species if s["previous"] is None and not s["legendary"] and s["tier"] <= max_tier]
