/*
 * Fills the growth panel in one of two layouts, evolution or upgrade, and drives its success
 * flourish. Show first hides the parts that differ between the layouts, then turns on the chosen
 * ones and copies the figures out of the Game's shared MonsterShowValue right after they are
 * calculated. The flourish stays hidden until PlayAnim is called after Show. An unset widget
 * reference is skipped, so a partly wired panel still shows the rest.
 */
#include "game/evolution/MenuEvolution.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/capture/Capture.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/evolution/MonsterShowValue.h"
#include "game/monsters/Monster.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

// For a Ref to a GameObject the plain overload above wins; this one switches the component's whole
// object.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component) component->GetGameObject()->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (text) text->SetText(value);
}

}  // namespace

void MenuEvolution::RemapRefs(const engine::RefRemap& remap)
{
    AMenu::RemapRefs(remap);
    remap(objEvolution);
    remap(objUpgrade);
    remap(lowLevelName);
    remap(highLevelName);
    remap(txtName);
    remap(txtTips);
    remap(txtHp);
    remap(txtDamage);
    remap(txtAttackSpeed);
    remap(anim);
    remap(txtSuccess);
}

void MenuEvolution::Show(bool isEnvolute, const Monster& monster, Capture& capture)
{
    AMenu::Display();
    SetShown(objUpgrade, false);
    SetShown(objEvolution, false);
    SetShown(txtAttackSpeed, false);
    SetShown(anim, false);
    Game* owner = game();
    if (!owner) return;
    MonsterShowValue& values = owner->monsterShowValue;
    if (isEnvolute) {
        SetShown(objEvolution, true);
        SetShown(txtAttackSpeed, true);
        Write(txtSuccess, "进化成功！");
        Write(lowLevelName, monster.monsterCustomization.name);
        const Monster* next = monster.evolutions.nextEvolution.Get(GetScene());
        if (!next) {
            engine::log::Error("MenuEvolution: species {} has no next form to show", monster.monsterId);
            return;
        }
        Write(highLevelName, next->monsterCustomization.name);
        // The totals are taken from the next form, not from `monster`.
        values.GetCurrentValues(*next, capture);
        Write(txtHp, "生命：" + std::to_string(values.Hp));
        Write(txtDamage, "力量：" + std::to_string(values.Damage));
        Write(txtAttackSpeed, "攻速：" + std::to_string(values.AttackSpeed));
        return;
    }
    SetShown(objUpgrade, true);
    Write(txtSuccess, "升级成功！");
    Write(txtName, monster.monsterCustomization.name);
    values.GetDifValue(monster, capture);
    // GetDifValue has just set Level to the slot's level: a final form at level 5 reads 11 - 5 = 6
    // levels left, an earlier form at level 1 reads 3 - 1 = 2.
    if (!monster.evolutions.nextEvolution)
        Write(txtTips, "距离究极进化还有" + std::to_string(UltimateLevel - values.Level) + "级");
    else
        Write(txtTips, "距离超进化还有" + std::to_string(EvolveLevel - values.Level) + "级");
    Write(txtHp, "生命+" + std::to_string(values.Hp));
    Write(txtDamage, "力量+" + std::to_string(values.Damage));
}

void MenuEvolution::PlayAnim()
{
    engine::Animator* flourish = anim.Get();
    if (!flourish) return;
    flourish->GetGameObject()->SetActive(true);
    // Rebind follows the activation, so a flourish that is already showing starts again too.
    flourish->Rebind();
}

void MenuEvolution::Hide()
{
    AMenu::Hide();
    QvCanvas::ShowMiniVideo();
}
