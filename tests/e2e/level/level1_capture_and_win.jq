# The won level is saved, and the one slot now holds the caught monster, fed one hunger for its throw.
.state == "Win" and .level == 2
and (.captures | length) == 1
and .captures[0].MonsterId >= 0
and .captures[0].Hunger == 7
and .prefs.LEVEL1 == 2
