/*
 * Ties callbacks to clips through two maps: one from event id to callback, one from clip to the
 * ids put on it. AddEvent fills both and stamps the id on the clip; during playback the event
 * comes back through OnAnimationEvent to DoEvent, which finds the callback by that id. GetClip
 * returns a clip only after RebuildInstantiateAnimatorClips has given the animator private copies,
 * which BuildBind does on request.
 */
#include "game/monsters/AnimatorEventLoader.h"

#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Only the animator reference is taken over. The maps and the id counter keep their initial
// values, because the callbacks and clip pointers belong to the source loader.
AnimatorEventLoader::AnimatorEventLoader(const AnimatorEventLoader& other)
    : engine::Component(other), _animator(other._animator)
{
}

AnimatorEventLoader* AnimatorEventLoader::BuildBind(engine::Animator& animator, bool rebuildAnimClip)
{
    engine::GameObject* object = animator.GetGameObject();
    // This return also skips the rebuild, so an existing loader keeps the clips its events sit on
    // even when rebuildAnimClip is true.
    if (auto* existing = object->GetComponent<AnimatorEventLoader>()) return existing;
    if (rebuildAnimClip) RebuildInstantiateAnimatorClips(animator, true, "");
    auto* loader = object->AddComponent<AnimatorEventLoader>();
    loader->SetAnimator(&animator);
    loader->ResetEventId();
    return loader;
}

void AnimatorEventLoader::RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips,
                                                          std::string_view clipName)
{
    const std::shared_ptr<const engine::AnimatorController> controller = animator.GetController();
    if (!controller) return;
    // On top of what the animator plays now, replacements included.
    const auto& current = animator.GetOverrideController();
    auto copies = current ? std::make_shared<engine::AnimatorOverrideController>(*current)
                          : std::make_shared<engine::AnimatorOverrideController>(controller);
    if (allClips) {
        std::set<std::string, std::less<>> seen;
        for (const auto& clip : controller->GetClips()) {
            // insert reports false for a name already seen: clips Idle, Run, Idle give two copies
            // and one error line.
            if (!seen.insert(clip->GetName()).second) {
                engine::log::Error("存在同名的动画片段：{}", clip->GetName());
                continue;
            }
            copies->MakePrivateCopy(clip->GetName());
        }
    } else {
        copies->MakePrivateCopy(clipName);
    }
    // The copies must be complete before this line, since they are built from what the animator
    // has held until now.
    animator.SetController(nullptr);
    animator.SetOverrideController(std::move(copies));
}

engine::AnimationClip* AnimatorEventLoader::GetClip(std::string_view clipName) const
{
    const engine::Animator* animator = _animator.Get();
    const auto& copies = animator ? animator->GetOverrideController() : nullptr;
    return copies ? copies->GetPrivateCopy(clipName) : nullptr;
}

void AnimatorEventLoader::AddEvent(engine::AnimationClip* clip, float normalizedTime, EventHandle handle)
{
    if (!clip) return;
    const int id = GetEventId();
    clip->AddEvent(normalizedTime, std::string(EventFunction), id);
    _dicEventHandles[id] = std::move(handle);
    _dicClipEventIds[clip].push_back(id);
}

void AnimatorEventLoader::DoEvent(int eventID)
{
    const auto it = _dicEventHandles.find(eventID);
    // An empty std::function throws when called, so it is treated like an id that has no callback.
    if (it == _dicEventHandles.end() || !it->second) return;
    // The handle may remove events, this one included.
    const EventHandle handle = it->second;
    handle();
}

void AnimatorEventLoader::RemoveAllEvent()
{
    for (auto& [clip, ids] : _dicClipEventIds) clip->ClearEvents();
    _dicClipEventIds.clear();
    _dicEventHandles.clear();
    // Ids can start over because the clips that carried the old ones have just been cleared.
    ResetEventId();
}

void AnimatorEventLoader::RemoveClipEvent(engine::AnimationClip* clip)
{
    if (!clip) return;
    if (const auto it = _dicClipEventIds.find(clip); it != _dicClipEventIds.end()) {
        for (const int id : it->second) _dicEventHandles.erase(id);
        _dicClipEventIds.erase(it);
    }
    // Runs even when the loader has no record of the clip.
    clip->ClearEvents();
}

void AnimatorEventLoader::RemoveEventForEventId(int eventID)
{
    // The id stays in its clip's list; erasing it again in RemoveClipEvent does nothing.
    _dicEventHandles.erase(eventID);
}

void AnimatorEventLoader::OnAnimationEvent(std::string_view functionName, int intParameter)
{
    if (functionName == EventFunction) DoEvent(intParameter);
}
