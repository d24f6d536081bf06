/*
 * Builds the animator controllers of monsters, trainers, stadium opponents, traders and the
 * hatching egg. Each builder follows the same path: declare the parameters, make a clip per state
 * from the rig's part paths, choose the default state, then wire the transitions by the indices
 * AddState returned. The helpers add relative curves to a clip, either a fresh one or one from the
 * engine's generators, so a part moves around its rest pose whatever that pose is. One-shot states
 * go back by exit time, and states meant to be held simply get no such transition. Nothing is
 * shared between calls: each builds its own controller and clips.
 */
#include "game/data/ModelAnimations.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralClips.h"
#include "game/data/ModelRig.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vector3;
using Mode = engine::AnimatorConditionMode;

constexpr float TwoPi = 6.2831853f;
// Half a period therefore gets 4 intervals (5 keys) and two periods get 16 (17 keys).
constexpr int WaveSamples = 8;  // keys per period of a looping sway

// A looping relative sway of `path`: amplitude x sin(phase + time), over the clip's length.
void AddWave(AnimationClip& clip, const std::string& path, AnimatedProperty property, const Vector3& amplitude,
             float phase = 0.0f, float cycles = 1.0f)
{
    // Absent parts are empty paths in the rig, so callers pass them on without checking.
    if (path.empty()) return;
    engine::TransformCurve& curve =
        clip.AddCurve(path, property, engine::CurveInterpolation::Smooth, engine::CurveSpace::Relative);
    // `cycles` must be at least 1/8: below that this truncates to 0 and t becomes 0/0. A looping
    // clip also needs whole cycles, so that its last key equals its first and the loop has no
    // jump; half a cycle suits one-shot clips, as it goes out once and comes back to rest.
    const int samples = static_cast<int>(WaveSamples * cycles);
    for (int k = 0; k <= samples; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(samples);
        const float s = std::sin(phase + t * TwoPi * cycles);
        // A relative scale rests at 1, an offset or rotation at 0, so only the scale wave is
        // centred on 1. An amplitude of 0.1 would swing the scale between 0.9 and 1.1.
        const Vector3 value = property == AnimatedProperty::LocalScale ? Vector3(1) + amplitude * s : amplitude * s;
        // t is normalised, so the wave stretches to the clip's length: a longer clip sways slower
        // with the same number of cycles.
        curve.AddKey(t * clip.GetLength(), value);
    }
}

// Copies every curve of `from` into `into` (the same length is assumed).
void AppendCurves(AnimationClip& into, const AnimationClip& from)
{
    // Key times are copied in seconds, without rescaling. A source of another length would end
    // early or run past the end of `into`, which is why MonsterWalk passes the same Period to each
    // clip it merges.
    for (const engine::TransformCurve& source : from.GetCurves()) {
        engine::TransformCurve& curve =
            into.AddCurve(source.GetPath(), source.GetProperty(), source.GetInterpolation(), source.GetSpace());
        for (const engine::Keyframe& key : source.GetKeys())
            curve.AddKey(key.time, Vector3(key.value.x, key.value.y, key.value.z));
    }
}

// Wings flap in mirrored pairs (left, right, left, ...), tails sway, segments carry a wave from
// front to back: the limbs' part of a looping clip.
void AddAppendages(AnimationClip& clip, const ModelRig& rig, float flapDegrees, float swayDegrees, float cycles)
{
    // The sign comes from the position in the list, so the rig must list wings as left, right,
    // left, right. With 12 degrees, wing 0 turns by +12 sin and wing 1 by -12 sin at the same
    // moment, which lifts both together.
    for (std::size_t i = 0; i < rig.wings.size(); ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        AddWave(clip, rig.wings[i], AnimatedProperty::LocalEulerAngles, {0, 0, side * flapDegrees}, 0, cycles);
    }
    // Each tail part runs 0.6 rad ahead of the one before it, so the tail bends instead of turning
    // as one stiff piece.
    for (std::size_t i = 0; i < rig.tail.size(); ++i)
        AddWave(clip, rig.tail[i], AnimatedProperty::LocalEulerAngles, {0, swayDegrees, 0},
                0.6f * static_cast<float>(i), cycles);
    // Each segment lags 0.9 rad behind the one in front, about a seventh of a cycle: segment 2
    // does at time t what segment 0 did 1.8 rad earlier. Reordering the list would break the wave.
    for (std::size_t i = 0; i < rig.segments.size(); ++i)
        AddWave(clip, rig.segments[i], AnimatedProperty::LocalEulerAngles, {0, swayDegrees, 0},
                -0.9f * static_cast<float>(i), cycles);
}

