#pragma once

// Where an achievement row stands: counting towards its tier, claimable, or with nothing left.
enum class AchivementState {
    InProgress = 0,
    Complete = 1,
    Over = 2,
};
