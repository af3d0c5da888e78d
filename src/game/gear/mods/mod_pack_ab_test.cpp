/*
 * The check runs on each enable, so switching the object on again from elsewhere is undone as
 * well.
 */
#include "game/gear/mods/mod_pack_ab_test.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/core/app.h"

namespace quorrel {
namespace {

const engine::Registered<ModPackABTest> registered;

}  // namespace

void ModPackABTest::OnEnable() {
    if (!App::AllowMods()) {
        Owner().SetActive(false);
    }
}

}  // namespace quorrel
