#include <fmt/format.h>

#include <functional>

#include "CollectionFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TutoManager.h"
#include "game/core/ExhibitionStage.h"
#include "game/core/LevelNumController.h"
#include "game/evolution/ExhibitionMonster.h"

namespace {

std::string Hex(const engine::Color& c)
{
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

class CollectionMenusTest : public CollectionFixture {
protected:
    int LitPips(std::string_view row)
    {
        int lit = 0;
        for (int i = 0; i < 10; ++i)
            if (IsShown(fmt::format("MenuMonster/Card/{}/pip{}/on", row, i))) ++lit;
        return lit;
    }
};

// What the menu shows of a slot: the quality in its colour, the name, the stats of the calculator,
// the cube's damage out of the slot type's maximum, the heading of its cube, and the rename button
// for a final form only. The display model turns on its stage, seen by the stage camera only.
TEST_F(CollectionMenusTest, OpeningShowsTheSlotsQualityNameStatsAndCubeDamage)
{
    Capture named = MonsterSlot(1, FinalForm, 3, 60, 1);
    named.CustomName = "小焰";
    named.Level = 4;
    Capture super = MonsterSlot(2, FirstForm, 3, 20, 5, 1);
    Boot({named, super});
    struct Case {
        int bar;
        const char* quality;
        std::string name;
        const char* loss;
        const char* heading;
        bool rename;
    };
    const Case cases[] = {
        {0, "品质：<color=#bb51ff>稀有</color>", "名称：小焰", "2/3", "objTitle", true},
        {1, "品质：<color=#2a75ff>普通</color>", "名称：火苗蜥", "0/5", "objSuperTitle", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu(c.bar);
        MenuMonster& menu = *game->menuMonster;
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/tMonsterType"), c.quality);
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/tMonsterName"), c.name);
        EXPECT_EQ(TextOf("MenuMonster/Card/objLoss/tLoss"), c.loss);
        EXPECT_TRUE(IsShown(std::string("MenuMonster/Card/") + c.heading));
        EXPECT_EQ(IsShown("MenuMonster/Card/objTitle") + IsShown("MenuMonster/Card/objSuperTitle"), 1);
        EXPECT_EQ(IsShown("MenuMonster/Card/objLoss/btnChangeName"), c.rename);

        const std::shared_ptr<Capture> slot = menu.GetSlot();
        ASSERT_NE(slot, nullptr);
        const MonsterShowValue& value = game->monsterShowValue.GetCurrentValues(*menu.curMonster, *slot);
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/txtLevel"), fmt::format("等级：{}", value.Level));
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/txtHp"), fmt::format("生命：{}", value.Hp));
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/txtDamage"), fmt::format("力量：{}", value.Damage));
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/txtAttackSpeed"), fmt::format("攻速：{}", value.AttackSpeed));
        EXPECT_EQ(TextOf("MenuMonster/Card/Info/txtRange"), fmt::format("范围：{}", value.Range));
        EXPECT_GT(value.Hp, 0);

        // The model: at the show point, on the stage's layer, not crying, turning 75 degrees a second.
        engine::GameObject* model = menu.monsterInstance.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetParent(), game->showModelPoint.Get());
        EXPECT_EQ(model->GetLayer(), ExhibitionStage::Layer);
        EXPECT_FALSE(model->GetComponent<ExhibitionMonster>()->objTear->IsActiveInHierarchy());
        const engine::Vector3 before = model->GetTransform().Forward();
        Frames(10);
        const engine::Vector3 after = model->GetTransform().Forward();
        const float turned = glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)));
        EXPECT_NEAR(turned, 75.0f / 3, 1.0f) << "a third of a second";
        const engine::Camera* stage = game->showModelPoint->GetComponent<ExhibitionStage>()->stageCamera.Get();
        EXPECT_TRUE(stage->IsEnabled());
        EXPECT_FALSE(parts.cam->Camera->SeesLayer(ExhibitionStage::Layer)) << "seen in its menu only";

        EXPECT_FALSE(parts.levelNum->IsShown()) << "the card takes the level label's place";
        Click("MenuMonster/Card/btnCancel");
        EXPECT_FALSE(menu.IsDisplayed());
        EXPECT_TRUE(parts.levelNum->IsShown()) << "back with the home screen";
        EXPECT_FALSE(menu.monsterInstance) << "destroyed at once";
        EXPECT_TRUE(game->showModelPoint->GetChildren().size() == 1u) << "only the stage camera is left";
        Frames(1);
        EXPECT_FALSE(stage->IsEnabled()) << "no model, no drawing";
    }
}

