#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/BonusType.h"

class BtCaptureCube;
class Capture;
class DataManager;
class Monster;

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

// The monster menu, opened by a tap on an occupied slot button at home: the slot's monster turning
// on its display stage with its quality, name, level and stats, the cube's damage, and three blocks
// that spend the consumables: monster berries raise the favor (up to 10), leaf food the hunger
// (without a bound), forest springs the talent (up to 100, its band's colour shown). A block whose
// stock is empty offers a rewarded video for more instead of its spend button, when one is ready.
// A final form can be renamed for a video (at most 5 UTF-16 units, not empty, no forbidden word).
//
// A paid rename belongs to its slot: closing the menu hides the rename panel, and the next time
// the menu opens for that slot the panel is back without another video (the paid slot is
// renamePaidSlot until a name is saved). The menu shows one slot at a time; when that slot's
// monster leaves it while the menu is open, the menu closes and writes nothing more.
//
// Lifecycle: Awake wires the buttons and the name field, collects the pips and listens for
// monsters let go (CaptureManager.FreeMonsterHandler). Update turns the display model while the
// menu is open. Hide destroys the model at once.
class MenuMonster : public AMenu {
    ENGINE_COMPONENT(MenuMonster)
public:
    static constexpr float TurnSpeed = 75;  // degrees per second about the model's up axis
    static constexpr std::size_t MaxNameLength = 5;  // UTF-16 code units

    engine::Ref<engine::Text> tMonsterType;
    engine::Ref<engine::Text> tMonsterName;
    engine::Ref<engine::Text> tMonsterTalent;
    // The favor pips and the hunger pips: each child holds its pip as its first child.
    engine::Ref<engine::GameObject> degreeProgressParent;
    engine::Ref<engine::GameObject> hungerDegreeProgressParent;
    engine::Ref<engine::Button> btnChangeName;
    engine::Ref<engine::InputField> inputFieldName;
    engine::Ref<engine::GameObject> objChangeNamePanel;
    engine::Ref<engine::Button> btnConfirmName;
    engine::Ref<engine::Text> tPlaceHolder;
    engine::Ref<engine::Button> btnUpDegree;     // spend a monster berry
    engine::Ref<engine::Button> btnRewardFruit;  // video for berries
    engine::Ref<engine::Text> tFruitCounts;
    engine::Ref<engine::Button> btnUpHungerValue;  // spend a leaf food
    engine::Ref<engine::Button> btnRewardFood;     // video for leaf food
    engine::Ref<engine::Text> tFoodCounts;
    engine::Ref<engine::Button> btnUpTalent;      // spend a forest spring
    engine::Ref<engine::Button> btnRewardSpring;  // video for springs
    engine::Ref<engine::Text> tSpringCounts;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtHp;
    engine::Ref<engine::Text> txtDamage;
    engine::Ref<engine::Text> txtAttackSpeed;
    engine::Ref<engine::Text> txtRange;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::GameObject> objTitle;       // the heading of a normal cube
    engine::Ref<engine::GameObject> objSuperTitle;  // the heading of a super cube
    engine::Ref<engine::Text> tLoss;                // the cube's damage
    std::vector<engine::Ref<engine::GameObject>> degreeProgress;        // in child order
    std::vector<engine::Ref<engine::GameObject>> hungerDegreeProgress;  // in child order
    engine::Ref<const Monster> curMonster;  // the species' catalogue entry shown
    engine::Ref<BtCaptureCube> curCube;     // the slot button it was opened from
    engine::Ref<engine::GameObject> monsterInstance;  // the turning display model
    bool hasShowMiniVideo = false;  // the mini-video entry showed when the menu opened

    engine::Ref<engine::Image> imgStage;               // shows the display stage's picture
    engine::Ref<engine::RectTransform> nativeRect;     // the native ad's frame, clear of the buttons
    int renamePaidSlot = -1;  // the slot whose rename was paid for and not saved yet
    // The tutorial's goods hook (TutoManager.TutoGoodsInvoke), run after a spend while a tutorial is
    // running. Unset until the tutorial is written.
    std::function<void()> tutoGoodsInvoke;

    // Opens the menu for the catalogue entry `monster` and the slot of `btCaptureCube`.
    void Display(const Monster& monster, BtCaptureCube& btCaptureCube);
    void Hide() override;

    void UpdateAttribute();
    void UpdateFruitBtnState();
    void UpdateSpringBtnState();
    void UpdateFoodBtnState();

    void UpgradeDegree();
    void RewardFruit();
    void UpgradeTalent();
    void RewardSpring();
    void UpgradeHunger();
    void RewardFood();
    void InputFiledValueChanged(const std::string& value);
    void ChangeName();
    void SaveName();

    // The slot shown, while it still holds the monster the menu was opened for; null otherwise.
    std::shared_ptr<Capture> GetSlot() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // GetSlot, and when the slot is gone the menu closes.
    std::shared_ptr<Capture> RequireSlot();
    // Shows the spend or the video button of a block.
    static void ShowBlock(engine::Button* spend, engine::Button* video, int stock, std::string_view placement,
                          engine::Text* count);
    static void ShowPips(const std::vector<engine::Ref<engine::GameObject>>& pips, int value);
    void AfterSpend();
    bool IsTutoing() const;
    // A video on `placement`; once watched the stock grows by the bonus row's RewardCount and the
    // block is refreshed.
    void RewardStock(std::string_view placement, BonusType bonus, void (DataManager::*add)(int),
                     void (MenuMonster::*refresh)());

    bool _levelLabelShown = false;  // the level label showed when the menu opened
};
