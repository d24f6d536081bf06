/*
 * Places labels one by one, nearest first, against the boxes already taken. Arrange sorts indices
 * instead of the labels, so each result lands at its label's own position; BoxOf and Overlap do
 * the geometry, and EstimateSize gives callers a size to pass in.
 */
#include "game/capture/MonsterNameLayout.h"

#include <algorithm>
#include <numeric>

#include "engine/ui/Utf8.h"

MonsterNameLayout::Box MonsterNameLayout::BoxOf(const Label& label, float lift)
{
    const float half = label.size.x / 2;
    return {label.foot.x - half, label.foot.y + lift, label.foot.x + half, label.foot.y + lift + label.size.y};
}

bool MonsterNameLayout::Overlap(const Box& a, const Box& b)
{
    // Strictly: labels that only touch leave each other readable.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

void MonsterNameLayout::Arrange(std::span<const Label> labels, std::span<Placement> placements)
{
    _order.resize(labels.size());
    std::iota(_order.begin(), _order.end(), std::size_t{0});
    std::stable_sort(_order.begin(), _order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].depth < labels[b].depth; });
    _taken.clear();
    for (const std::size_t i : _order) {
        const Label& label = labels[i];
        const float maxLift = MaxLift * label.size.y;
        float lift = 0;
        bool placed = false;
        // Each round rises above every label in the way; one that rises too far gives up.
        for (std::size_t round = 0; round <= _taken.size() && lift <= maxLift; ++round) {
            const Box box = BoxOf(label, lift);
            float above = lift;
            // With a foot at y 20 and a height of 60, a taken box in the way from 0 to 60 asks for
            // a lift of 60 + 4 - 20 = 44, within the limit of 90.
            for (const Box& other : _taken)
                if (Overlap(box, other)) above = std::max(above, other.top + Gap - label.foot.y);
            // An overlap raises above past lift, so equality means the place is free.
            if (above == lift) {
                placed = true;
                break;
            }
            lift = above;
        }
        if (placed) {
            placements[i] = {lift, 1};
            _taken.push_back(BoxOf(label, lift));
        } else {
            placements[i] = {0, FadedAlpha};
        }
    }
}

engine::Vector2 MonsterNameLayout::EstimateSize(std::string_view text, float fontSize)
{
    float ems = 0;
    // Decode moves pos on; two Chinese characters at size 40 give (2 + 0.2) * 40 = 88 by 50.
    for (std::size_t pos = 0; pos < text.size();) ems += engine::utf8::Decode(text, pos) >= 0x2E80 ? 1.0f : 0.55f;
    return {(ems + 0.2f) * fontSize, 1.25f * fontSize};
}
