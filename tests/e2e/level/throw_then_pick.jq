# The thrown monster was released (one hunger spent) and the empty slot stayed empty.
(.captures | length) == 2
and .captures[0].MonsterId == 0 and .captures[0].Hunger == 7
and .captures[1].MonsterId < 0 and .captures[1].Hunger == 8
