# The last of the five monsters works on the farm, the others fight; the tier was claimed once; one
# free draw of the gashapon was taken.
([.captures[] | select(.WorkingType == 1) | .Id] == [5])
and .prefs.AchivementItemRewardCount_AllMonster == 1
and .prefs.GashaponFreeRewardTimes == 1
