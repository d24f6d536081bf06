#include "game/core/MenuPlaceholder.h"

#include "engine/ui/Button.h"

void MenuPlaceholder::Awake()
{
    AMenu::Awake();
    if (bClose)
        bClose->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Close();
        });
}

void MenuPlaceholder::Close()
{
    if (onClose)
        onClose();
    else
        Hide();
}

void MenuPlaceholder::RemapRefs(const engine::RefRemap& remap)
{
    remap(bClose);
}
