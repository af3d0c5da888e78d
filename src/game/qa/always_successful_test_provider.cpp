/*
 * Registers one shared ads provider whose Show reports success before it returns, so callers must
 * be ready for the result during the call; an empty completion is skipped.
 */
#include "game/qa/always_successful_test_provider.h"

#include "engine/scene/scenes.h"

namespace quorrel {
namespace {

// Just after the ads module has started.
const engine::AfterFirstScene registerProvider(
    [] { Ovix::Modules::Ads::RegisterProvider(&AlwaysSuccessfulTestProvider::Instance()); }, 31);

}  // namespace

AlwaysSuccessfulTestProvider& AlwaysSuccessfulTestProvider::Instance() {
    static AlwaysSuccessfulTestProvider provider;
    return provider;
}

void AlwaysSuccessfulTestProvider::Show(const std::string&, Ovix::Modules::AdsModule::Completion completed) {
    if (completed) {
        completed(true);
    }
}

}  // namespace quorrel