enum class Block { Favor, Hunger, Talent };

struct BlockCase {
    const char* name;
    Block block;
    int stock;
    int value;  // favor, hunger (-1 unset) or talent before
    bool videoReady;
    bool pressVideo;  // the video button, else the spend button
    int minAfter, maxAfter;  // the value after; leaf food and springs give a drawn amount
    int stockAfter;
    const char* toast;  // null: none
    int litPips;        // -1: the block has none
};

// The three consumable blocks: a spend button while there is stock (a video for more only once it
// is empty and a video is ready), the caps of favor and talent and none of hunger, the toasts of
// what cannot be done. Leaf food gives 2 to 4 hunger, a spring 2 to 5 talent, a video 3 berries,
// 5 leaf food or 3 springs (the shipped bonus rows).
TEST_F(CollectionMenusTest, ConsumableBlocksSpendStockOrOfferAVideo)
{
    const BlockCase cases[] = {
        {"favor 9 and a berry: 10, the button then not clickable", Block::Favor, 2, 9, true, false, 10, 10, 1, nullptr, 10},
        {"favor 10: shown, not clickable", Block::Favor, 1, 10, false, false, 10, 10, 1, nullptr, 10},
        {"no berries, a video: berries for the video", Block::Favor, 0, 4, true, true, 4, 4, 3, nullptr, 4},
        {"no berries, no video", Block::Favor, 0, 4, false, false, 4, 4, 0, "精灵莓果不足！", 4},
        {"hunger 8 and leaf food: all pips", Block::Hunger, 1, 8, false, false, 10, 12, 0, nullptr, 10},
        {"hunger has no upper bound", Block::Hunger, 1, 30, false, false, 32, 34, 0, nullptr, 10},
        {"an unset hunger reads 8", Block::Hunger, 0, -1, false, false, 8, 8, 0, "美味树叶不足！", 8},
        {"no leaf food, a video: leaf food for it", Block::Hunger, 0, 2, true, true, 2, 2, 5, nullptr, 2},
        {"talent 98 and a spring: capped at 100", Block::Talent, 1, 98, false, false, 100, 100, 0, nullptr, -1},
        {"talent 100: the spring is kept", Block::Talent, 1, 100, true, false, 100, 100, 1, "精灵已经聪明绝顶", -1},
        {"no springs, no video", Block::Talent, 0, 50, false, false, 50, 50, 0, "森林泉水不足！", -1},
        {"no springs, a video: springs for it", Block::Talent, 0, 50, true, true, 50, 50, 3, nullptr, -1},
    };
    Boot({MonsterSlot(1, FinalForm)});
    DataManager& data = *parts.dataManager;
    const std::shared_ptr<Capture> slot = SlotOf(1);
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* row = c.block == Block::Favor ? "blockFavor" : c.block == Block::Hunger ? "blockHunger" : "blockTalent";
        const std::string_view placement = c.block == Block::Favor    ? SDKManager::Vi_GetFruit
                                           : c.block == Block::Hunger ? SDKManager::Vi_GetFood
                                                                      : SDKManager::Vi_GetSpring;
        const std::function<int()> stock = [&, block = c.block] {
            return block == Block::Favor ? data.GetMonsterFruit() : block == Block::Hunger ? data.GetFood() : data.GetSpring();
        };
        const std::function<int()> value = [&, block = c.block] {
            return block == Block::Favor ? slot->MonsterLife : block == Block::Hunger ? slot->Hunger : slot->MonsterTalent;
        };
        if (c.block == Block::Favor) slot->MonsterLife = c.value;
        if (c.block == Block::Hunger) slot->Hunger = c.value;
        if (c.block == Block::Talent) slot->MonsterTalent = c.value;
        const auto add = c.block == Block::Favor    ? &DataManager::AddMonsterFruit
                         : c.block == Block::Hunger ? &DataManager::AddFood
                                                    : &DataManager::AddSpring;
        (data.*add)(c.stock - stock());
        sdk->SetPlacementReady(placement, c.videoReady);
        Frames(static_cast<int>(QvCanvas::TipsShowSeconds * 30) + 3);  // the last toast is gone
        OpenMenu();

        const std::string block = std::string("MenuMonster/Card/") + row;
        EXPECT_EQ(TextOf(block + "/tCount"), fmt::format("拥有{}", c.stock));
        const bool videoOffered = c.stock <= 0 && c.videoReady;
        EXPECT_EQ(IsShown(block + "/video"), videoOffered);
        EXPECT_EQ(IsShown(block + "/spend"), !videoOffered);
        if (c.pressVideo) {
            Click(block + "/video");
            FinishAds();
            EXPECT_FALSE(IsShown(block + "/video")) << "stock again";
        } else if (Interactable(block + "/spend")) {
            Click(block + "/spend");
        } else {
            EXPECT_EQ(c.value, CaptureManager::MaxMonsterFavor) << "only full favor greys the spend button";
        }
        EXPECT_GE(value(), c.minAfter);
        EXPECT_LE(value(), c.maxAfter);
        EXPECT_EQ(stock(), c.stockAfter);
        EXPECT_EQ(TextOf(block + "/tCount"), fmt::format("拥有{}", c.stockAfter));
        EXPECT_EQ(Toast(), c.toast ? std::optional<std::string>(c.toast) : std::nullopt);
        if (c.litPips >= 0) {
            EXPECT_EQ(LitPips(c.block == Block::Favor ? "blockFavor/degreeProgressParent"
                                                      : "blockHunger/hungerDegreeProgressParent"),
                      c.litPips);
        }
        if (c.block == Block::Favor) {
            EXPECT_EQ(Interactable(block + "/spend"), value() < 10);
        }
        if (c.block == Block::Talent) {
            const CaptureManager& captures = *parts.captureManager;
            const engine::Color band = captures.GetTalentColor(captures.GetTalentIndex(value()));
            EXPECT_EQ(TextOf(block + "/tMonsterTalent"), fmt::format("天赋：<color={}>{}</color>", Hex(band), value()));
        }
        if (!c.pressVideo && !c.toast && value() != c.value) {  // a spend
            const nlohmann::json saved = SavedSlot(1);
            const char* key = c.block == Block::Favor ? "MonsterLife" : c.block == Block::Hunger ? "Hunger" : "MonsterTalent";
            EXPECT_EQ(saved[key], value()) << "saved at once";
        }
        Click("MenuMonster/Card/btnCancel");
    }
}

