/*
 * Turns the game's requests into calls on the publisher's Java class. The getters return the
 * call's own result, while the exit and logout answers arrive later through handlers stored in
 * `ZanthoManager` under their `ResultType`. The login component calls no Java and only switches
 * the game's interface against its canvas.
 */
#include "game/publisher/zantho_services.h"

#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/utils/dictionaries.h"
#include "game/publisher/zantho_manager.h"

namespace quorrel {
namespace {

using ZanthoProtocol::ResultType;

const engine::Registered<ZanthoLogin> registered;

engine::JavaValue CallSdk(std::string_view method) {
    return engine::Java::Class(ZanthoProtocol::JavaClass).Call(method);
}

}  // namespace

void ZanthoDovkUtils::exit(engine::Object& callbackObject, std::function<void(const std::string&)> callback) {
    // Set before the dialog opens, so an early answer already finds its handler. The captured
    // `Ref` shows at answer time whether the asker still exists.
    ZanthoManager::Instance()->SetHandler(
        ResultType::Exit,
        [asker = engine::Ref(&callbackObject), callback = std::move(callback)](const engine::Json& message) {
            if (asker) {
                callback(message.Dump());
            }
        });
    CallSdk("exit");
}

std::string ZanthoDovkUtilsForAndroid::getPolicyLink() {
    return CallSdk("getPolicyLink").AsText();
}

std::string ZanthoDovkUtilsForAndroid::getTermsLink() {
    return CallSdk("getTermsLink").AsText();
}

void ZanthoDovkAccount::SetLogoutDelegate(std::function<void(ZanthoDovkConstants::AccountEvent)> handler) {
    ZanthoManager::Instance()->SetHandler(ResultType::Logout,
                                          [handler = std::move(handler)](const engine::Json& message) {
                                              // `AccountEvent` has the same numbers as the
                                              // message's codes, so a cast is enough: 2 becomes
                                              // `Cancel`. The default, 0, is `Fail`.
                                              handler(static_cast<ZanthoDovkConstants::AccountEvent>(
                                                  VantorUtils::FetchInt(message, "code", ZanthoProtocol::FailureCode)));
                                          });
}

std::string ZanthoExt::ZanthoX::VersionName() {
    return CallSdk("getVersionName").AsText();
}

int ZanthoExt::ZanthoX::VersionCode() {
    return static_cast<int>(CallSdk("getVersionCode").AsInteger());
}

void ZanthoLogin::Describe(engine::Type<ZanthoLogin>& type) {
    type.Field("loginCanvas", &ZanthoLogin::_loginCanvas).Required();
}

void ZanthoLogin::UIRoot(engine::SceneObject* root) {
    if (root != nullptr) {
        _uiRoot = root;
    }
    // Still empty when no root was ever given; then nothing is switched.
    if (_uiRoot) {
        _uiRoot->SetActive(!_loginCanvas->ActiveSelf());
    }
}

}  // namespace quorrel
