#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

// Ready-made clips for procedural models: the few motions small creatures, characters and props
// need, written as relative key frames so that one clip fits any model. Each builder moves
// the children it is given (paths from the animated object, "Body", "Body/ArmR") relative to their
// rest pose, and never the model's root, which navigation and tweens own; an empty path leaves that
// part out. Lengths and periods are seconds, distances metres, angles degrees. The model's forward
// is +Z and up +Y. Each returns a fresh clip, to be adjusted if need be and then shared.
namespace engine::clips {

// "Idle", looping: the body rises by `height` and settles back, breathing a little in scale.
std::shared_ptr<AnimationClip> IdleBob(const std::string& body, float height = 0.04f, float period = 1.6f);

// "Walk", looping: the body rolls from side to side with two bobs a period; the legs (or arms)
// swing in opposition about their x axis.
std::shared_ptr<AnimationClip> WalkWaddle(const std::string& body, const std::string& leftLeg,
                                          const std::string& rightLeg, float rollDegrees = 8.0f,
                                          float swingDegrees = 25.0f, float period = 0.6f);

// "Attack", once: a short wind-up back, then the body lunges `distance` forward, leaning in, and
// returns. `impactEvent` (if any) fires at the normalised `impactTime`, the lunge's furthest point.
std::shared_ptr<AnimationClip> AttackLunge(const std::string& body, float distance = 0.3f, float length = 0.6f,
                                           float impactTime = 0.5f, std::string impactEvent = {});

// "Hit", once: the body jerks back and tilts away, then recovers.
std::shared_ptr<AnimationClip> HitFlinch(const std::string& body, float distance = 0.12f, float tiltDegrees = 15.0f,
                                         float length = 0.35f);

// "Die", once, holding its end: the body topples onto its side and sinks by `drop`.
std::shared_ptr<AnimationClip> DieFallOver(const std::string& body, float length = 0.6f, float drop = 0.15f);

// "Cheer", looping: crouch, jump `height`, land with a squash.
std::shared_ptr<AnimationClip> CheerJump(const std::string& body, float height = 0.35f, float period = 0.7f);

// "Throw", once: the arm swings back, then over forward; `releaseEvent` (if any) fires at the
// normalised `releaseTime`, as the arm passes the top.
std::shared_ptr<AnimationClip> ThrowArmSwing(const std::string& arm, float swingDegrees = 120.0f, float length = 0.7f,
                                             float releaseTime = 0.55f, std::string releaseEvent = {});

// "Aim", once, holding its end: the arm turns `pitchDegrees` about its x axis (negative raises
// it forward) over `length` seconds and stays there, as an arm that points while aiming.
std::shared_ptr<AnimationClip> ArmRaise(const std::string& arm, float pitchDegrees = -80.0f, float length = 0.15f);

// "Open", once, holding its end: the shell wobbles ever faster, swells and bursts; `burstEvent`
// (if any) fires at the normalised `burstTime`.
std::shared_ptr<AnimationClip> OpenBurst(const std::string& shell, float wobbleDegrees = 12.0f, float length = 1.5f,
                                         float burstTime = 0.8f, std::string burstEvent = {});

}  // namespace engine::clips
