# Six levels won: the saved level is 7; both monsters caught in level 1 are still there and fed.
.state == "Win" and .level == 7 and .prefs.LEVEL1 == 7
and .captures[0].MonsterId == 24 and .captures[0].Hunger > 0
and .captures[1].MonsterId == 6 and .captures[1].Hunger > 0
and .prefs.Food == 0
