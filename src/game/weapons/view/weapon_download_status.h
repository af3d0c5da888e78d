#pragma once

#include "engine/scene/component.h"

namespace quorrel {

class BundleDownloadStatusView;
class WeaponData;

/// Points the `BundleDownloadStatusView` on its object at a weapon.
class WeaponDownloadStatus : public engine::Component {
public:
    /// Raised once the weapon is on the device, and then emptied.
    engine::Event<>& OnDownloadDone() const;

    engine::Ref<WeaponData> SelectedWeapon() const;
    /// None hides the widget.
    void SetSelectedWeapon(WeaponData* weapon) const;

private:
    BundleDownloadStatusView& View() const;
};

}  // namespace quorrel