// During a tutorial the goods hook follows every successful spend, and full talent takes a spring.
TEST_F(CollectionMenusTest, ATutorialsGoodsHookFollowsEachSpend)
{
    Capture slot = MonsterSlot(1, FinalForm, 3, 100);
    Boot({slot}, {1, 0, 1});
    sdk->SetPlacementReady(SDKManager::Vi_GetFood, false);
    TutoManager* tutorial = TutoManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    tutorial->IsTutoing = true;
    int hooks = 0;
    tutorial->TutoGoodsInvoke = [&] { ++hooks; };
    OpenMenu();
    Click("MenuMonster/Card/blockTalent/spend");
    EXPECT_EQ(parts.dataManager->GetSpring(), 0) << "no refusal of full talent in a tutorial";
    EXPECT_EQ(SlotOf(1)->MonsterTalent, 100);
    Click("MenuMonster/Card/blockHunger/spend");  // no leaf food: refused, no hook
    EXPECT_EQ(hooks, 1);
    tutorial->IsTutoing = false;
    Click("MenuMonster/Card/blockFavor/spend");
    EXPECT_EQ(SlotOf(1)->MonsterLife, 4);
    EXPECT_EQ(hooks, 1) << "no tutorial running";
}

// Renaming a final form: one video opens the panel, then the checks in their order, each refusal
// a toast with the panel left open and nothing saved; a good name is saved and shown. The name field
// cuts typing at 5 UTF-16 units.
TEST_F(CollectionMenusTest, RenameChecksInTheirOrder)
{
    Boot({MonsterSlot(1, FinalForm), MonsterSlot(2, FirstForm)});
    OpenMenu(1);
    EXPECT_FALSE(IsShown("MenuMonster/Card/objLoss/btnChangeName")) << "a form that can still evolve";
    Click("MenuMonster/Card/btnCancel");
    sdk->SetPlacementReady(SDKManager::Vi_ChangeName, false);
    OpenMenu(0);
    EXPECT_FALSE(IsShown("MenuMonster/Card/objLoss/btnChangeName")) << "no video ready";
    Click("MenuMonster/Card/btnCancel");
    sdk->SetPlacementReady(SDKManager::Vi_ChangeName, true);
    OpenMenu(0);
    EXPECT_EQ(TextOf("MenuMonster/objChangeNamePanel/tPlaceHolder"), "烈焰魔蜥");
    Click("MenuMonster/Card/objLoss/btnChangeName");
    EXPECT_FALSE(IsShown("MenuMonster/objChangeNamePanel")) << "not before the video has played";
    FinishAds();
    ASSERT_TRUE(IsShown("MenuMonster/objChangeNamePanel"));

    engine::InputField& field = *game->menuMonster->inputFieldName;
    struct Case {
        const char* name;
        std::string text;
        const char* toast;
    };
    const Case refused[] = {
        {"empty", "", "名字不能为空"},
        {"a forbidden word", "小傻逼", "命名违规，请更换"},
        {"a forbidden word spaced out, in capitals", "傻 B", "命名违规，请更换"},
        {"not UTF-8", "\xE7\x81\xFF", "命名违规，请更换"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Frames(static_cast<int>(QvCanvas::TipsShowSeconds * 30) + 3);
        field.SetText(c.text);
        Click("MenuMonster/objChangeNamePanel/btnConfirmName");
        EXPECT_EQ(Toast(), std::optional<std::string>(c.toast));
        EXPECT_TRUE(IsShown("MenuMonster/objChangeNamePanel")) << "stays open";
        EXPECT_EQ(SavedSlot(1)["CustomName"], "");
    }
    // Typed past five: cut to five, with its own toast; then saved.
    Frames(static_cast<int>(QvCanvas::TipsShowSeconds * 30) + 3);
    field.SetText("");
    Click("MenuMonster/objChangeNamePanel/inputFieldName");
    engine.GetContext().Get<engine::Input>()->PushText("炎之小王子殿下");
    Frames(1);
    EXPECT_EQ(field.GetText(), "炎之小王子");
    EXPECT_EQ(Toast(), std::optional<std::string>("名字不能大于5个字符"));
    Click("MenuMonster/objChangeNamePanel/btnConfirmName");
    EXPECT_FALSE(IsShown("MenuMonster/objChangeNamePanel"));
    EXPECT_EQ(SavedSlot(1)["CustomName"], "炎之小王子");
    EXPECT_EQ(TextOf("MenuMonster/Card/Info/tMonsterName"), "名称：炎之小王子");
    EXPECT_EQ(Shows(SDKManager::Vi_ChangeName), 1) << "one video for every attempt";
    Click("MenuMonster/Card/btnCancel");
    Frames(1);
    EXPECT_EQ(TextOf("MonsterInventory/staticCaptureCubes0/tName"), "炎之小王子");
}

// A paid rename stays with its slot: the panel's close button, the back key and closing the menu put
// the panel away; the rename button of that slot, or opening its menu again, brings it back
// without another video; another slot's menu does not show it.
TEST_F(CollectionMenusTest, APaidRenameWaitsForItsSlot)
{
    Boot({MonsterSlot(1, FinalForm), MonsterSlot(2, FinalForm)});
    OpenMenu(0);
    Click("MenuMonster/Card/objLoss/btnChangeName");
    FinishAds();
    ASSERT_TRUE(IsShown("MenuMonster/objChangeNamePanel"));
    Click("MenuMonster/objChangeNamePanel/btnCloseName");
    EXPECT_FALSE(IsShown("MenuMonster/objChangeNamePanel"));
    Click("MenuMonster/Card/objLoss/btnChangeName");
    EXPECT_TRUE(IsShown("MenuMonster/objChangeNamePanel")) << "paid already: no video";
    PressBack();
    EXPECT_FALSE(IsShown("MenuMonster/objChangeNamePanel")) << "the back key closes the panel first";
    EXPECT_TRUE(game->menuMonster->IsDisplayed());
    Click("MenuMonster/Card/objLoss/btnChangeName");
    PressBack();
    PressBack();
    EXPECT_FALSE(game->menuMonster->IsDisplayed());
    OpenMenu(1);
    EXPECT_FALSE(IsShown("MenuMonster/objChangeNamePanel"));
    Click("MenuMonster/Card/btnCancel");
    OpenMenu(0);
    EXPECT_TRUE(IsShown("MenuMonster/objChangeNamePanel"));
    EXPECT_EQ(Shows(SDKManager::Vi_ChangeName), 1);
}

// After a lost level every monster whose favor reached 0 gets its prompt, one after another in slot
// order, crying; letting it go empties its slot and keeps its capture life, pacifying it (a video)
// gives it favor 1. Empty slots and content monsters are never prompted.
TEST_F(CollectionMenusTest, FavorPromptsAfterALostLevelInSlotOrder)
{
    Capture first = MonsterSlot(1, SecondForm, 0, 50, 2);
    Capture content = MonsterSlot(2, FinalForm, 2);
    Capture empty = MonsterSlot(3, -1, 0);
    Capture last = MonsterSlot(4, FirstForm, 0);
    Boot({first, content, empty, last});
    Click("MenuHome/bPlay");
    parts.player->Lose();
    Frames(2);
    EXPECT_EQ(game->state(), GameStates::Lose);
    FinishAds();
    MenuMonsterFavor& prompt = *game->menuMonsterFavor;
    ASSERT_TRUE(prompt.IsDisplayed());
    EXPECT_EQ(prompt.capture->Id, 1);
    EXPECT_EQ(TextOf("MenuMonsterFavor/Card/tTitle"), "失望的潮汐龟");
    EXPECT_EQ(TextOf("MenuMonsterFavor/Card/tMonsterType"), "普通");
    ASSERT_TRUE(prompt.monsterInstance);
    EXPECT_TRUE(prompt.monsterInstance->GetComponent<ExhibitionMonster>()->objTear->IsActiveInHierarchy()) << "crying";

    Click("MenuMonsterFavor/Card/bLetHimGo");
    FinishAds();
    EXPECT_EQ(SlotOf(1)->MonsterId, -1);
    EXPECT_EQ(SlotOf(1)->Life, 2) << "no capture life for letting go here";
    EXPECT_EQ(SavedSlot(1)["MonsterId"], -1);

    ASSERT_TRUE(prompt.IsDisplayed()) << "the next one";
    EXPECT_EQ(prompt.capture->Id, 4);
    Click("MenuMonsterFavor/Card/bPacify");
    FinishAds();
    EXPECT_FALSE(prompt.IsDisplayed()) << "no third";
    EXPECT_EQ(SlotOf(4)->MonsterLife, 1);
    EXPECT_EQ(SlotOf(4)->MonsterId, FirstForm);
    EXPECT_EQ(SlotOf(2)->MonsterLife, 2);
}

// The slot of an open menu loses its monster (let go elsewhere): the menu closes and writes nothing.
TEST_F(CollectionMenusTest, AMenuWhoseSlotIsLetGoCloses)
{
    Boot({MonsterSlot(1, FinalForm, 5)}, {3, 3, 3});
    OpenMenu();
    MenuMonster& menu = *game->menuMonster;
    parts.captureManager->FreeMonster(1);
    EXPECT_FALSE(menu.IsDisplayed());
    const std::string before = store->GetString("CAPTURES1");
    menu.UpgradeDegree();  // a press that arrived in the same frame
    menu.UpgradeHunger();
    EXPECT_EQ(store->GetString("CAPTURES1"), before);
    EXPECT_EQ(parts.dataManager->GetMonsterFruit(), 3);
}

// In the collection panel a tap opens the monster menu; the end of a long-press drag does not.
TEST_F(CollectionMenusTest, APanelButtonOpensTheMenuOnATapOnly)
{
    Boot({MonsterSlot(1, FinalForm), MonsterSlot(2, FirstForm)});
    Click("MonsterInventory/btnExpand");
    FinishAds();
    Frames(12);
    engine::Input& input = *engine.GetContext().Get<engine::Input>();
    Ui().UpdateLayout();
    const engine::Vector2 from = engine::RectTransform::Of(*FindUi("MenuAllCaptures/BtCaptureCube1"))->GetScreenRect().Center();
    const engine::Vector2 to = engine::RectTransform::Of(*FindUi("MenuAllCaptures/BtCaptureCube2"))->GetScreenRect().Center();
    input.PushPointerDown(engine::MouseFingerId, from);
    Frames(30);
    for (int i = 1; i <= 10; ++i) {
        input.PushPointerMove(engine::MouseFingerId, from + (to - from) * (i / 10.0f));
        Frames(1);
    }
    input.PushPointerUp(engine::MouseFingerId, to);
    Frames(2);
    EXPECT_FALSE(game->menuMonster->IsDisplayed());
    EXPECT_TRUE(ScrollDragItem::IsDirty);
    Click("MenuAllCaptures/BtCaptureCube2");
    ASSERT_TRUE(game->menuMonster->IsDisplayed());
    EXPECT_EQ(game->menuMonster->GetSlot()->Id, 2);
}

}  // namespace
