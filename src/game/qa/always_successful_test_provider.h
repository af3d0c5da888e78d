#pragma once

#include "game/liveops/ads/ads_module.h"

namespace quorrel {

/// The developer tools' ads provider: always ready, and every show succeeds at once. It registers with the ads module
/// when the game starts, and shows only where the rules list "always_successful".
class AlwaysSuccessfulTestProvider final : public Ovix::Modules::AdsModule::IInterstitial,
                                           public Ovix::Modules::AdsModule::IVideo {
public:
    static constexpr const char* ProviderId = "always_successful";

    static AlwaysSuccessfulTestProvider& Instance();

    void Initialize() override {}
    std::string Id() const override { return ProviderId; }
    void Show(const std::string& placement, Ovix::Modules::AdsModule::Completion completed) override;
    bool IsReady() const override { return true; }
    void Cache() override {}
};

}  // namespace quorrel
