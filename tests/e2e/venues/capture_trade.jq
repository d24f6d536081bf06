# The only slot is now super, with the super slot's capture life.
.state == "Win" and .level == 10
and (.captures[] | select(.Id == 1) | .Type == 1 and .Life == 5 and .MonsterId == -1)
