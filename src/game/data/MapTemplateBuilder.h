#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds a map template from "Maps/<name>.json", any kind (level, stadium, trade, captureTrade,
// safari, homeLand). The root carries the Map, the MapNavigation (ground and solid props, baked
// when the map is created) and the MapAtmosphere (sky). Its children, in this order:
//   Steps          the Steps; one "Step<i>" (a Step) per step in play order, whose first child is
//                  "LandingPoint" and whose further children are the wild-monster markers
//                  ("Monster<id>", a GenerateMonster each: the species is placed when the map is
//                  created)
//   Ground         the walkable slab: mesh and box collider
//   Obstacles      one object per solid prop ("<kind><i>"): mesh and static box collider
//   Decorations    every drawn-only prop merged into one mesh
//   Sun, Ambient   the map's lights
// and, by kind, the anchors of the special maps as empty objects named after their fields:
// tTrainer and the inactive virtual cameras "trainercam" and "transitionCam" (stadium); tTrader,
// tMonster, tGivenMonster (trade); tTrader (capture trade); "roamPoints" with one child per point
// (safari); and for the home land (whose root carries a HomeLandMap instead of the Map)
// "CameraPivot" holding the inactive "VirtualCamera", "bornPoint" with one child per point,
// "Monsters" (empty), and "Producers" with one building per producer (a Producer: its parts, a box
// collider tagged "Producer", children "Label" and "BubbleRect").
//
// A wild monster naming a species that does not exist is reported with the file and the field and
// left out; the rest of the map still loads.
class MapTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
};
