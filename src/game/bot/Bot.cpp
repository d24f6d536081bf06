#include "game/bot/Bot.h"

#include <cstdio>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/monsters/Monster.h"

namespace {

// A dialog's answers a player gives, the first one a finger can press; with `coin` the bot draws
// which one it tries first (the video or letting go).
struct PopupAnswer {
    std::array<std::string_view, 2> buttons;
    bool coin = false;
};

// Every pop-up the bot answers, in any state. A press the finger cannot make (the dialog is not
// open, a button is hidden or covered) is refused and the next answer is tried.
constexpr std::array<PopupAnswer, 13> PopupAnswers = {{
    {{"MenuFailCapture/Card/bReward", "MenuFailCapture/Card/bYes"}, true},
    {{"MenuMonsterFavor/Card/bPacify", "MenuMonsterFavor/Card/bLetHimGo"}},  // kept for a video if it can
    {{"MenuWin/bNext", ""}},
    {{"MenuLose/bRetry", ""}},
    {{"MenuLose/MenuRevenge/bRevenge", ""}},
    {{"MenuLose/MenuLoseSafari/bNext", ""}},
    {{"MenuExchange/bExchange", ""}},
    {{"SignInPanel/Card/_btnClick", "SignInPanel/Card/_btnClose"}},
    {{"GiftBag/Card/btnClose", ""}},
    {{"AchivementPanel/Card/_btnClose", ""}},
    {{"Gashapon/objReward/Card/btnConfirmReward", ""}},
    {{"MenuHome/EggWidget/bEgg", ""}},
    {{"PopupExitGame/btnCancel", ""}},
}};

std::string_view ResultName(GameStates state)
{
    switch (state) {
    case GameStates::Win: return "won";
    case GameStates::Lose: return "lost";
    default: return "over";  // a safari's end
    }
}

bool IsResult(GameStates state)
{
    return state == GameStates::Win || state == GameStates::Lose || state == GameStates::SafariLose;
}

bool IsShown(const engine::GameObject* object)
{
    return object && object->IsActiveInHierarchy();
}

}  // namespace

Bot::Bot(engine::DriverContext& context, int levels, std::uint32_t seed, Output output)
    : _context(context), _finger(context), _levels(levels), _seed(seed), _output(std::move(output)), _random(seed)
{
    if (!_output)
        _output = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);  // a killed run keeps the lines it wrote
        };
    _clockStart = Now();
}

std::string Bot::Script(int levels)
{
    std::string script;
    for (const std::string_view key : TutorialKeys) script += fmt::format("pref set {} int 1\n", key);
    script += fmt::format("autoplay {}\n", levels);
    return script;
}

void Bot::SkipTutorial(engine::PrefStore& prefs)
{
    for (const std::string_view key : TutorialKeys) prefs.SetInt(std::string(key), 1);
}

std::vector<std::string_view> Bot::PopupButtons()
{
    std::vector<std::string_view> buttons;
    for (const PopupAnswer& answer : PopupAnswers)
        for (const std::string_view button : answer.buttons)
            if (!button.empty()) buttons.push_back(button);
    return buttons;
}

double Bot::Now() const
{
    return _context.GetEngine().GetTime().GetUnscaledTime();
}

void Bot::Write(const std::string& line) const
{
    _output(line);
}

bool Bot::Step()
{
    if (_done) return true;
    ++_frames;
    const Game* game = _context.GetEngine().GetScene().FindObjectOfType<Game>();
    if (game) Observe(*game);
    if (_done) return true;
    if (Now() - _clockStart > SoftLockSeconds) {
        SoftLock(game);
        return true;
    }
    _finger.Step();
    // A player takes in a new screen before pressing on it (a prompt may still open over it).
    if (game && !_finger.IsBusy() && Now() - _stateSince >= ReactionSeconds) Decide(*game);
    return false;
}

void Bot::Observe(const Game& game)
{
    const GameStates state = game.state();
    if (state == _lastState) return;
    _lastState = state;
    _stateSince = Now();
    if (state == GameStates::Playing && !_level) {
        const DataManager* data = game.GetScene()->FindObjectOfType<DataManager>();
        const Map* map = game.map.Get();
        _level = Level{data ? data->GetLevel() : 0, map ? map->GetGameObject()->GetName() : std::string("-"), Now(),
                       _frames};
        _released.clear();
        _upgraded.clear();
        _fed.clear();
        _unlockTried = false;
        _errands.NewVisit();
    } else if (IsResult(state)) {
        EndLevel(state);
    }
}

