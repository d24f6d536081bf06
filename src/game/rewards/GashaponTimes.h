#pragma once

// The gashapon's free allowance: draws per calendar day, and the cool-down between two of them.
struct GashaponTimes {
    int freeTimes = 0;
    float countDownSeconds = 0;  // seconds
};
