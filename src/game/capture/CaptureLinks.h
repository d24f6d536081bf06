#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Context.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine
class BtCaptureCube;
class Capture;
class Monster;
class MonsterDataContent;

// The slot buttons' and the collection panel's calls on services that live in other folders: the ad
// facade (SDKManager) and the package mode (ulm::AndroidManager), which answer by default, and the
// services not reachable from here yet, which the scene builder (or a test) points at their owner:
// the monster table (ReadDataManager), the tutorial (TutoManager), the monster menu, the growth
// sequences (EvolutionManager), the home land's work cards (MenuHomeLand) and the one-shot click
// hooks of the home and level menus. Once a service exists in the tree its call moves to the service
// itself.
//
// The ad and package calls go to SDKManager and AndroidManager unless a hook is set (tests set
// them to decide readiness and results). For the others an unset query answers as if the service
// said no (no tutorial running, no table row), and an unset action is skipped.
class CaptureLinks final : public engine::Subsystem {
public:
    static CaptureLinks& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static CaptureLinks* Find(const engine::Scene* scene);

    // SDKManager.IsAdReady(placement, report) and SDKManager.ShowVideo(placement, onSuccess, none).
    std::function<bool(std::string_view placement, bool report)> isAdReady;
    std::function<void(std::string_view placement, std::function<void()> onSuccess)> showVideo;
    // SDKManager.ShowInterstitial(placement, isOppo, pause).
    std::function<void(std::string_view placement, bool isOppo, bool pause)> showInterstitial;
    // ReadDataManager.GetContent(monster): the monster table's row of a species.
    std::function<const MonsterDataContent*(const Monster& monster)> getMonsterRow;
    // TutoManager.IsTutoing.
    std::function<bool()> isTutoing;
    // The package mode (ulm::AndroidManager.PcgMode) is common, sucai or cheat: test-only buttons exist.
    std::function<bool()> isTestPackage;
    // MenuMonster.Display(species, button).
    std::function<void(const Monster& species, BtCaptureCube& button)> displayMonsterMenu;
    // EvolutionManager.DisplayUpgrade / DisplayEvolution / DisplayUltimate(species id, slot id, onFinish).
    std::function<void(int monsterId, int captureId, std::function<void()> onFinish)> displayUpgrade;
    std::function<void(int monsterId, int captureId, std::function<void()> onFinish)> displayEvolution;
    std::function<void(int monsterId, int captureId, std::function<void()> onFinish)> displayUltimate;
    // MenuHomeLand.ChangeCaptureMonster(capture, fire) and MenuHomeLand.AddWorkItem(capture).
    std::function<void(const std::shared_ptr<Capture>& capture, bool fire)> changeCaptureMonster;
    std::function<void(const std::shared_ptr<Capture>& capture)> addWorkItem;
    // Run and clear the one-shot hooks menuGame.clickInvoke and menuHome.tutoInvoke.
    std::function<void()> runGameClickInvoke;
    std::function<void()> runHomeTutoInvoke;

    bool IsAdReady(std::string_view placement, bool report) const;
    void ShowVideo(std::string_view placement, std::function<void()> onSuccess) const;
    void ShowInterstitial(std::string_view placement, bool isOppo, bool pause) const;
    const MonsterDataContent* GetMonsterRow(const Monster& monster) const;
    bool IsTutoing() const;
    bool IsTestPackage() const;
    void DisplayMonsterMenu(const Monster& species, BtCaptureCube& button) const;
    void ChangeCaptureMonster(const std::shared_ptr<Capture>& capture, bool fire) const;
    void AddWorkItem(const std::shared_ptr<Capture>& capture) const;
    void RunGameClickInvoke() const;
    void RunHomeTutoInvoke() const;
};