void Bot::EndLevel(GameStates result)
{
    // A result without a level seen Playing (a trade settled before the bot's first frame) counts
    // from the end of the level before.
    const Level level = _level.value_or(Level{0, "-", _clockStart, _frames});
    const double seconds = Now() - level.start;
    const int frames = _frames - level.startFrame;
    Write(fmt::format("level {:>4}  {:<24}  {:<4}  {:8.1f} s  {:7} frames", level.number, level.map,
                      ResultName(result), seconds, frames));
    ++_ended;
    if (result == GameStates::Win) {
        ++_won;
        _lossStreak = 0;
    } else {
        ++_lost;
        ++_lossStreak;
    }
    _playedSeconds += seconds;
    _level.reset();
    _clockStart = Now();
    if (_ended >= _levels) {
        Write(fmt::format("bot: {} levels, {} won, {} lost, {:.1f} game seconds, {} frames, seed {}", _ended, _won,
                          _lost, _playedSeconds, _frames, _seed));
        std::string answers = "bot: pop-ups answered:";
        for (const auto& [button, count] : _answers) answers += fmt::format(" {} {},", button, count);
        answers.pop_back();
        Write(answers);
        Write(fmt::format("bot: errands: {} gashapon draws, {} home-land walks ({} workers hired, {} collections), "
                          "{} safaris, {} achievement claims",
                          _errands.GetGashaponDraws(), _errands.GetHomeLandWalks(), _errands.GetWorkersHired(),
                          _errands.GetCollections(), _errands.GetSafaris(), _errands.GetAchievementClaims()));
        _done = true;
    }
}

void Bot::Decide(const Game& game)
{
    // Claimable achievements are claimed before their panel is answered with its close.
    if (game.state() == GameStates::Home && _errands.InAchievements()) return;
    if (PressPopup()) return;
    if (game.state() == GameStates::HomeLand) {  // the trainer stays out of the valley
        _errands.InHomeLand(game);
        return;
    }
    const Player* player = game.GetScene()->FindObjectOfType<Player>();
    if (!player) return;
    switch (game.state()) {
    case GameStates::Home:
        if (Feed(*player)) return;
        if (PressUpgrade(*player)) return;
        if (UnlockSlot(*player)) return;
        if (_errands.AtHome(_ended)) return;
        _finger.TryPress("click MenuHome/bPlay");
        return;
    case GameStates::Playing:
    case GameStates::Safari: Play(*player); return;
    default: return;
    }
}

bool Bot::PressPopup()
{
    // A trainer beaten again and again: the skip of the level for a video, as a player takes it.
    if (_lossStreak >= SkipAfterLosses && _finger.TryPress("click MenuLose/MenuRevenge/bNext")) {
        ++_answers["MenuLose/MenuRevenge/bNext"];
        return true;
    }
    for (const PopupAnswer& answer : PopupAnswers) {
        std::array<std::string_view, 2> order = answer.buttons;
        if (answer.coin && std::uniform_int_distribution<int>(0, 1)(_random) == 1) std::swap(order[0], order[1]);
        for (const std::string_view button : order) {
            if (button.empty()) continue;
            // A dialog that stays open after a press (the sign-in after its claim) is answered
            // otherwise next: a player does not press the same button again and again.
            const auto last = _popupPressed.find(button);
            if (last != _popupPressed.end() && Now() - last->second < PopupRepeatSeconds) continue;
            if (_finger.TryPress(fmt::format("click {}", button))) {
                _popupPressed[button] = Now();
                ++_answers[button];
                return true;
            }
        }
    }
    return false;
}

