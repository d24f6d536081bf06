#include "game/capture/CaptureLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/channel/AndroidManager.h"
#include "game/channel/SDKManager.h"

CaptureLinks& CaptureLinks::Install(engine::Engine& engine)
{
    return engine.GetContext().Emplace<CaptureLinks>();
}

CaptureLinks* CaptureLinks::Find(const engine::Scene* scene)
{
    return scene ? scene->GetContext().Get<CaptureLinks>() : nullptr;
}

bool CaptureLinks::IsAdReady(std::string_view placement, bool report) const
{
    return isAdReady ? isAdReady(placement, report) : SDKManager::IsAdReady(placement, report);
}

void CaptureLinks::ShowVideo(std::string_view placement, std::function<void()> onSuccess) const
{
    if (showVideo)
        showVideo(placement, std::move(onSuccess));
    else
        SDKManager::ShowVideo(placement, std::move(onSuccess));
}

void CaptureLinks::ShowInterstitial(std::string_view placement, bool isOppo, bool pause) const
{
    if (showInterstitial)
        showInterstitial(placement, isOppo, pause);
    else
        SDKManager::ShowInterstitial(placement, isOppo, pause);
}

const MonsterDataContent* CaptureLinks::GetMonsterRow(const Monster& monster) const
{
    return getMonsterRow ? getMonsterRow(monster) : nullptr;
}

bool CaptureLinks::IsTutoing() const
{
    return isTutoing && isTutoing();
}

bool CaptureLinks::IsTestPackage() const
{
    if (isTestPackage) return isTestPackage();
    const ulm::AndroidManager* android = ulm::AndroidManager::Instance();
    const ulm::PackageMode mode = android ? android->PcgMode() : ulm::PackageMode::none;
    return mode == ulm::PackageMode::common || mode == ulm::PackageMode::sucai || mode == ulm::PackageMode::cheat;
}

void CaptureLinks::DisplayMonsterMenu(const Monster& species, BtCaptureCube& button) const
{
    if (displayMonsterMenu) displayMonsterMenu(species, button);
}

void CaptureLinks::ChangeCaptureMonster(const std::shared_ptr<Capture>& capture, bool fire) const
{
    if (changeCaptureMonster) changeCaptureMonster(capture, fire);
}

void CaptureLinks::AddWorkItem(const std::shared_ptr<Capture>& capture) const
{
    if (addWorkItem) addWorkItem(capture);
}

void CaptureLinks::RunGameClickInvoke() const
{
    if (runGameClickInvoke) runGameClickInvoke();
}

void CaptureLinks::RunHomeTutoInvoke() const
{
    if (runHomeTutoInvoke) runHomeTutoInvoke();
}
