# Slot 1 holds trader 0's monster (species 4) at level 1; the empty slot stays empty.
.state == "Win" and .level == 8
and (.captures[] | select(.Id == 1) | .MonsterId == 4 and .Level == 1)
and (.captures[] | select(.Id == 2) | .MonsterId == -1)
