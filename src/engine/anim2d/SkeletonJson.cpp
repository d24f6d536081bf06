#include "engine/anim2d/SkeletonJson.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim2d/SkeletonData.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The count must match the list: a spare element would have an empty name and would accept an
// empty "curve" as valid.
constexpr std::array<std::pair<std::string_view, Ease>, 31> EaseNames{{
    {"linear", Ease::Linear},       {"inSine", Ease::InSine},         {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine}, {"inQuad", Ease::InQuad},         {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic},       {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic}, {"inQuart", Ease::InQuart},     {"outQuart", Ease::OutQuart},
    {"inOutQuart", Ease::InOutQuart}, {"inQuint", Ease::InQuint},     {"outQuint", Ease::OutQuint},
    {"inOutQuint", Ease::InOutQuint}, {"inExpo", Ease::InExpo},       {"outExpo", Ease::OutExpo},
    {"inOutExpo", Ease::InOutExpo}, {"inCirc", Ease::InCirc},         {"outCirc", Ease::OutCirc},
    {"inOutCirc", Ease::InOutCirc}, {"inBack", Ease::InBack},         {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack}, {"inBounce", Ease::InBounce},     {"outBounce", Ease::OutBounce},
    {"inOutBounce", Ease::InOutBounce}, {"inElastic", Ease::InElastic}, {"outElastic", Ease::OutElastic},
    {"inOutElastic", Ease::InOutElastic},
}};

// Gives the linear curve when the key names none, and also after an unknown name has been recorded
// as a fault.
KeyCurve ReadCurve(JsonReader& key)
{
    KeyCurve curve;
    if (!key.Has("curve")) return curve;
    const std::string name = key.GetString("curve");
    if (name == "stepped") {
        curve.stepped = true;
        return curve;
    }
    for (const auto& [text, ease] : EaseNames)
        if (text == name) {
            curve.ease = ease;
            return curve;
        }
    key.Fail("curve", "unknown curve '" + name + "' (linear, stepped or an ease such as outBack)");
    return curve;
}

// Adds each bone only after its parent has been looked up, so FindBone sees earlier bones alone.
// That keeps parents before children and rules out cycles, a bone naming itself included.
void ReadBones(JsonReader& content, SkeletonData& data)
{
    for (JsonReader& bone : content.GetArray("bones")) {
        BoneData b;
        b.name = bone.GetString("name");
        if (data.FindBone(b.name) >= 0) bone.Fail("name", "a second bone named '" + b.name + "'");
        // A null or empty parent counts as no parent, the same as leaving the field out, and makes
        // the bone a root.
        const std::string parent = bone.Has("parent") && !bone.GetJson()["parent"].is_null() ? bone.GetString("parent") : "";
        if (!parent.empty()) {
            b.parent = data.FindBone(parent);
            if (b.parent < 0) bone.Fail("parent", "no bone '" + parent + "' listed before it");
        }
        b.position = {bone.GetFloat("x", 0), bone.GetFloat("y", 0)};
        b.rotation = bone.GetFloat("rotation", 0);
        b.scale = {bone.GetFloat("scaleX", 1), bone.GetFloat("scaleY", 1)};
        data.bones.push_back(std::move(b));
    }
    if (data.bones.empty()) content.Fail("bones", "a skeleton needs at least one bone");
}

// Needs the bones to be read already, since each slot stores its bone as an index.
void ReadSlots(JsonReader& content, SkeletonData& data, const SkeletonJson::SpriteLoader& sprites)
{
    for (JsonReader& slot : content.GetArray("slots")) {
        SlotData s;
        s.name = slot.GetString("name");
        if (data.FindSlot(s.name) >= 0) slot.Fail("name", "a second slot named '" + s.name + "'");
        const std::string bone = slot.GetString("bone");
        s.bone = data.FindBone(bone);
        if (s.bone < 0) {
            slot.Fail("bone", "no bone '" + bone + "'");
            // Replaces the -1 of the failed lookup, as SkeletonGraphic uses this index on the
            // bones without a check.
            s.bone = 0;
        }
        s.color = slot.GetColor("color", Color::White());
        for (JsonReader& attachment : slot.GetOptionalArray("attachments")) {
            RegionAttachment a;
            a.name = attachment.GetString("name");
            // With an empty loader the sprite stays null and the attachment is drawn as a flat
            // colour, so a skeleton can be read without its pictures.
            if (attachment.Has("image") && sprites) a.sprite = sprites(attachment.GetString("image"));
            a.position = {attachment.GetFloat("x", 0), attachment.GetFloat("y", 0)};
            a.rotation = attachment.GetFloat("rotation", 0);
            // Unlike the offset and the rotation, the size has no default to fall back on.
            a.size = {attachment.GetFloat("width"), attachment.GetFloat("height")};
            a.color = attachment.GetColor("color", Color::White());
            s.attachments.push_back(std::move(a));
        }
        // Has to follow the loop above, because the name is looked up among the attachments just
        // read. A null or absent name leaves -1, so the slot starts out showing nothing.
        if (slot.Has("attachment") && !slot.GetJson()["attachment"].is_null()) {
            const std::string shown = slot.GetString("attachment");
            s.attachment = s.FindAttachment(shown);
            if (s.attachment < 0) slot.Fail("attachment", "the slot has no attachment '" + shown + "'");
        }
        data.slots.push_back(std::move(s));
    }
}

