# The stadium is won: the next level is saved, and the two monsters are still the only ones.
.state == "Win" and .level == 6 and .prefs.LEVEL1 == 6
and ([.captures[] | select(.MonsterId >= 0)] | length) == 2
