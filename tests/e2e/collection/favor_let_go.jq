# The first slot is empty with its capture life unchanged; the second still holds its monster.
.state == "Lose"
and .captures[0].Id == 1 and .captures[0].MonsterId == -1 and .captures[0].Life == 2 and .captures[0].MonsterLife == 3
and .captures[1].MonsterId == 0 and .captures[1].MonsterLife == 3
