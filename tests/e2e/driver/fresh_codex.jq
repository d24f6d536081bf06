# DRAWING1 maps every species' name to false, from species 0 (火苗蜥) to species 75 (霜牙鲨).
(.prefs.DRAWING1 | fromjson) as $codex
| ($codex | keys_unsorted) as $names
| ($names | length) == 76 and $names[0] == "火苗蜥" and $names[75] == "霜牙鲨"
  and ($codex | all(.[]; . == false)) and .level == 1