bool Bot::Feed(const Player& player)
{
    const engine::UISystem* ui = _context.Get<engine::UISystem>();
    const engine::GameObject* menu = ui ? ui->Find("MenuMonster") : nullptr;
    if (IsShown(menu)) {
        // The monster menu of the slot being fed: leaf food up to a full stomach, berries up to full
        // favor (a video for more once a stock is out), then the menu's close cross. Presses
        // are counted, so that a feed the game refuses ends the visit instead of repeating.
        const std::shared_ptr<Capture> fed = _feeding.lock();
        if (fed && _feedPresses < MaxFeedPresses) {
            ++_feedPresses;
            if (fed->Hunger >= 0 && fed->Hunger < Capture::DefaultHungerValue &&
                (_finger.TryPress("click MenuMonster/Card/blockHunger/spend") ||
                 _finger.TryPress("click MenuMonster/Card/blockHunger/video")))
                return true;
            if (fed->MonsterLife < MaxFavor && (_finger.TryPress("click MenuMonster/Card/blockFavor/spend") ||
                                                _finger.TryPress("click MenuMonster/Card/blockFavor/video")))
                return true;
        }
        _feeding.reset();
        return _finger.TryPress("click MenuMonster/Card/btnCancel");
    }
    const MonsterInventory* inventory = player.monsterInventory.Get();
    if (!inventory) return false;
    for (std::size_t i = 0; i < inventory->staticCaptureCubes.size(); ++i) {
        const BtCaptureCube* cube = inventory->staticCaptureCubes[i].Get();
        if (!cube || !cube->capture || !cube->capture->HasMonster() || _fed[cube->capture->Id]) continue;
        const Capture& capture = *cube->capture;
        const bool hungry = capture.Hunger >= 0 && capture.Hunger < Capture::DefaultHungerValue;
        if (!hungry && capture.MonsterLife >= MaxFavor) continue;
        if (_finger.TryPress(fmt::format("click MonsterInventory/staticCaptureCubes{}", i))) {
            _fed[capture.Id] = true;
            _feeding = cube->capture;
            _feedPresses = 0;
            _finger.Queue("wait 0.5");
            return true;
        }
    }
    return false;
}

bool Bot::UnlockSlot(const Player& player)
{
    // A player with no empty cube left and few slots takes a slot for a video, once a visit.
    if (_unlockTried) return false;
    const BEmptyCaptureCube* empty = player.GetScene()->FindObjectOfType<BEmptyCaptureCube>();
    const CaptureManager* captures = player.GetScene()->FindObjectOfType<CaptureManager>();
    if (!empty || !captures || empty->GetCount() > 0 || captures->GetAllCaptures().size() >= WantedSlots) return false;
    _unlockTried = _finger.TryPress("click MonsterInventory/BtUnlockSlot");
    return _unlockTried;
}

bool Bot::PressUpgrade(const Player& player)
{
    const MonsterInventory* inventory = player.monsterInventory.Get();
    if (!inventory) return false;
    for (std::size_t i = 0; i < inventory->staticCaptureCubes.size(); ++i) {
        const BtCaptureCube* cube = inventory->staticCaptureCubes[i].Get();
        if (!cube || !cube->capture || !IsShown(cube->bannerUpgrade.Get())) continue;
        if (_upgraded[cube->capture->Id]) continue;
        if (_finger.TryPress(fmt::format("click MonsterInventory/staticCaptureCubes{}/bannerUpgrade/bUpgrade", i))) {
            _upgraded[cube->capture->Id] = true;
            return true;
        }
    }
    return false;
}

void Bot::Play(const Player& player)
{
    Monster* target = ChooseTarget(player);
    if (!target) return;
    _finger.SetAimTarget(target);
    // Something in hand already (a gesture was cut short): aim it; an empty cube's beam then rests.
    if (player.state == Player::States::Throw) {
        _finger.Queue("aim");
        _finger.Queue("wait 0.3");
        return;
    }
    if (player.state == Player::States::Capture) {
        _finger.Queue("aim");
        _finger.Queue("hold 624 1344 1.5");
        _finger.Queue("wait 1");
        return;
    }
    if (player.state != Player::States::None) return;  // an item is being taken or thrown
    // With an empty cube at hand, a player tries a catch as often as a release: a coin decides
    // which comes first.
    if (std::uniform_int_distribution<int>(0, 1)(_random) == 1 && TryCapture(player, *target)) return;
    if (TryRelease(player)) return;
    TryCapture(player, *target);
}

