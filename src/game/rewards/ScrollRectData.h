#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

// The codex's record of one species of the catalogue: what its entry shows. Built once per run by
// the codex menu (MenuDrawing.Init) and shared by the page that lists it and the map by name.
struct ScrollRectData {
    std::int32_t index = 0;  // the species' position in the catalogue, from 0
    std::string name;        // the species name: the key of every codex map
    std::shared_ptr<engine::Sprite> icon;  // the species picture
    bool HasCaught = false;  // caught (or otherwise obtained) at least once; saved
    bool HasOwned = false;   // some capture slot holds the species now
};

// The codex's pages, numbered from 0: page k holds catalogue entries 9k to 9k + 8.
using ScrollRectPage = std::vector<std::shared_ptr<ScrollRectData>>;
using ScrollRectPages = std::map<int, ScrollRectPage>;
