#pragma once

#include <array>
#include <string>

#include "engine/app/DriverContext.h"
#include "game/bot/BotFinger.h"

class Game;
class HomeLandMap;
class MenuHomeLand;

// What the bot does at home besides feeding and upgrading, as a player who comes back between
// levels does: claims the achievement rows that can be claimed whenever their panel is open or the
// home button's dot shows; opens the gashapon every few levels and takes its free draw when there is
// one; every few levels walks into the home land, taps each building, collects what its store holds
// and puts an idle, fed monster to work where nobody works (a locked building's tap plays its unlock
// video); and every few levels plays a safari instead of the next level (its video, then the play
// button). Each errand runs at the first home visit where its button can be pressed, then waits its
// number of levels.
//
// Every press goes through the bot's finger, so a hidden, grey or covered button is refused and the
// errand moves on: an errand never holds the bot. Home-land buildings are tapped at the screen
// point of their middle as the game camera sees it.
//
// Lifecycle: owned by the bot; NewVisit when a level starts (the next return home is a new visit),
// AtHome / InHomeLand / InAchievements from the bot's decision of a frame, with the finger idle.
class BotErrands {
public:
    static constexpr int GashaponEvery = 3;  // levels ended between two openings of the gashapon
    static constexpr int HomeLandEvery = 5;  // between two walks in the home land
    static constexpr int SafariEvery = 10;   // between two safaris
    static constexpr int SafariButtons = 2;  // the home screen's safari buttons, taken in turn
    static constexpr int BuildingCount = 3;

    BotErrands(engine::DriverContext& context, BotFinger& finger) : _context(context), _finger(finger) {}

    void NewVisit();
    // The achievement panel is open or its dot shows: true when a press was made.
    bool InAchievements();
    // At home, once the bot's chores there are done: true when an errand pressed something, false
    // when the bot may press play.
    bool AtHome(int levelsEnded);
    // The home land is shown: true when a press was made (the last one walks back home).
    bool InHomeLand(const Game& game);

    int GetGashaponDraws() const { return _gashaponDraws; }
    int GetHomeLandWalks() const { return _homeLandWalks; }
    int GetWorkersHired() const { return _workersHired; }
    int GetCollections() const { return _collections; }
    int GetSafaris() const { return _safaris; }
    int GetAchievementClaims() const { return _achievementClaims; }

private:
    bool Gashapon(int levelsEnded);
    bool WorkView(MenuHomeLand& menu);
    bool TapBuilding(const HomeLandMap& map, int index);
    bool Press(const std::string& line);

    engine::DriverContext& _context;
    BotFinger& _finger;

    // When each errand is next due, in levels ended; -1: at the first visit it can be done.
    int _gashaponDue = -1;
    int _homeLandDue = -1;
    int _safariDue = -1;
    int _nextSafari = 0;  // the safari button taken next

    // This visit.
    bool _achievementsOpened = false;
    bool _gashaponOpened = false;
    bool _gashaponDrawn = false;
    bool _homeLandWalked = false;

    // This walk in the home land, a flag a building.
    int _building = 0;  // the building tapped last: the work view shows it
    std::array<bool, BuildingCount> _tapped{};
    std::array<bool, BuildingCount> _collected{};  // a collection tried
    std::array<bool, BuildingCount> _hireTried{};  // a worker chosen from the list
    bool _workerChosen = false;                    // an entry of the worker list is selected

    int _gashaponDraws = 0;
    int _homeLandWalks = 0;
    int _workersHired = 0;
    int _collections = 0;
    int _safaris = 0;
    int _achievementClaims = 0;
};
