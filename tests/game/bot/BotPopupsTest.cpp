#include <gtest/gtest.h>

#include "../monsters/ShippedGame.h"
#include "game/bot/Bot.h"

namespace {

using BotPopupsTest = ShippedGame;

// Every button the bot answers a pop-up with is in the shipped scene under that path: a renamed
// button would leave its dialog open until the bot's soft-lock report.
TEST_F(BotPopupsTest, EveryAnswerNamesAButtonOfTheShippedScene)
{
    BootPastSplash(2);
    const engine::UISystem& ui = *engine.GetContext().Get<engine::UISystem>();
    for (const std::string_view path : Bot::PopupButtons()) {
        const engine::GameObject* button = ui.Find(path);
        EXPECT_NE(button, nullptr) << path;
        if (button) {
            EXPECT_NE(button->GetComponent<engine::Button>(), nullptr) << path << " is not a button";
        }
    }
}

}  // namespace
