#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/services/config/module_data.h"

namespace quorrel {

namespace Ovix::Modules {

namespace CustomerSupportModule {

class CustomerSupportData : public ModuleData {
public:
    static constexpr const char* ResourceName = "CustomerSupportData";

    static void Describe(engine::Type<CustomerSupportData>& type);

    std::string repositoryName;
    std::string proxyUser;
    std::string proxyKey;
    int iOSLogLevel = 3;
};

}  // namespace CustomerSupportModule

/// The maker's support library on the Java side. Until it has been initialised, the other calls do nothing.
namespace CustomerSupport {

/// Whether the library took the call. A failure leaves no message.
bool Initialize(const std::string& playerId);
/// Attaches an object's members to every ticket.
void SetTicketExtraData(const engine::Json& extraData);
void Show(const std::string& placement);

}  // namespace CustomerSupport
}  // namespace Ovix::Modules

/// The game's help and ticket screen. The application root owns it.
class CustomerSupport : public engine::Tracked {
public:
    engine::Event<> OnReady;

    /// Sets the library up for the player. It needs in-house purchasing to be up.
    void OnIapInitialized();
    bool Ready() const { return _ready; }
    /// Does nothing until ready.
    void Show(const std::string& placement) const;

private:
    bool _ready = false;
};

/// For developers: tries the library by hand.
class CustomerSupportTester : public engine::Component {
public:
    static void Describe(engine::Type<CustomerSupportTester>& type);

    void Initialize();
    void Show();
    void SetExtraData();
};

}  // namespace quorrel
