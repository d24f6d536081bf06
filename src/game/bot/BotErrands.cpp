#include "game/bot/BotErrands.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/capture/Capture.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/homeland/Producer.h"
#include "game/homeland/WorkerItem.h"
#include "game/rewards/AchiItem.h"
#include "game/rewards/Gashapon.h"

namespace {

// Monsters the bot keeps out of work (they fight); a monster beyond them may be put to work.
constexpr int KeptFighters = 3;

template <class T>
T* FindUi(const engine::DriverContext& context, std::string_view path)
{
    const engine::UISystem* ui = context.Get<engine::UISystem>();
    engine::GameObject* object = ui ? ui->Find(path) : nullptr;
    return object && object->IsActiveInHierarchy() ? object->GetComponent<T>() : nullptr;
}

bool IsShown(const engine::DriverContext& context, std::string_view path)
{
    const engine::UISystem* ui = context.Get<engine::UISystem>();
    const engine::GameObject* object = ui ? ui->Find(path) : nullptr;
    return object && object->IsActiveInHierarchy();
}

}  // namespace

void BotErrands::NewVisit()
{
    _gashaponOpened = false;
    _gashaponDrawn = false;
    _homeLandWalked = false;
    _achievementsOpened = false;
}

bool BotErrands::Press(const std::string& line)
{
    return _finger.TryPress(line);
}

bool BotErrands::InAchievements()
{
    const engine::UISystem* ui = _context.Get<engine::UISystem>();
    engine::GameObject* panel = ui ? ui->Find("AchivementPanel") : nullptr;
    if (!panel || !panel->IsActiveInHierarchy()) {
        // The home button's dot: something can be claimed. Once a visit (rows out of view stay
        // unclaimed, and the dot with them).
        if (_achievementsOpened || !IsShown(_context, "MenuHome/bAchivement/achivementRedDot")) return false;
        _achievementsOpened = true;
        return Press("click MenuHome/bAchivement");
    }
    // Plain claims of the rows that can be claimed, as many as a finger can reach; the panel is
    // closed by the bot's answer to the panel afterwards.
    for (AchiItem* row : panel->GetComponentsInChildren<AchiItem>()) {
        if (row->State() != AchivementState::Complete) continue;
        if (Press(fmt::format("click AchivementPanel/{}/_btn", row->GetGameObject()->GetName()))) {
            ++_achievementClaims;
            return true;
        }
    }
    return false;
}

bool BotErrands::AtHome(int levelsEnded)
{
    if (Gashapon(levelsEnded)) return true;
    if (!_homeLandWalked && (_homeLandDue < 0 || levelsEnded >= _homeLandDue) && Press("click MenuHome/bHomeLand")) {
        _homeLandWalked = true;
        _homeLandDue = levelsEnded + HomeLandEvery;
        _tapped.fill(false);
        _collected.fill(false);
        _hireTried.fill(false);
        _workerChosen = false;
        ++_homeLandWalks;
        return true;
    }
    if (_safariDue < 0 || levelsEnded >= _safariDue) {
        // Either button, the next one first; one that cannot be pressed (locked by level, no video
        // ready) leaves the bot to its level.
        for (int i = 0; i < SafariButtons; ++i) {
            const int button = (_nextSafari + i) % SafariButtons;
            if (Press(fmt::format("click MenuHome/bSafaris{}", button))) {
                _finger.Queue("wait 7");  // its video, then the safari's map replaces the level's
                _nextSafari = button + 1;
                _safariDue = levelsEnded + SafariEvery;
                ++_safaris;
                return true;
            }
        }
    }
    return false;
}

