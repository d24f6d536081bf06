# Either outcome, saved as it happened: a won level moves on and its ally is unhurt (it fought
# alone, so it cannot have been knocked out), each of the two throws cost one hunger; a lost level
# stays, and it is lost only once the ally is knocked out, which costs one favor (if that happened
# on the first step, there was no second throw).
.captures[0] as $c
| (.captures | length) == 1 and $c.MonsterId == 0 and .prefs.LEVEL1 == .level
  and (if .state == "Win" then .level == 3 and $c.Hunger == 6 and $c.MonsterLife == 3
       elif .state == "Lose" then .level == 2 and $c.MonsterLife == 2 and ($c.Hunger == 6 or $c.Hunger == 7)
       else false end)
