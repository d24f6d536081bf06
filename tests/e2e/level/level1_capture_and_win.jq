# The won level is saved, and the one slot now holds the caught monster, fed one hunger for its throw.
# The catch reached the achievements (one monster obtained, a first species) and the codex.
.state == "Win" and .level == 2
and (.captures | length) == 1
and .captures[0].MonsterId >= 0
and .captures[0].Hunger == 7
and .prefs.LEVEL1 == 2
and .prefs.AchivementItemCount_AllMonster == 1
and .prefs.AchivementItemCount_Monster == 1
and (.prefs.DIFMONSTERS1 | fromjson | length) == 1
