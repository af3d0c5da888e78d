#include "desktop/phone/publisher.h"

#include "desktop/host.h"
#include "engine/base/format.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"

namespace desktop::Publisher {
namespace {

using engine::JavaArguments;
using engine::JavaValue;

constexpr const char* ReceiverField = "receiver";

/// The section "publisher" of the settings file.
struct Links {
    static void Describe(engine::Type<Links>& type) {
        type.Field("policyLink", &Links::policyLink);
        type.Field("termsLink", &Links::termsLink);
    }

    std::string policyLink = "http://127.0.0.1/privacy";
    std::string termsLink = "http://127.0.0.1/terms";
};

const engine::ConfigurationSection section("publisher",
                                           [](const engine::JsonReader& from) { engine::ReadAs<Links>(from); });

JavaValue Init(const JavaArguments& arguments) {
    Class().SetField(ReceiverField, arguments.at(0));
    return {};
}

void Install() {
    const auto links = engine::ReadAs<Links>(section.Read());
    Class()
        .Answer("init", &Init)
        .Answer("getPolicyLink", [links](const JavaArguments&) { return links.policyLink; })
        .Answer("getTermsLink", [links](const JavaArguments&) { return links.termsLink; })
        .Answer("getVersionName", [](const JavaArguments&) { return quorrel::App::Version(); })
        .Answer("getVersionCode", [](const JavaArguments&) { return engine::ParseInt(quorrel::App::BuildNumber()); });
}

const HostService service(&Install);

}  // namespace

engine::JavaObject Class() {
    return engine::Java::DefineClass(std::string(quorrel::ZanthoProtocol::JavaClass));
}

void Post(quorrel::ZanthoProtocol::ResultType type, int code, engine::Json message) {
    message.Set("resultType", static_cast<int>(type));
    message.Set("code", code);
    engine::Java::PostMessage(Class().Field(ReceiverField).AsText(),
                              std::string(quorrel::ZanthoProtocol::ReceiverMethod), message.Dump());
}

}  // namespace desktop::Publisher