// Packs a key's fields into the four floats the timeline interpolates. Omitted axes take the value
// that leaves the setup pose alone: 0 for a translation, which is added, and 1 for a scale, which
// is multiplied. A scale key with only "x": 2 becomes 2, 1, 0, 0.
void ReadKeyValue(JsonReader& key, SkeletonTimeline::Kind kind, const SlotData* slot, SkeletonKey& out)
{
    using Kind = SkeletonTimeline::Kind;
    switch (kind) {
    case Kind::Rotate: out.value[0] = key.GetFloat("value"); break;
    case Kind::Translate: out.value = {key.GetFloat("x", 0), key.GetFloat("y", 0), 0, 0}; break;
    case Kind::Scale: out.value = {key.GetFloat("x", 1), key.GetFloat("y", 1), 0, 0}; break;
    case Kind::Color: {
        const Color c = key.GetColor("color");
        out.value = {c.r, c.g, c.b, c.a};
        break;
    }
    case Kind::Attachment: {
        // An explicit null keeps this -1 and hides the slot's picture from that key on, while a
        // missing name is a fault.
        out.value[0] = -1;
        out.curve.stepped = true;
        if (!key.Has("name")) key.Fail("name", "missing");
        else if (!key.GetJson()["name"].is_null() && slot) {
            const std::string name = key.GetString("name");
            // The index travels as a float like the other values; SkeletonTimeline::Apply rounds
            // it back to an int.
            out.value[0] = static_cast<float>(slot->FindAttachment(name));
            if (out.value[0] < 0) key.Fail("name", "the slot has no attachment '" + name + "'");
        }
        break;
    }
    }
}

SkeletonTimeline ReadTimeline(JsonReader& timeline, const SkeletonData& data)
{
    using Kind = SkeletonTimeline::Kind;
    SkeletonTimeline t;
    t.kind = timeline.GetEnum<Kind>("type", {{"rotate", Kind::Rotate},
                                             {"translate", Kind::Translate},
                                             {"scale", Kind::Scale},
                                             {"color", Kind::Color},
                                             {"attachment", Kind::Attachment}});
    // Stays null for bone timelines and for an unknown slot. ReadKeyValue then skips the
    // attachment lookup, so one wrong slot name does not add a further fault for each key.
    const SlotData* slot = nullptr;
    if (t.TargetsSlot()) {
        const std::string name = timeline.GetString("slot");
        t.target = data.FindSlot(name);
        if (t.target < 0) timeline.Fail("slot", "no slot '" + name + "'");
        else slot = &data.slots[static_cast<std::size_t>(t.target)];
    } else {
        const std::string name = timeline.GetString("bone");
        t.target = data.FindBone(name);
        if (t.target < 0) timeline.Fail("bone", "no bone '" + name + "'");
    }
    for (JsonReader& key : timeline.GetArray("keys")) {
        SkeletonKey k;
        k.time = key.GetFloat("time");
        // Equal times pass: two keys at 0.5 with values 10 and 20 make the value jump to 20 right
        // after 0.5. A decreasing time would break the binary search in Evaluate.
        if (!t.keys.empty() && k.time < t.keys.back().time) key.Fail("time", "keys must be listed in increasing time");
        // Must come before ReadKeyValue, which forces stepped on attachment keys whatever curve
        // was read.
        k.curve = ReadCurve(key);
        ReadKeyValue(key, t.kind, slot, k);
        t.keys.push_back(k);
    }
    if (t.keys.empty()) timeline.Fail("keys", "a timeline needs at least one key");
    return t;
}

void ReadAnimations(JsonReader& content, SkeletonData& data)
{
    for (JsonReader& animation : content.GetOptionalArray("animations")) {
        SkeletonAnimation a;
        a.name = animation.GetString("name");
        if (data.FindAnimation(a.name) >= 0) animation.Fail("name", "a second animation named '" + a.name + "'");
        // The latest key over all timelines becomes the default duration: timelines ending at 0.8
        // and 1.2 give 1.2. A "duration" in the file wins, even when it is shorter and cuts off
        // later keys.
        float lastKey = 0;
        for (JsonReader& timeline : animation.GetArray("timelines")) {
            a.timelines.push_back(ReadTimeline(timeline, data));
            if (!a.timelines.back().keys.empty()) lastKey = std::max(lastKey, a.timelines.back().keys.back().time);
        }
        a.duration = animation.GetFloat("duration", lastKey);
        if (a.duration < 0) animation.Fail("duration", "expected 0 or more");
        data.animations.push_back(std::move(a));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Read(JsonReader& content, const SpriteLoader& sprites)
{
    auto data = std::make_shared<SkeletonData>();
    data->name = content.GetString("name");
    JsonReader bounds = content.GetObject("bounds");
    data->bounds = {bounds.GetFloat("x"), bounds.GetFloat("y"), bounds.GetFloat("width"), bounds.GetFloat("height")};
    // The drawing code divides by both sizes to fit the skeleton into its rectangle.
    if (data->bounds.width <= 0 || data->bounds.height <= 0) content.Fail("bounds", "expected a positive width and height");
    ReadBones(content, *data);
    ReadSlots(content, *data, sprites);
    ReadAnimations(content, *data);
    return data;
}

void SkeletonJson::RegisterBuilder(Resources& resources, std::string folder)
{
    // The callback keeps this plain pointer, so the Resources object must stay at its address for
    // as long as the builder can be called.
    Resources* owner = &resources;
    resources.RegisterBuilder(std::move(folder), [owner](JsonReader& content, std::string_view) -> std::unique_ptr<GameObject> {
        std::shared_ptr<SkeletonData> data =
            Read(content, [owner](std::string_view path) { return owner->LoadSprite(path); });
        auto root = std::make_unique<GameObject>();
        root->AddComponent<RectTransform>();
        auto* graphic = root->AddComponent<SkeletonGraphic>();
        graphic->raycastTarget = false;
        // Must run before the next line, which moves the data away and leaves the local pointer
        // null.
        if (!data->animations.empty()) graphic->startingAnimation = data->animations.front().name;
        graphic->skeletonData = std::move(data);
        return root;
    });
}

}  // namespace engine
