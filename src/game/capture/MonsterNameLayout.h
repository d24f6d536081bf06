#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The rule that keeps the name labels over monsters readable when monsters stand close together
// on screen (two of a step side by side, or one behind the other): the nearer monster's label
// keeps its place over its head; a farther one that would cover it rises just above it, at most
// MaxLift label heights; one that still finds no free place stays over its head, faded, so that the
// nearer names stay readable. Only full labels take room: a faded one covers nothing.
//
// Units are the label canvas's (y up). The rule holds nothing between frames: each frame
// arranges the labels shown then (an instance only keeps its scratch storage).
class MonsterNameLayout {
public:
    struct Label {
        engine::Vector2 foot;  // the middle of the label's bottom edge, over the monster's head
        engine::Vector2 size;
        float depth = 0;       // ahead of the camera: the smaller, the nearer
    };
    struct Placement {
        float lift = 0;   // upwards from the foot
        float alpha = 1;  // FadedAlpha for a label left without a free place
    };

    static constexpr float Gap = 4;           // between a risen label and the one under it
    static constexpr float MaxLift = 1.5f;    // label heights a label may rise above its monster's head
    static constexpr float FadedAlpha = 0.3f;

    // Fills `placements` (as many as `labels`, in the same order).
    void Arrange(std::span<const Label> labels, std::span<Placement> placements);

    // The room a one-line label of `text` takes at `fontSize`: a Chinese character is about an em
    // wide, other characters (Latin letters, digits, the middle dot) about half; a little over the
    // drawn glyphs, as the outline adds to them.
    static engine::Vector2 EstimateSize(std::string_view text, float fontSize);

private:
    struct Box {
        float left, bottom, right, top;
    };
    static Box BoxOf(const Label& label, float lift);
    static bool Overlap(const Box& a, const Box& b);

    std::vector<std::size_t> _order;  // nearest first
    std::vector<Box> _taken;          // the full labels placed so far
};