// The generated bob sets the clip's length; the head turn and the limbs' sways then fit one cycle
// into it, so everything loops together.
std::shared_ptr<AnimationClip> MonsterIdle(const ModelRig& rig)
{
    auto clip = engine::clips::IdleBob(rig.body, 0.04f, 1.6f);
    AddWave(*clip, rig.head, AnimatedProperty::LocalEulerAngles, {0, 6, 0});
    AddAppendages(*clip, rig, 12.0f, 8.0f, 1.0f);
    return clip;
}

// WalkWaddle handles one left and one right leg at a time, so the first pair comes with the body's
// waddle and further pairs are made as separate clips and merged in.
std::shared_ptr<AnimationClip> MonsterWalk(const ModelRig& rig)
{
    constexpr float Period = 0.6f;
    auto clip =
        engine::clips::WalkWaddle(rig.body, rig.legsLeft.empty() ? std::string() : rig.legsLeft[0],
                                  rig.legsRight.empty() ? std::string() : rig.legsRight[0], 8.0f, 25.0f, Period);
    // The further legs of each group, and the arms against the legs of their side.
    const std::size_t pairs = std::max(rig.legsLeft.size(), rig.legsRight.size());
    // Starts at 1 because pair 0 is already in the base clip. The groups may differ in size: with
    // 3 left and 2 right legs, i = 2 passes an empty right path. The body path is empty and its
    // amplitude 0 here, or the waddle would be added once more for each pair.
    for (std::size_t i = 1; i < pairs; ++i) {
        const std::string left = i < rig.legsLeft.size() ? rig.legsLeft[i] : std::string();
        const std::string right = i < rig.legsRight.size() ? rig.legsRight[i] : std::string();
        AppendCurves(*clip, *engine::clips::WalkWaddle({}, left, right, 0, 25.0f, Period));
    }
    // The arms go in swapped, arms[1] in the left leg's place and arms[0] in the right's, which
    // gives the counter-swing. Fewer than two arms get no swing, and arms beyond the second are
    // left still.
    if (rig.arms.size() >= 2)
        AppendCurves(*clip, *engine::clips::WalkWaddle({}, rig.arms[1], rig.arms[0], 0, 20.0f, Period));
    // Two flaps or sways per step cycle: flyers beat faster while moving.
    AddAppendages(*clip, rig, 30.0f, 14.0f, 2.0f);
    return clip;
}

// Renames the clip in place and hands back the same pointer, so that generated clips can be named
// inside an AddState call. EnemyTrainer also takes its pose states' names from the clips.
std::shared_ptr<AnimationClip> Named(std::shared_ptr<AnimationClip> clip, const char* name)
{
    clip->SetName(name);
    return clip;
}

// The rest state and the return to it once a one-shot state has played.
void BackToIdle(engine::AnimatorController& controller, int from, int idle)
{
    // There is no condition, so the exit time alone triggers it: 1.0 is the end of the clip's
    // first pass. A state that must hold its last pose must not get this transition.
    controller.AddTransition(from, idle).ExitTime(1.0f).Duration(0.1f);
}

}  // namespace

