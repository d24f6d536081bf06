/*
 * Reads from JSON which parts of a model its animations move, and checks each path against the
 * body plan, so that a misspelt part is reported at load instead of being an animation that moves
 * nothing. The plan must therefore be read before the rig. Paths then gives the named parts as one
 * set for building the model.
 */
#include "game/data/ModelRig.h"

#include "engine/resources/JsonReader.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentFields.h"

namespace {

void Check(engine::JsonReader& rig, const char* field, const std::string& path, const BodyPlan& plan)
{
    // Empty means absent and passes. A wrong path is reported but still stored, so the caller must
    // check the reader for errors before using the rig.
    if (!path.empty() && !plan.HasPath(path)) rig.Fail(field, "'" + path + "' names no part of the model");
}

std::vector<std::string> PathList(engine::JsonReader& rig, const char* field, const BodyPlan& plan)
{
    std::vector<std::string> paths =
        rig.Has(field) ? ContentFields::StringArray(rig, field) : std::vector<std::string>{};
    for (const std::string& path : paths) Check(rig, field, path, plan);
    return paths;
}

std::string OptionalPath(engine::JsonReader& rig, const char* field, const BodyPlan& plan)
{
    std::string path = rig.GetString(field, "");
    Check(rig, field, path, plan);
    return path;
}

}  // namespace

ModelRig ModelRig::Read(engine::JsonReader& content, const char* key, const BodyPlan& plan)
{
    engine::JsonReader rig = content.GetObject(key);
    ModelRig out;
    // Read without a default, unlike head and throwArm.
    out.body = rig.GetString("body");
    Check(rig, "body", out.body, plan);
    out.head = OptionalPath(rig, "head", plan);
    out.legsLeft = PathList(rig, "legsLeft", plan);
    out.legsRight = PathList(rig, "legsRight", plan);
    out.arms = PathList(rig, "arms", plan);
    out.wings = PathList(rig, "wings", plan);
    out.tail = PathList(rig, "tail", plan);
    out.segments = PathList(rig, "segments", plan);
    out.throwArm = OptionalPath(rig, "throwArm", plan);
    return out;
}

std::set<std::string, std::less<>> ModelRig::Paths() const
{
    // A set, so a part named twice, such as an arm that is also throwArm, appears once. A new path
    // field must be added to one of the loops below.
    std::set<std::string, std::less<>> paths;
    for (const std::string* single : {&body, &head, &throwArm})
        if (!single->empty()) paths.insert(*single);
    for (const auto* list : {&legsLeft, &legsRight, &arms, &wings, &tail, &segments})
        paths.insert(list->begin(), list->end());
    return paths;
}
