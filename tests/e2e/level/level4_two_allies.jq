# The level is won and saved: the next level, and each of the two monsters thrown once a step
# (three hunger each); the level's reward slot may have been added after them.
.state == "Win" and .level == 5 and .prefs.LEVEL1 == 5
and (.captures | length) >= 3
and .captures[0].MonsterId == 0 and .captures[0].Hunger == 5
and .captures[1].MonsterId == 6 and .captures[1].Hunger == 5
