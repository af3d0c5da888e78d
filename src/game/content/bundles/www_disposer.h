#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/content/bundles/bundle_state.h"

namespace quorrel {

/// Holds each download until it has ended and its bundle has let go of it, so that an abandoned one still runs out.
/// It is made on first use, on an object that lasts for the run.
class WWWDisposer final : public engine::Component {
public:
    static WWWDisposer& GetDisposer();
    static void AddWWWToDispose(std::shared_ptr<engine::BundleTransfer> www, BundleState& bundleState);

private:
    struct WWWPair {
        std::shared_ptr<engine::BundleTransfer> www;
        engine::Ref<BundleState> bundleState;

        bool IsStateValid() const { return bundleState && bundleState->www == www; }
    };

    void OnUpdate() override;

    std::vector<WWWPair> _wwwsToDispose;
};

}  // namespace quorrel
