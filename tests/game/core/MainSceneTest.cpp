/*
 * Boots the assembled main scene and checks what comes out of it: the object registry, the menus,
 * the cameras and the trainer's character. Every test starts from the two-step map that SetUp
 * boots, already at home. A test then changes the game's state or clears a step, runs simulated
 * frames so that movement and replacement can happen, and only afterwards reads positions and
 * pointers. The expected coordinates come straight from the layout in SetUp, so changing that
 * layout changes the numbers in the camera tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/AMenu.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/GameManager.h"
#include "game/core/LevelNumController.h"
#include "game/core/Player.h"
#include "game/evolution/EvolutionManager.h"
#include "CoreSceneFixture.h"

namespace {

class MainSceneTest : public CoreSceneFixture {
protected:
    // Each step is a standing place followed by its monsters. The trainer starts at z 0 facing a
    // monster at z 12, then moves to z 20 with the next monster at z 32, so forward is +z
    // throughout.
    void SetUp() override { Boot({{{0, 0, 0}, {{0, 0, 12}}}, {{0, 0, 20}, {{0, 0, 32}}}}); }
};

TEST_F(MainSceneTest, BootsIntoHomeWithTheRegistryFilledFromTheBootstrap)
{
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(GameManager::Ins.Get(), parts.gameManager);
    EXPECT_EQ(NVBehaviour::GAME.Get(), game);
    EXPECT_EQ(NVBehaviour::DATAMANAGER.Get(), parts.dataManager);
    EXPECT_EQ(NVBehaviour::PLAYER.Get(), parts.player);
    EXPECT_EQ(NVBehaviour::CAM.Get(), parts.cam);
    EXPECT_EQ(NVBehaviour::CAPTUREMANAGER.Get(), parts.captureManager);
    EXPECT_EQ(NVBehaviour::NVMANAGER, utility);

    ASSERT_NE(CurrentMap(), nullptr);
    EXPECT_EQ(CurrentMap()->GetGameObject()->GetParent(), game->GetGameObject());
    EXPECT_EQ(CurrentMap()->GetGameObject()->GetName(), "Map0(Clone)");
    ASSERT_NE(game->trash.Get(), nullptr);
    EXPECT_EQ(game->trash->GetName(), "Trash");

    // A new player's one empty slot is saved at start-up.
    const auto saved = nlohmann::json::parse(store->GetString("CAPTURES1"));
    // The size is asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["MonsterId"], -1);
}

TEST_F(MainSceneTest, MenusAreNamedAfterTheirClassesAndHiddenAtHome)
{
    for (const char* name : {"MenuHome", "MenuShop", "MenuGame", "MenuWin", "MenuLose", "MenuExchange", "MenuMonster",
                             "MenuMonsterFavor", "MenuEvolution", "MenuDrawing", "MenuAllCaptures",
                             "MenuFailCapture", "MenuConfirmBack", "MenuHomeLand", "MonsterInventory"}) {
        // Find has to return hidden menus as well: MenuGame is in this list, though it is not
        // displayed at home.
        const engine::GameObject* menu = parts.canvas->GetGameObject()->Find(name);
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_NE(menu->GetComponent<AMenu>(), nullptr) << name;
    }
    // The growth stage is a hidden root of the scene, with its own camera.
    ASSERT_NE(game->evolutionManager.Get(), nullptr);
    EXPECT_EQ(game->evolutionManager->GetGameObject()->GetParent(), nullptr);
    EXPECT_EQ(game->evolutionManager->GetGameObject()->GetName(), "EvolutionManager");
    EXPECT_FALSE(game->evolutionManager->IsDisplayed());
    EXPECT_TRUE(game->menuHome->IsDisplayed());
    EXPECT_FALSE(game->menuGame->IsDisplayed());
    EXPECT_TRUE(parts.levelNum->IsShown()) << "the home menu shows the level";
    EXPECT_EQ(parts.levelNum->levelNum->GetText(), "第1关");

    // HomeLand comes between the two states that show the label, so the hiding and the showing
    // again are each seen on their own.
    game->SetState(GameStates::HomeLand);
    EXPECT_FALSE(parts.levelNum->IsShown()) << "hidden by every state change";
    game->SetState(GameStates::Playing);
    EXPECT_TRUE(game->menuGame->IsDisplayed());
    EXPECT_TRUE(parts.levelNum->IsShown()) << "the level menu shows it again";
}

TEST_F(MainSceneTest, TheTrainerIsSeenFromBehindFacingTheFirstStep)
{
    Frames(2);
    const Character* character = parts.player->character.Get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetGameObject()->GetParent(), parts.player->GetGameObject());
    const engine::Vector3 trainer = character->GetTransform().GetPosition();
    const engine::Vector3 firstEnemy = MonstersOf(0).front()->GetTransform().GetPosition();
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.99 allows
    // about 8 degrees.
    EXPECT_GT(glm::dot(character->GetTransform().Forward(), glm::normalize(firstEnemy - trainer)), 0.99f);

    auto* rig = engine.GetContext().Get<engine::CameraRig>();
    ASSERT_NE(rig->GetLiveCamera(), nullptr);
    EXPECT_EQ(rig->GetLiveCamera(), parts.cam->nvCamera.Get());
    // Being a descendant of the character is what carries the camera along when the trainer moves.
    EXPECT_TRUE(rig->GetLiveCamera()->GetGameObject()->IsChildOf(*character->GetGameObject()));
    const engine::Transform& camera = parts.cam->Camera->GetTransform();
    EXPECT_LT(camera.GetPosition().z, trainer.z) << "behind the trainer";
    EXPECT_GT(camera.GetPosition().y, 1.5f) << "above its head";
    // The limit is looser than for the trainer, about 26 degrees, because the camera looks from
    // above and behind.
    EXPECT_GT(glm::dot(camera.Forward(), glm::normalize(firstEnemy - camera.GetPosition())), 0.9f);
}

TEST_F(MainSceneTest, TheCameraFollowsTheTrainerOntoTheNextStep)
{
    game->SetState(GameStates::Playing);
    ClearStep(0);
    Seconds(4.0f);
    EXPECT_EQ(CurrentMap()->steps->GetActualStep(), 1);
    const engine::Vector3 trainer = parts.player->character->GetTransform().GetPosition();
    EXPECT_NEAR(trainer.z, 20.0f, 1e-3f);
    const engine::Vector3 camera = parts.cam->Camera->GetTransform().GetPosition();
    // From 7 m behind z 0 the camera started near z -7. Keeping that distance behind z 20 puts it
    // near 13, inside the accepted range of 10 to 20.
    EXPECT_GT(camera.z, 10.0f) << "it stood 7 m behind the first step";
    EXPECT_LT(camera.z, trainer.z);
}

TEST_F(MainSceneTest, ANewMapReplacesTheCharacterAndEmptiesTheHand)
{
    game->SetState(GameStates::Playing);
    parts.player->character->ChangeItem(*cubeTemplate, 1);
    Seconds(0.6f);
    const Character* before = parts.player->character.Get();
    // Without something in the old hand, the empty hand checked after the change would prove
    // nothing.
    ASSERT_NE(before->throwable.Get(), nullptr);
    // A turned character makes the zero angles expected below meaningful: the new one must not
    // inherit this rotation.
    parts.player->character->GetTransform().SetLocalEulerAngles({10, 30, 0});

    game->SetState(GameStates::Home);
    Frames(1);
    const Character* after = parts.player->character.Get();
    ASSERT_NE(after, nullptr);
    // From the state change on, the old pointer is only compared and not dereferenced, since its
    // character has been replaced.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->throwable.Get(), nullptr);
    EXPECT_EQ(after->GetTransform().GetLocalEulerAngles(), engine::Vector3(0, 0, 0));
    // Exactly one character may remain under the player, so the old one must be gone and not
    // merely left beside the new one.
    EXPECT_EQ(parts.player->GetGameObject()->GetComponentsInChildren<Character>().size(), 1u);
    EXPECT_EQ(parts.cam->nvCamera->GetGameObject()->GetParent(), after->GetGameObject());
}

}  // namespace