// Die is the end of the graph: it has no outgoing transition, and the only any-state transition
// leads into it. The other transitions name their source states one by one; turning them into
// any-state transitions would let a late attack or hit raise a dead monster.
std::shared_ptr<const engine::AnimatorController> ModelAnimations::Monster(const ModelRig& rig)
{
    auto controller = std::make_shared<engine::AnimatorController>("Monster");
    controller->AddBool("walk");
    controller->AddTrigger("attack");
    controller->AddTrigger("hit");
    controller->AddTrigger("die");
    controller->AddBool("cheer");

    const int idle = controller->AddState("Idle", MonsterIdle(rig));
    const int walk = controller->AddState("Walk", MonsterWalk(rig));
    const int attack =
        controller->AddState("Attack", engine::clips::AttackLunge(rig.body, 0.3f, 0.6f, 0.5f, "HitTarget"));
    const int hit = controller->AddState("Hit", engine::clips::HitFlinch(rig.body));
    const int die = controller->AddState("Die", engine::clips::DieFallOver(rig.body));
    auto cheerClip = engine::clips::CheerJump(rig.body);
    // Two whole cycles per jump, so the cheer still loops without a jump in wings, tail and
    // segments.
    AddAppendages(*cheerClip, rig, 35.0f, 16.0f, 2.0f);
    const int cheer = controller->AddState("Cheer", cheerClip);
    controller->SetDefaultState(idle);

    controller->AddTransition(idle, walk).When("walk", Mode::If).Duration(0.1f);
    controller->AddTransition(walk, idle).When("walk", Mode::IfNot).Duration(0.1f);
    // Attacks and flinches start from the moving states only, so that nothing leaves Die.
    for (int from : {idle, walk, hit, cheer}) controller->AddTransition(from, attack).When("attack", Mode::If);
    // Exactly one of the two conditions on "walk" holds when the clip ends, so the monster goes
    // straight on walking or straight to rest, without passing through Idle on the way to Walk.
    for (int from : {attack, hit}) {
        controller->AddTransition(from, walk).ExitTime(1.0f).When("walk", Mode::If).Duration(0.1f);
        controller->AddTransition(from, idle).ExitTime(1.0f).When("walk", Mode::IfNot).Duration(0.1f);
    }
    // Cheer is not a source here, so a hit does not interrupt cheering, while an attack does.
    for (int from : {idle, walk, attack}) controller->AddTransition(from, hit).When("hit", Mode::If);
    // Without the self-transition guard, a second "die" trigger would restart the fall.
    controller->AddAnyStateTransition(die).When("die", Mode::If).CanTransitionToSelf(false);
    for (int from : {idle, walk}) controller->AddTransition(from, cheer).When("cheer", Mode::If).Duration(0.1f);
    // Cheer leads back to Idle only; a monster that should be walking by then goes on from there
    // to Walk.
    controller->AddTransition(cheer, idle).When("cheer", Mode::IfNot).Duration(0.1f);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ModelAnimations::Trainer(const ModelRig& rig, const Throw& throwClip)
{
    auto controller = std::make_shared<engine::AnimatorController>("Trainer");
    controller->AddBool("aim");
    controller->AddBool("capturing");
    controller->AddTrigger("change");
    controller->AddTrigger("launch");
    controller->AddTrigger("lose");

    const int idle = controller->AddState("Idle", engine::clips::IdleBob(rig.body, 0.02f, 2.0f));
    // Length, release time and event come from the caller's Throw, so the moment the event fires
    // moves with the content's values and not with this code.
    const int throwing =
        controller->AddState("Throw", engine::clips::ThrowArmSwing(rig.throwArm, 110.0f, throwClip.length,
                                                                   throwClip.releaseTime, throwClip.releaseEvent));
    const int changing =
        controller->AddState("Change", Named(engine::clips::HitFlinch(rig.body, 0.06f, 6.0f, 0.3f), "Change"));
    const int losing = controller->AddState("Lose", Named(engine::clips::DieFallOver(rig.body, 0.8f, 0.1f), "Lose"));
    // The arm points forward while a finger aims a cube or holds a beam; the hand anchor turns the
    // held cube so that its beam then points along the aim.
    const int aiming = controller->AddState("Aim", engine::clips::ArmRaise(rig.throwArm, ModelAnimations::AimArmPitch));
    controller->SetDefaultState(idle);

    // A "launch" that arrives during the throw does not restart it, so the arm does not jump back
    // before the release.
    controller->AddAnyStateTransition(throwing).When("launch", Mode::If).CanTransitionToSelf(false);
    controller->AddAnyStateTransition(changing).When("change", Mode::If);
    // Lose gets no BackToIdle below, so the fallen pose stays after the clip ends.
    controller->AddAnyStateTransition(losing).When("lose", Mode::If).CanTransitionToSelf(false);
    BackToIdle(*controller, throwing, idle);
    BackToIdle(*controller, changing, idle);
    // Either bool raises the arm, which takes two transitions, since the conditions chained on one
    // transition must all hold. Lowering it is the opposite case and chains both: if "aim" goes
    // false while "capturing" is still true, the arm stays up.
    for (const char* holding : {"aim", "capturing"})
        controller->AddTransition(idle, aiming).When(holding, Mode::If).Duration(0.1f);
    controller->AddTransition(aiming, idle).When("aim", Mode::IfNot).When("capturing", Mode::IfNot).Duration(0.1f);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ModelAnimations::EnemyTrainer(const ModelRig& rig)
{
    auto controller = std::make_shared<engine::AnimatorController>("EnemyTrainer");
    controller->AddTrigger("Start");
    controller->AddInt("StartRandom");
    controller->AddTrigger("Angry");
    controller->AddTrigger("Invoke");
    controller->AddTrigger("Defeated");

    const int idle = controller->AddState("Idle", engine::clips::IdleBob(rig.body, 0.02f, 2.0f));
    // The entrance poses, in StartAnim order: a tip of the cap, a shy duck of the head, a laugh
    // and a cool lean back.
    auto cap = engine::clips::ThrowArmSwing(rig.throwArm, 60.0f, 1.2f, 0.5f);
    auto shy = std::make_shared<AnimationClip>("Shy", 1.2f, false);
    // Half a cycle is half a sine wave: the head goes from 0 to 20 degrees at 0.6 s and is back at
    // 0 at 1.2 s, so the return to Idle starts from the rest pose. "Cool" does the same with the
    // body, 10 degrees the other way.
    AddWave(*shy, rig.head, AnimatedProperty::LocalEulerAngles, {20, 0, 0}, 0, 0.5f);
    auto laugh = engine::clips::CheerJump(rig.body, 0.12f, 0.4f);
    // Played once, as an entrance pose hands over to Idle at the end of its first pass.
    laugh->SetLooping(false);
    auto cool = std::make_shared<AnimationClip>("Cool", 1.2f, false);
    AddWave(*cool, rig.body, AnimatedProperty::LocalEulerAngles, {-10, 0, 0}, 0, 0.5f);
    int pose = 0;
    // The order of this list is the meaning of "StartRandom": `pose` counts along with it, so 0 is
    // Cap and 3 is Cool. Insert new poses at the end, or the numbers callers use will choose other
    // poses. A number outside the list matches no transition and plays no entrance.
    for (auto& clip : {Named(cap, "Cap"), shy, Named(laugh, "Laugh"), cool}) {
        const int state = controller->AddState(clip->GetName(), clip);
        controller->AddAnyStateTransition(state)
            .When("Start", Mode::If)
            .When("StartRandom", Mode::Equals, static_cast<float>(pose++));
        BackToIdle(*controller, state, idle);
    }
    const int angry =
        controller->AddState("Angry", Named(engine::clips::HitFlinch(rig.body, 0.1f, 12.0f, 0.6f), "Angry"));
    const int invoke = controller->AddState("Invoke", Named(engine::clips::ThrowArmSwing(rig.throwArm), "Invoke"));
    controller->SetDefaultState(idle);
    // The defeat: head and shoulders drop, and stay so.
    auto defeatedClip = std::make_shared<AnimationClip>("Defeated", 0.8f, false);
    // Two keys per part, from rest to the final angle. The clip does not loop and the state has no
    // BackToIdle, so the last key is the pose that stays. If the head hangs under the body, the
    // turns add up: 12 + 28 = 40 degrees.
    for (const auto& [path, angles] :
         {std::pair{rig.head, Vector3{28, 0, 0}}, std::pair{rig.body, Vector3{12, 0, 0}}}) {
        if (path.empty()) continue;
        engine::TransformCurve& curve = defeatedClip->AddCurve(path, AnimatedProperty::LocalEulerAngles,
                                                               engine::CurveInterpolation::Smooth,
                                                               engine::CurveSpace::Relative);
        curve.AddKey(0, Vector3(0));
        curve.AddKey(defeatedClip->GetLength(), angles);
    }
    const int defeated = controller->AddState("Defeated", defeatedClip);
    controller->AddAnyStateTransition(angry).When("Angry", Mode::If);
    controller->AddAnyStateTransition(invoke).When("Invoke", Mode::If);
    controller->AddAnyStateTransition(defeated).When("Defeated", Mode::If).CanTransitionToSelf(false);
    BackToIdle(*controller, angry, idle);
    BackToIdle(*controller, invoke, idle);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ModelAnimations::Egg(const std::string& shell, float openSeconds)
{
    auto controller = std::make_shared<engine::AnimatorController>("Egg");
    controller->AddTrigger("Open");
    // No clip: the egg keeps its built pose until "Open".
    const int idle = controller->AddState("Idle", nullptr);
    auto open = std::make_shared<AnimationClip>("Open", openSeconds, false);
    // Rocks side to side, harder and faster towards the end, with a squash on each swing.
    constexpr int Keys = 24;
    engine::TransformCurve& rock =
        open->AddCurve(shell, AnimatedProperty::LocalEulerAngles, engine::CurveInterpolation::Smooth,
                       engine::CurveSpace::Relative);
    for (int k = 0; k <= Keys; ++k) {
        const float t = static_cast<float>(k) / Keys;
        // The factor t grows the swing towards 18 degrees, and t squared in the sine speeds it up:
        // of the 4 swings, 1 falls in the first half and 3 in the second. At t = 1 the sine is
        // back at 0, so the egg ends upright.
        rock.AddKey(t * openSeconds, {0, 0, 18.0f * t * std::sin(t * t * TwoPi * 4.0f)});
    }
    engine::TransformCurve& squash =
        open->AddCurve(shell, AnimatedProperty::LocalScale, engine::CurveInterpolation::Smooth,
                       engine::CurveSpace::Relative);
    for (int k = 0; k <= Keys; ++k) {
        const float t = static_cast<float>(k) / Keys;
        // Twice the rock's frequency, 8 cycles against 4, so each tilt to either side gets its own
        // squash. Height shrinks as the width grows, by at most 8 percent, and the scale is back
        // at 1 at the end.
        const float s = 0.08f * t * std::sin(t * t * TwoPi * 8.0f);
        squash.AddKey(t * openSeconds, {1 + s, 1 - s, 1 + s});
    }
    const int opening = controller->AddState("Open", open);
    controller->SetDefaultState(idle);
    controller->AddAnyStateTransition(opening).When("Open", Mode::If).CanTransitionToSelf(false);
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ModelAnimations::Trader(const ModelRig& rig)
{
    auto controller = std::make_shared<engine::AnimatorController>("Trader");
    controller->AddTrigger("Trading");
    controller->AddTrigger("Bye");
    const int idle = controller->AddState("Idle", engine::clips::IdleBob(rig.body, 0.02f, 2.0f));
    auto tradingClip = engine::clips::CheerJump(rig.body, 0.15f, 0.5f);
    tradingClip->SetLooping(false);
    const int trading = controller->AddState("Trading", Named(tradingClip, "Trading"));
    auto byeClip = std::make_shared<AnimationClip>("Bye", 1.2f, false);
    // Two whole waves of 40 degrees to each side in 1.2 s, ending at rest. Without a throwArm the
    // clip has no curve, but the state and its way back to Idle remain.
    AddWave(*byeClip, rig.throwArm, AnimatedProperty::LocalEulerAngles, {0, 0, 40}, 0, 2.0f);
    const int bye = controller->AddState("Bye", byeClip);
    controller->SetDefaultState(idle);
    controller->AddAnyStateTransition(trading).When("Trading", Mode::If);
    controller->AddAnyStateTransition(bye).When("Bye", Mode::If);
    BackToIdle(*controller, trading, idle);
    BackToIdle(*controller, bye, idle);
    return controller;
}
