# The slot holds the second form at level 1, talent 40 + 15, its name, favor and hunger kept.
.captures | length == 1 and .[0].MonsterId == 1 and .[0].Level == 1 and .[0].MonsterTalent == 55
  and .[0].CustomName == "小火" and .[0].MonsterLife == 6 and .[0].Hunger == 5 and .[0].Ultimate == false
