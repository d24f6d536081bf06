# One monster caught in the safari, and the level advanced.
.state == "Win" and .level == 3
and ([.captures[] | select(.MonsterId >= 0)] | length) == 1
