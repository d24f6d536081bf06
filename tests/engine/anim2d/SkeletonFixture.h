/*
 * Gives the skeleton tests one small, valid skeleton as JSON and a way to put any JSON through the
 * content reader. ArmSkeleton builds a fresh value on each call, so a test can spoil its own copy
 * before handing it to ReadSkeleton, which returns the parsed data together with the errors met on
 * the way.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim2d/SkeletonData.h"
#include "engine/anim2d/SkeletonJson.h"
#include "engine/resources/JsonReader.h"

// Skeletons written as the content files write them, read back through the content reader.
struct ReadResult {
    std::shared_ptr<engine::SkeletonData> data;
    std::vector<std::string> errors;
};

inline ReadResult ReadSkeleton(const nlohmann::json& json)
{
    engine::JsonReader reader(json, "Skeletons/Test.json");
    ReadResult result;
    result.data = engine::SkeletonJson::Read(reader, {});
    // Taken after Read, because the errors gather in the reader while it parses. The result keeps
    // its own list, since the reader ends with this call.
    result.errors = reader.GetErrors();
    return result;
}

// A root, an arm on it and a hand on the arm; two slots; "swing" turns the arm, "blink" fades the
// lamp, "grow" scales the hand.
inline nlohmann::json ArmSkeleton()
{
    // Tests reach bones, slots and animations by index and check how many there are, so adding or
    // reordering entries here breaks them. "swing" writes no duration and lasts until its last
    // key, 1 s; "blink" writes 2, which is longer than its last key at 1.5.
    return nlohmann::json::parse(R"({
      "name": "Arm",
      "bounds": {"x": -100, "y": 0, "width": 200, "height": 200},
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 0, "y": 50},
        {"name": "hand", "parent": "arm", "x": 40, "y": 0}
      ],
      "slots": [
        {"name": "lamp", "bone": "root", "color": "#ffffff", "attachment": "on",
         "attachments": [{"name": "on", "width": 20, "height": 20, "color": "#ff0000"},
                         {"name": "off", "width": 20, "height": 20}]},
        {"name": "hand", "bone": "hand", "attachment": "fist",
         "attachments": [{"name": "fist", "width": 10, "height": 10}]}
      ],
      "animations": [
        {"name": "swing", "timelines": [
          {"bone": "arm", "type": "rotate", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}]},
        {"name": "blink", "duration": 2, "timelines": [
          {"slot": "lamp", "type": "color", "keys": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}]},
          {"slot": "lamp", "type": "attachment", "keys": [{"time": 0, "name": "on"}, {"time": 1.5, "name": null}]}]},
        {"name": "grow", "timelines": [
          {"bone": "hand", "type": "scale", "keys": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 0.5, "x": 2, "y": 3}]},
          {"bone": "arm", "type": "translate", "keys": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 10, "y": -10}]}]}
      ]
    })");
}
