#pragma once

#include <functional>
#include <string>

#include "game/core/singleton.h"

// The publisher's smaller services. A call that the bridge cannot make is an `Error`; answers come in a later frame.

namespace quorrel {

namespace ZanthoDovkUtils {

/// Opens the exit dialog. The answer is a JSON text whose "code" is 1 if the player chose to leave; it is dropped if
/// `callbackObject` has gone by then.
void exit(engine::Object& callbackObject, std::function<void(const std::string& answer)> callback);

}  // namespace ZanthoDovkUtils

namespace ZanthoDovkUtilsForAndroid {

std::string getPolicyLink();
std::string getTermsLink();

}  // namespace ZanthoDovkUtilsForAndroid

namespace ZanthoDovkConstants {

enum class AccountEvent { Fail = 0, Success = 1, Cancel = 2, Fail_Plugin = 3, Fail_NetWork = 4, NeedRealName = 5 };

}  // namespace ZanthoDovkConstants

namespace ZanthoDovkAccount {

/// Replaces the handler that hears of a logout.
void SetLogoutDelegate(std::function<void(ZanthoDovkConstants::AccountEvent)> handler);

}  // namespace ZanthoDovkAccount

namespace ZanthoExt::ZanthoX {

/// The installed package's.
std::string VersionName();
int VersionCode();

}  // namespace ZanthoExt::ZanthoX

/// The publisher's login screen, in a build whose scenes have one.
class ZanthoLogin : public Ovix::Singleton<ZanthoLogin> {
public:
    static void Describe(engine::Type<ZanthoLogin>& type);

    /// Shows the game's interface exactly when the login screen is hidden. None means the one given last.
    void UIRoot(engine::SceneObject* root);

private:
    engine::Ref<engine::SceneObject> _loginCanvas;
    engine::Ref<engine::SceneObject> _uiRoot;
};

}  // namespace quorrel
