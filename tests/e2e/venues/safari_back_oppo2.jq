.state == "Playing" and .level == 2
