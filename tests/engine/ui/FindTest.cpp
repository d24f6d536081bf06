#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace engine;

namespace {

class FindTest : public UIFixture {};

TEST_F(FindTest, PathOfDescendantsUnderCanvasesActiveOrNot)
{
    Scene& scene = engine.GetScene();
    // A 3D object with the same names is not UI.
    scene.CreateGameObject("MenuHome")->CreateChild("bPlay");
    // A first MenuHome without bPlay, then the real one with bPlay two levels down, inactive.
    canvas->CreateChild("Panels")->CreateChild("MenuHome")->CreateChild("Title");
    GameObject* home = canvas->CreateChild("MenuHome");
    GameObject* play = home->CreateChild("Buttons")->CreateChild("bPlay");
    home->SetActive(false);
    GameObject* label = play->CreateChild("Text");

    EXPECT_EQ(ui.Find("MenuHome/bPlay"), play);
    EXPECT_EQ(ui.Find("Canvas/MenuHome/bPlay"), play);
    EXPECT_EQ(ui.Find("MenuHome/Buttons/bPlay/Text"), label);
    EXPECT_EQ(ui.Find("bPlay"), play);
    EXPECT_EQ(ui.Find("/MenuHome//bPlay/"), play) << "empty segments are ignored";
    EXPECT_EQ(ui.Find("MenuHome/Title"), canvas->Find("Panels/MenuHome/Title"));
    EXPECT_EQ(ui.Find("bPlay/MenuHome"), nullptr) << "order matters";
    EXPECT_EQ(ui.Find("MenuHome/bShop"), nullptr);
    EXPECT_EQ(ui.Find(""), nullptr);

    // An inactive canvas is searched too.
    canvas->SetActive(false);
    EXPECT_EQ(ui.Find("MenuHome/bPlay"), play);
}

}  // namespace
