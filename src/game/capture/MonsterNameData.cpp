/*
 * Builds a label's word and outline colour, taking the colour ready-made or parsing it from text
 * with white as the fallback.
 */
#include "game/capture/MonsterNameData.h"

#include <utility>

#include "engine/ui/TextMarkup.h"

MonsterNameData::MonsterNameData(std::string name, const engine::Color& color) : name(std::move(name)), color(color)
{
}

MonsterNameData::MonsterNameData(std::string name, std::string_view htmlColor)
    : name(std::move(name)), color(engine::TextMarkup::ParseColor(htmlColor).value_or(engine::Color::White()))
{
}
