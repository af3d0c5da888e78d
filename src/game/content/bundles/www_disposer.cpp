/*
 * Keeps a shared hold on every transfer given to it, in one component made on first use, and at
 * each update lets go of those that are done and no longer their state's current transfer.
 */
#include "game/content/bundles/www_disposer.h"

#include "engine/assets/bundle_transfer.h"
#include "engine/scene/scenes.h"

namespace quorrel {

WWWDisposer& WWWDisposer::GetDisposer() {
    static engine::Ref<WWWDisposer> instance;
    if (!instance) {
        instance = engine::SceneObject::Create("WWWDisposer")->Add<WWWDisposer>();
        // Without this, a change of scene could destroy the object together with the transfers it
        // holds.
        engine::Scenes::Keep(instance->Owner());
    }
    return *instance;
}

void WWWDisposer::AddWWWToDispose(std::shared_ptr<engine::BundleTransfer> www, BundleState& bundleState) {
    GetDisposer()._wwwsToDispose.push_back({std::move(www), &bundleState});
}

void WWWDisposer::OnUpdate() {
    std::erase_if(_wwwsToDispose, [](const WWWPair& pair) { return pair.www->IsDone() && !pair.IsStateValid(); });
}

}  // namespace quorrel
