# Ultimate after the three watched videos (the skipped one counted nothing), talent 90 + 15 capped.
.captures | length == 1 and .[0].MonsterId == 2 and .[0].Ultimate == true
  and .[0].UltimateRequiredTimes == 3 and .[0].MonsterTalent == 100 and .[0].Level == 10