bool Bot::TryRelease(const Player& player)
{
    const MonsterInventory* inventory = player.monsterInventory.Get();
    if (!inventory) return false;
    const double now = Now();
    for (std::size_t i = 0; i < inventory->staticCaptureCubes.size(); ++i) {
        const BtCaptureCube* cube = inventory->staticCaptureCubes[i].Get();
        if (!cube || !cube->GetGameObject()->IsActiveInHierarchy() || !cube->capture || !cube->capture->HasMonster() ||
            cube->isMonsterKo || cube->capture->Hunger == 0)
            continue;
        // The button shows the monster's picture while it is out on the map: a press would call it back.
        if (IsShown(cube->iMonsterSprite.Get() ? cube->iMonsterSprite->GetGameObject() : nullptr)) continue;
        const auto last = _released.find(cube->capture->Id);
        if (last != _released.end() && now - last->second < ReleaseCooldown) continue;
        if (!_finger.TryPress(fmt::format("click MonsterInventory/staticCaptureCubes{}", i))) continue;
        _released[cube->capture->Id] = now;
        _finger.Queue("wait 0.6");
        _finger.Queue("aim");
        _finger.Queue("wait 0.3");
        return true;
    }
    return false;
}

bool Bot::TryCapture(const Player& player, const Monster& target)
{
    const double now = Now();
    if (!target.CanBeCaptured() || now - _lastCapture < CaptureCooldown) return false;
    const BEmptyCaptureCube* empty = player.GetScene()->FindObjectOfType<BEmptyCaptureCube>();
    if (!empty) return false;
    if (empty->GetCount() < 1) {
        // None of the kind shown: the other kind's, if there are any (the button's switch).
        const CaptureManager* captures = player.GetScene()->FindObjectOfType<CaptureManager>();
        const int other = !captures                     ? 0
                          : BEmptyCaptureCube::IsSuper ? captures->GetEmptyCaptureCount()
                                                       : captures->GetSuperEmptyCaptureCount();
        return other > 0 && _finger.TryPress("click MonsterInventory/BEmptyCaptureCube/btnSwitch");
    }
    if (!_finger.TryPress("click MonsterInventory/BEmptyCaptureCube")) return false;
    _lastCapture = now;
    _finger.Queue("wait 1");
    _finger.Queue("aim");
    _finger.Queue("hold 624 1344 1.5");
    _finger.Queue("wait 1");
    return true;
}

Monster* Bot::ChooseTarget(const Player& player) const
{
    const engine::Vector3 from = player.GetTransform().GetPosition();
    Monster* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& root : player.GetScene()->GetRoots())
        for (Monster* monster : root->GetComponentsInChildren<Monster>()) {
            // A wild or a trainer's monster that has woken (the step it stands on has been reached).
            if (!monster->isEnemy || !monster->isAlive() || !monster->isActive ||
                !monster->GetGameObject()->IsActiveInHierarchy())
                continue;
            const float distance = glm::distance(monster->GetTransform().GetPosition(), from);
            if (distance < nearestDistance) {
                nearest = monster;
                nearestDistance = distance;
            }
        }
    return nearest;
}

std::string Bot::DescribeRun(const Game* game) const
{
    if (!game) return "no game";
    std::string text = fmt::format("state {}", ToString(game->state()));
    if (const Player* player = game->GetScene()->FindObjectOfType<Player>())
        text += fmt::format(", trainer's hand {}", static_cast<int>(player->state));
    text += fmt::format(", finger: {}", _finger.GetCurrent().empty() ? "idle" : _finger.GetCurrent());
    if (!_finger.GetLastRefusal().empty()) text += fmt::format(", last refused press: {}", _finger.GetLastRefusal());
    return text;
}

void Bot::SoftLock(const Game* game)
{
    const DataManager* data = game ? game->GetScene()->FindObjectOfType<DataManager>() : nullptr;
    const std::string message =
        fmt::format("soft-lock: seed {}, level {}: no end after {:.0f} s of game time; {}", _seed,
                    data ? data->GetLevel() : 0, SoftLockSeconds, DescribeRun(game));
    Write("bot: " + message);
    _context.Fail(message, SoftLockStatus);
    _done = true;
}
