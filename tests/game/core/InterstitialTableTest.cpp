#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "game/monsters/Stadium.h"

namespace {

// Where the level and result menus show their interstitials: each placement on the kind of channel
// it is meant for (the oppo type, or every other channel), at its moment, and only while its per-level
// switch is on when the call is gated.
enum class Moment {
    WinDisplayed,
    WinNext,
    BackPressed,  // on the oppo type this also displays the back confirmation
    LoseDisplayed,
    LoseOnStadium,
    Retry,
    RevengeDisplayed,
    RevengeButton,
    FailDeclined,
};

struct InterstitialRow {
    Moment moment;
    const char* placement;
    bool oppoChannel;
    bool switchOn;
    int shown;
};

void PrintTo(const InterstitialRow& row, std::ostream* os)
{
    *os << row.placement << " at moment " << static_cast<int>(row.moment) << " on " << (row.oppoChannel ? "oppo" : "desktop")
        << ", switch " << (row.switchOn ? "on" : "off");
}

class InterstitialTableTest : public MenuFixture, public ::testing::WithParamInterface<InterstitialRow> {
protected:
    static constexpr int Level = 5;

    // Plays up to the moment and returns how often the placement showed at it.
    int ShowsAt(const InterstitialRow& row)
    {
        Click("MenuHome/bPlay");
        int before = Shows(row.placement);
        switch (row.moment) {
        case Moment::WinDisplayed: game->SetState(GameStates::Win); break;
        case Moment::WinNext:
            game->SetState(GameStates::Win);
            FinishOverlays();
            before = Shows(row.placement);
            Click("MenuWin/bNext");
            break;
        case Moment::BackPressed: Click("MenuGame/bBack"); break;
        case Moment::LoseDisplayed:
        case Moment::LoseOnStadium: game->SetState(GameStates::Lose); break;
        case Moment::Retry:
            game->SetState(GameStates::Lose);
            FinishOverlays();
            before = Shows(row.placement);
            Click("MenuLose/bRetry");
            break;
        case Moment::RevengeDisplayed:
            game->SetState(GameStates::Lose);
            FinishOverlays();
            before = Shows(row.placement);
            game->menuLose->DisplayMenuRevenge();
            break;
        case Moment::RevengeButton:
            game->SetState(GameStates::Lose);
            game->menuLose->DisplayMenuRevenge();
            FinishOverlays();
            before = Shows(row.placement);
            Click("MenuLose/MenuRevenge/bRevenge");
            break;
        case Moment::FailDeclined:
            game->menuFailCapture->Show(1, "火花", [](bool) {});
            Frames(1);
            Click("MenuFailCapture/Card/bYes");
            break;
        }
        Frames(1);
        return Shows(row.placement) - before;
    }
};

TEST_P(InterstitialTableTest, ShownOnItsKindOfChannelAtItsMoment)
{
    const InterstitialRow& row = GetParam();
    // The stadium's lose menu is its revenge variant.
    if (row.moment == Moment::LoseOnStadium || row.moment == Moment::RevengeDisplayed ||
        row.moment == Moment::RevengeButton)
        buildMap = &BuildMap<Stadium>;
    BootMenus(Level, row.oppoChannel ? "oppo" : "desktop", row.oppoChannel);
    // The switch of the level played and of the next one (the win menu asks after the level advanced).
    for (int level : {Level, Level + 1}) sdk->SetLevelSwitch(row.placement, level, row.switchOn);
    EXPECT_EQ(ShowsAt(row), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, InterstitialTableTest,
    ::testing::Values(
        // "game_win": the oppo type when the win menu shows, the others on its next button; gated.
        InterstitialRow{Moment::WinDisplayed, "game_win", true, true, 1},
        InterstitialRow{Moment::WinDisplayed, "game_win", true, false, 0},
        InterstitialRow{Moment::WinDisplayed, "game_win", false, true, 0},
        InterstitialRow{Moment::WinNext, "game_win", false, true, 1},
        InterstitialRow{Moment::WinNext, "game_win", false, false, 0},
        InterstitialRow{Moment::WinNext, "game_win", true, true, 0},
        // "level_win": the others on the back button (gated); the oppo type when the back
        // confirmation shows (not gated).
        InterstitialRow{Moment::BackPressed, "level_win", false, true, 1},
        InterstitialRow{Moment::BackPressed, "level_win", false, false, 0},
        InterstitialRow{Moment::BackPressed, "level_win", true, false, 1},
        // "restart_game": the oppo type when the lose menu shows (not gated, never on the stadium),
        // the others on the retry button (gated).
        InterstitialRow{Moment::LoseDisplayed, "restart_game", true, false, 1},
        InterstitialRow{Moment::LoseDisplayed, "restart_game", false, true, 0},
        InterstitialRow{Moment::LoseOnStadium, "restart_game", true, true, 0},
        InterstitialRow{Moment::Retry, "restart_game", false, true, 1},
        InterstitialRow{Moment::Retry, "restart_game", false, false, 0},
        InterstitialRow{Moment::Retry, "restart_game", true, true, 0},
        // "game_fail": the oppo type when the revenge variant shows (not gated), the others on the
        // revenge button (gated).
        InterstitialRow{Moment::RevengeDisplayed, "game_fail", true, false, 1},
        InterstitialRow{Moment::RevengeDisplayed, "game_fail", false, true, 0},
        InterstitialRow{Moment::RevengeButton, "game_fail", false, true, 1},
        InterstitialRow{Moment::RevengeButton, "game_fail", false, false, 0},
        InterstitialRow{Moment::RevengeButton, "game_fail", true, true, 0},
        // "level_up": the others when the failed capture is declined (not gated).
        InterstitialRow{Moment::FailDeclined, "level_up", false, false, 1},
        InterstitialRow{Moment::FailDeclined, "level_up", true, true, 0}));

}  // namespace
