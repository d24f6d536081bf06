# Nothing caught, the level stays.
.state == "Home" and .level == 2
and ([.captures[] | select(.MonsterId >= 0)] | length) == 0
