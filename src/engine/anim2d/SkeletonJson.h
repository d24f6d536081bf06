#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class JsonReader;
class Resources;
class SkeletonData;
struct Sprite;

// Reads the skeleton files of the game's own format (a JSON object; every list is an array, so the
// order of bones, slots and animations is the file's):
//
//   { "name": "Machine",
//     "bounds": {"x": -300, "y": 0, "width": 600, "height": 900},      skeleton units, y up
//     "bones": [ {"name": "root"},
//                {"name": "knob", "parent": "root", "x": 0, "y": 120,   optional, 0
//                 "rotation": 0, "scaleX": 1, "scaleY": 1} ],           optional, 0 / 1 / 1
//     "slots": [ {"name": "knob", "bone": "knob", "color": "#ffffff",  colour optional, white
//                 "attachment": "knob",                                 optional: none shown
//                 "attachments": [ {"name": "knob", "image": "Skeletons/Machine/knob",  image optional:
//                                   "x": 0, "y": 0, "rotation": 0,       a flat colour; these optional, 0
//                                   "width": 90, "height": 90, "color": "#ffffff"} ]} ],
//     "animations": [ {"name": "draw", "duration": 1.2,                duration optional: the last key
//                      "timelines": [
//                        {"bone": "knob", "type": "rotate", "keys": [
//                            {"time": 0, "value": 0, "curve": "inOutSine"}, {"time": 1.2, "value": -360}]},
//                        {"bone": "globe", "type": "translate" | "scale", "keys": [{"time": 0, "x": 0, "y": 0}]},
//                        {"slot": "lamp", "type": "color", "keys": [{"time": 0, "color": "#ff4040"}]},
//                        {"slot": "prize", "type": "attachment", "keys": [{"time": 0, "name": null}]} ]} ] }
//
// Bones name their parent by a bone listed before them. A key's "curve" is "linear" (the default),
// "stepped", or an ease in lower camel case ("outBack", "inOutSine": the engine's Ease names). Keys
// are listed in increasing time. Rotations are degrees added to the setup pose, translations units
// added to it, scales factors on it; colours replace the slot's.
//
// Every fault (a missing field, an unknown bone, slot, attachment or curve, keys out of order, a
// parent listed later) is recorded in the reader with the file and the field, as every content
// reader does; the caller discards the data when there is any.
class SkeletonJson {
public:
    // Resolves an attachment's "image" to a picture (Resources::LoadSprite).
    using SpriteLoader = std::function<std::shared_ptr<Sprite>(std::string_view path)>;

    static std::shared_ptr<SkeletonData> Read(JsonReader& content, const SpriteLoader& sprites);

    // Lets `resources` build a template for every file of `folder`: an object named after the file
    // with a RectTransform and a SkeletonGraphic holding the file's data, its first animation set to
    // loop from the start. Its pictures come from the same resources.
    static void RegisterBuilder(Resources& resources, std::string folder);
};

}  // namespace engine
