#pragma once

#include <vector>

#include "game/data/OrderedDictionary.h"
#include "game/rewards/AchievementData.h"

namespace engine {
class JsonReader;
class Resources;
}  // namespace engine

// The achievement content ("Data/Achievements"): the list in file order and the map type -> data
// built from it on first use (types are unique: a second entry of a type is reported when read).
class AchievementDatas {
public:
    std::vector<AchievementData> listAchiDatas;

    const OrderedDictionary<std::string, AchievementData>& DicAchiData() const;

    // Reads listAchiDatas; faults are recorded in `content` with the file and the field.
    static AchievementDatas Read(engine::JsonReader& content, engine::Resources& resources);

private:
    mutable OrderedDictionary<std::string, AchievementData> _dicAchiData;
    mutable bool _built = false;
};
