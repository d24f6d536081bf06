#include "game/core/CheatPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/AndroidManager.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterLinks.h"

void CheatPanel::Awake()
{
    NVBehaviour::Awake();
    if (bWin) bWin->onClick.AddListener(this, [this] { Win(); });
    if (bLose) bLose->onClick.AddListener(this, [this] { Lose(); });
    if (bFailCapture) bFailCapture->onClick.AddListener(this, [this] { FailCapture(); });
}

void CheatPanel::OnEnable()
{
    NVBehaviour::OnEnable();
    const ulm::AndroidManager* android = ulm::AndroidManager::Instance();
    const bool cheat = android && android->PcgMode() == ulm::PackageMode::cheat;
    for (const engine::Ref<engine::Button>& button : {bWin, bLose, bFailCapture})
        if (button) button->GetGameObject()->SetActive(cheat);
}

void CheatPanel::Win()
{
    const Game* g = game();
    if (g && g->state() == GameStates::Playing && g->map && g->map->steps) g->map->steps->LevelWin();
}

void CheatPanel::Lose()
{
    const Game* g = game();
    if (g && g->state() == GameStates::Playing)
        if (Player* p = player()) p->Lose();
}

void CheatPanel::FailCapture()
{
    const Game* g = game();
    Player* p = player();
    if (!g || g->state() != GameStates::Playing || !g->map || !p || !p->character) return;
    auto* cube = dynamic_cast<CaptureCube*>(p->character->throwable.Get());
    const CaptureManager* captures = captureManager();
    const std::shared_ptr<Capture> slot = captures ? captures->CurCapture : nullptr;
    const std::vector<Monster*> monsters = g->map->GetStepMonsters();
    if (!cube || !slot || slot->HasMonster() || monsters.empty()) return;
    engine::Ref<CaptureCube> self = cube;
    engine::Ref<Monster> target = monsters.front();
    engine::Ref<engine::GameObject> origin = monsters.front()->GetGameObject();
    auto onClose = [self, target, origin](bool forced) {
        if (!self) return;
        if (forced)
            self->Capture(target.Get());
        else if (origin)
            self->CantCapture(origin->GetTransform().GetPosition(), origin.Get());
    };
    const MonsterLinks* links = MonsterLinks::Find(GetScene());
    if (links) links->ShowFailCapture(slot->Id, monsters.front()->monsterCustomization.name, onClose);
}

void CheatPanel::RemapRefs(const engine::RefRemap& remap)
{
    remap(bWin);
    remap(bLose);
    remap(bFailCapture);
}
