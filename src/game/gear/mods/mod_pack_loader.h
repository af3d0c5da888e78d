#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Picture;
}

namespace quorrel {

class BundleDownloadStatusView;
namespace Menu {
class StoreItemPack;
}

/// On the store card of a mod box: once created, it fetches the mods' bundle (asking again every few seconds until it
/// is on the device), shows its download, and puts the box's picture on the card when the bundle gives it. A card
/// whose pack is no mod box is reported and left as it is.
class ModPackLoader : public engine::Component {
public:
    static void Describe(engine::Type<ModPackLoader>& type);

private:
    void OnCreate() override;
    engine::Routine CacheBundle();

    engine::Ref<BundleDownloadStatusView> _modDownloader;
    engine::Ref<Menu::StoreItemPack> _modPack;
    engine::Ref<widgets::Picture> _modPackUiIcon;
    bool _hasRequested = false;
};

}  // namespace quorrel
