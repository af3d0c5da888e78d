/*
 * Connects the game to a Java support library through one handle kept for the run.
 * OnIapInitialized sets the library up, passes on the player's ticket data and raises OnReady if
 * the setup succeeded. An empty handle means that the library cannot be used, and the bridge's
 * other calls test for that first. CustomerSupportTester drives the same bridge with fixed values.
 */
#include "game/services/support/customer_support.h"

#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/device_utilities.h"
#include "game/core/per_run.h"
#include "game/services/analytics/analytics.h"
#include "game/store/billing/billing_module.h"

namespace quorrel {
namespace {

namespace Bridge = Ovix::Modules::CustomerSupport;
using Ovix::Modules::CustomerSupportModule::CustomerSupportData;

// The class is looked up by this text at run time, so the Java side must keep exactly this name.
constexpr const char* JavaClassName = "com.ovix.libs.support.ludra.CustomerSupportWrapper";

const engine::Registered<CustomerSupportData, CustomerSupportTester> registered;

struct Library : engine::JavaObject {};

engine::JavaObject& CustomerSupportAndroidClass() {
    return PerRun<Library>();
}

}  // namespace

void CustomerSupportData::Describe(engine::Type<CustomerSupportData>& type) {
    type.Field("repositoryName", &CustomerSupportData::repositoryName);
    type.Field("proxyUser", &CustomerSupportData::proxyUser);
    type.Field("proxyKey", &CustomerSupportData::proxyKey);
    type.Field("iOSLogLevel", &CustomerSupportData::iOSLogLevel);
}

bool Bridge::Initialize(const std::string& playerId) {
    // Returning here leaves the handle as it was.
    if (!Ovix::Modules::Iap::Initialized()) {
        engine::Log::Error("CustomerSupport: You must initialize Iap before using the customer support module");
        return false;
    }
    engine::JavaObject& library = CustomerSupportAndroidClass();
    try {
        const auto data = ModuleData::Load<CustomerSupportData>();
        library = engine::Java::Class(JavaClassName);
        library.Call("Init",
                     {engine::Java::Activity(), data->repositoryName, data->proxyUser, data->proxyKey, playerId});
    } catch (const engine::Error&) {
        // The handle is already filled when Init is called, so a failing Init has to empty it;
        // otherwise SetTicketExtraData and Show would call a library that was never set up.
        library = {};
    }
    return static_cast<bool>(library);
}

void Bridge::SetTicketExtraData(const engine::Json& extraData) {
    if (CustomerSupportAndroidClass() && extraData.IsObject() && !extraData.AsObject().empty()) {
        CustomerSupportAndroidClass().Call("SetTicketExtraData", {AndroidUtils::HashMapFromDictionary(extraData)});
    }
}

void Bridge::Show(const std::string& placement) {
    if (CustomerSupportAndroidClass()) {
        CustomerSupportAndroidClass().Call("ShowHelp", {engine::Java::Activity(), placement});
    }
}

void CustomerSupport::OnIapInitialized() {
    _ready = Bridge::Initialize(App::UserId());
    // This has to follow Initialize, because the bridge drops extra data while the handle is
    // empty.
    Bridge::SetTicketExtraData(
        engine::Json::Object{{"is_hardcore", Analytics::IsHardCore()}, {"user_id", App::UserId()}});
    // _ready is set before the event, so OptionsCustomerSupport::Refresh finds Ready() true when
    // it is called from here.
    if (_ready) {
        OnReady();
    }
}

void CustomerSupport::Show(const std::string& placement) const {
    if (_ready) {
        Bridge::Show(placement);
    }
}

void CustomerSupportTester::Describe(engine::Type<CustomerSupportTester>& type) {
    type.Method("Initialize", &CustomerSupportTester::Initialize);
    type.Method("Show", &CustomerSupportTester::Show);
    type.Method("Set Extra Data", &CustomerSupportTester::SetExtraData);
}

// Fills the shared handle but leaves CustomerSupport's _ready alone, so this does not make the
// options entry appear.
void CustomerSupportTester::Initialize() {
    Bridge::Initialize("fakePlayerId");
}

void CustomerSupportTester::Show() {
    Bridge::Show("placement");
}

void CustomerSupportTester::SetExtraData() {
    Bridge::SetTicketExtraData(engine::Json::Object{{"tools-test-field", "tools-test-data"}});
}

}  // namespace quorrel