bool BotErrands::Gashapon(int levelsEnded)
{
    const ::Gashapon* machine = FindUi<::Gashapon>(_context, "Gashapon");
    if (!machine) {
        if (_gashaponOpened || (_gashaponDue >= 0 && levelsEnded < _gashaponDue)) return false;
        if (!Press("click MenuHome/bGashapon")) return false;
        _gashaponOpened = true;
        _gashaponDue = levelsEnded + GashaponEvery;
        return true;
    }
    // The machine turns with its controls locked; its prize's popup is the bot's answer to make.
    if (machine->IsDrawing() || IsShown(_context, "Gashapon/objReward")) return true;
    if (!_gashaponDrawn && machine->btnFree && machine->btnFree->interactable) {
        _gashaponDrawn = true;
        if (Press("click Gashapon/Card/btnFree")) {
            ++_gashaponDraws;
            return true;
        }
    }
    // While the machine is open the bot does nothing else; a refused close is tried again.
    Press("click Gashapon/Card/btnClose");
    return true;
}

bool BotErrands::InHomeLand(const Game& game)
{
    MenuHomeLand* menu = FindUi<MenuHomeLand>(_context, "MenuHomeLand");
    if (!menu) return false;
    if (menu->IsWorkViewOpen()) return WorkView(*menu);
    const HomeLandMap* map = game.GetScene()->FindObjectOfType<HomeLandMap>();
    for (int i = 0; map && i < BuildingCount; ++i) {
        if (_tapped[i]) continue;
        _tapped[i] = true;
        _building = i;
        if (TapBuilding(*map, i)) return true;
    }
    return Press("click MenuHomeLand/btnBack");
}

bool BotErrands::WorkView(MenuHomeLand& menu)
{
    const HomeLandProducer* producer = menu.curProducer.Get();
    const std::size_t index = static_cast<std::size_t>(_building);
    if (producer && index < _collected.size()) {
        if (!_collected[index] && producer->Produces() > 0) {
            _collected[index] = true;
            if (Press("click MenuHomeLand/objWorkInfo/btnReward")) {
                ++_collections;
                return true;
            }
        }
        if (!producer->CurCapture && _workerChosen && menu.selectWorkItem) {
            _workerChosen = false;
            if (Press("click MenuHomeLand/objWorkInfo/btnChangeWorker")) {
                ++_workersHired;
                return true;
            }
        }
        if (!producer->CurCapture && !_hireTried[index]) {
            _hireTried[index] = true;
            // The idle, fed monsters beyond the ones the bot fights with, the last one first.
            std::vector<const Capture*> idle;
            for (const auto& [capture, item] : menu.allWorkItems)
                if (capture && capture->HasMonster() && capture->WorkingType == WorkingType::None && capture->Hunger > 0)
                    idle.push_back(capture.get());
            std::sort(idle.begin(), idle.end(), [](const Capture* a, const Capture* b) { return a->Sort < b->Sort; });
            if (static_cast<int>(idle.size()) > KeptFighters &&
                Press(fmt::format("click MenuHomeLand/objWorkInfo/Scroll/workItemNode/WorkerItem{}", idle.back()->Id))) {
                _workerChosen = true;
                return true;
            }
        }
    }
    return Press("click MenuHomeLand/objWorkInfo/btnClose");
}

bool BotErrands::TapBuilding(const HomeLandMap& map, int index)
{
    const Producer* building = map.GetProducer(index);
    const Cam* cam = map.GetScene()->FindObjectOfType<Cam>();
    const engine::Camera* camera = cam ? cam->Camera.Get() : nullptr;
    if (!building || !camera) return false;
    // Halfway between the building's foot and its label's point: inside its body.
    engine::Vector3 middle = building->GetTransform().GetPosition();
    if (const engine::GameObject* label = building->canvas.Get())
        middle = (middle + label->GetTransform().GetPosition()) * 0.5f;
    const engine::Vector3 screen = camera->WorldToScreenPoint(middle);
    if (screen.z <= 0) return false;  // behind the camera
    const engine::Vector2 point = _context.ToReference({screen.x, screen.y});
    if (point.x < 0 || point.y < 0 || point.x > engine::DriverContext::ReferenceWidth ||
        point.y > engine::DriverContext::ReferenceHeight)
        return false;
    return Press(fmt::format("tap {:.0f} {:.0f}", point.x, point.y));
}
