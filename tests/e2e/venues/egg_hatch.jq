# The egg is used up; nothing joined the collection.
.state == "Home" and .prefs.hasEgg1 == 0
and ([.captures[] | select(.MonsterId >= 0)] | length) == 0
