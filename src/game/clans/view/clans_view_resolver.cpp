/*
 * Walks the listed parents once, at creation, and passes the same view pointer to each dependent
 * found below them; a dependent added afterwards gets nothing from this pass.
 */
#include "game/clans/view/clans_view_resolver.h"

#include "engine/scene/type.h"
#include "game/clans/view/clans_view.h"

namespace quorrel {
namespace {

const engine::Registered<ClansViewResolver> registered;

}  // namespace

void ClansViewResolver::Describe(engine::Type<ClansViewResolver>& type) {
    type.Field("clansView", &ClansViewResolver::_clansView).Required();
    type.Field("dependentsParents", &ClansViewResolver::_dependentsParents);
}

void ClansViewResolver::OnCreate() {
    for (const engine::Ref<engine::SceneObject>& parent : _dependentsParents) {
        // An empty entry is passed over, so the parents listed after it are still served.
        if (!parent) {
            continue;
        }
        for (const engine::Ref<IClansViewDependent>& dependent :
             parent->GetAllInChildren<IClansViewDependent>(engine::Inactive::Include)) {
            dependent->SetClansView(_clansView.Pointer());
        }
    }
}

}  // namespace quorrel
