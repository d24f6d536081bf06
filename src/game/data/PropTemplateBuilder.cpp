/*
 * Builds a still model from a file's colours and parts, or passes the file on to the egg builder;
 * errors on the reader give null.
 */
#include "game/data/PropTemplateBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/resources/JsonReader.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/EggTemplateBuilder.h"

std::unique_ptr<engine::GameObject> PropTemplateBuilder::Build(engine::JsonReader& content, std::string_view path,
                                                               ContentContext& context)
{
    if (content.Has("egg")) return EggTemplateBuilder::Build(content, path, context);
    const BodyPlan::ColorSlots slots = ContentFields::ColorSlots(content, "colors");
    const BodyPlan plan = BodyPlan::Read(content, "parts", &slots);
    if (plan.parts.empty()) content.Fail("parts", "expected at least one part");
    // Checked before the root exists, so a bad file leaves no half-built object. An empty part
    // list counts as an error too.
    if (content.HasErrors()) return nullptr;
    auto root = std::make_unique<engine::GameObject>("Prop");
    plan.Build(*root, {}, context.material, &context.meshes, content.GetFile());
    return root;
}
