/*
 * Starts a Java analytics library through the bridge, once the first scene has come up and if the
 * loaded TumbarelData allows it.
 */
#include "game/services/analytics/tumbarel.h"

#include "engine/platform/java_bridge.h"
#include "engine/scene/scenes.h"
#include "game/services/analytics/analytics_module.h"
#include "game/services/config/remote_config.h"

namespace quorrel::Ovix::Modules {
namespace {

// Looked up by name at run time, so it must match the Java class exactly.
constexpr const char* JavaClassName = "com.ovix.libs.analytics.tumbarel.ludra.TumbarelWrapper";

const engine::Registered<TumbarelModule::TumbarelData> registered;
const engine::AfterFirstScene initialize(Tumbarel::Initialize, 90);

}  // namespace

void TumbarelModule::TumbarelData::Describe(engine::Type<TumbarelData>& type) {
    type.Field("enable", &TumbarelData::enable);
    type.Field("apps", &TumbarelData::apps);
}

void Tumbarel::Initialize() {
    if (!ModuleData::Load<TumbarelModule::TumbarelData>()->enable) {
        return;
    }
    Analytics::Initialize();
    RemoteConfig::Initialize();
    // Only the Java call is guarded: an engine::Error from the two initializations above would
    // leave this function.
    try {
        engine::Java::Class(JavaClassName).Call("Execute", {engine::Java::Activity()});
    } catch (const engine::Error&) {
        // The game does not need the library.
    }
}

}  // namespace quorrel::Ovix::Modules
