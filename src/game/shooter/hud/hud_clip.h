#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

class UIList;

/// The clip, as one icon to a cartridge. Its list starts with a single icon, which holds "Bullet" and then the empty
/// place behind it. Beyond the most icons that it shows, a number says the rest.
class HUDClip : public engine::Component {
public:
    static void Describe(engine::Type<HUDClip>& type);

    /// Also fills the clip.
    void SetClipSize(int clipSize);
    void SetAmmoInfo(int clipCount);

private:
    engine::Ref<UIList> _ammoClip;
    engine::Ref<widgets::Label> _ammoLbl;
    int _maxClipSize = 50;
};

}  // namespace quorrel
