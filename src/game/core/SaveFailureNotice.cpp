/*
 * Shows one fixed toast whenever the store raises its failure event, and once at start if the
 * store is already failing.
 */
#include "game/core/SaveFailureNotice.h"

#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/channel/QvCanvas.h"

void SaveFailureNotice::Start()
{
    engine::PrefStore* prefs = GetScene()->GetContext().Get<engine::PrefStore>();
    if (!prefs) return;
    prefs->commitFailing.AddListener(this, [] { QvCanvas::ShowTips(Tip); });
    if (prefs->IsFailing()) QvCanvas::ShowTips(Tip);
}
