/*
 * Turns a content entry into the inactive bubble object that serves as a pool's template, and
 * gives up with null when the entry has errors.
 */
#include "game/homeland/BubbleTemplateBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/resources/JsonReader.h"
#include "game/infra/BubblePoolObject.h"
#include "game/infra/UIBubble.h"

std::unique_ptr<engine::GameObject> BubbleTemplateBuilder::Build(engine::JsonReader& content, std::string_view,
                                                                 ContentContext&)
{
    enum class Kind { Bubble };
    // The value read is dropped, since there is a single kind to build.
    content.GetEnum<Kind>("kind", {{"bubble", Kind::Bubble}});
    const float size = content.GetFloat("size");
    // Written as a negation so that NaN, for which `size > 0` is false, is rejected too.
    if (!(size > 0)) content.Fail("size", "expected a positive number");
    if (content.HasErrors()) return nullptr;

    auto root = std::make_unique<engine::GameObject>("Bubble");
    // Inactive, so that a bubble pops in when it is first used, not when its pool makes it.
    root->SetActive(false);
    auto* picture = root->AddComponent<engine::BillboardRenderer>();
    picture->alignment = engine::BillboardAlignment::FaceCamera;
    picture->size = {size, size};
    auto* bubble = root->AddComponent<BubblePoolObject>();
    bubble->image = picture;
    root->AddComponent<UIBubble>();
    return root;
}
