/*
 * Gives a service its staging and production clients and picks between them by remote
 * configuration. CreateClients works out both addresses once and builds the pair; RestClient then
 * reads the configuration at each call, so a changed value switches clients without rebuilding
 * them.
 */
#include "game/services/rest/base_rest_client.h"

#include "engine/scene/type.h"
#include "game/core/utils/dictionaries.h"
#include "game/services/config/remote_config.h"
#include "game/services/rest/rest_client.h"
#include "game/services/service_settings.h"

namespace quorrel {
namespace {

const engine::Registered<BaseRestClientDependent, BaseRestClient> registered;

ServiceSettings::Environments Replacements(const std::string& service) {
    return VantorUtils::Fetch(ServiceSettings::Current().environments, service);
}

}  // namespace

void MultiplayerClientsConfig::Describe(engine::Type<MultiplayerClientsConfig>& type) {
    // Not marked as required, unlike the service's addresses below; the member itself starts as
    // true, which means staging.
    type.Field("IsStaging", &MultiplayerClientsConfig::isStaging);
}

bool MultiplayerClientsConfig::GetIsStaging() {
    return Ovix::Modules::RemoteConfig::Get<MultiplayerClientsConfig>("MultiplayerClients")->isStaging;
}

// Returns a reference to the member, so copy the pointer to keep one client across a later change
// of clients.
const BaseRestClientDependent::ClientPtr& BaseRestClientDependent::RestClient() const {
    return MultiplayerClientsConfig::GetIsStaging() ? _stagingClient : _productionClient;
}

void BaseRestClient::Describe(engine::Type<BaseRestClient>& type) {
    type.Field("service", &BaseRestClient::_service).Required();
    type.Field("urlStagingQA", &BaseRestClient::_urlStagingQA).Required();
    type.Field("urlProduction", &BaseRestClient::_urlProduction).Required();
    type.Field("useLocal", &BaseRestClient::_useLocal);
    type.Field("localAddress", &BaseRestClient::_localAddress);
}

// The settings' replacement comes first, then the local address if it is switched on, then the
// authored one.
std::string BaseRestClient::UrlStaging() const {
    if (std::string replacement = Replacements(_service).staging; !replacement.empty()) {
        return replacement;
    }
    return _useLocal ? _localAddress : _urlStagingQA;
}

// The local address plays no part here. A replacement that fills in only staging leaves the
// authored production address in force.
std::string BaseRestClient::UrlProduction() const {
    const std::string replacement = Replacements(_service).production;
    return replacement.empty() ? _urlProduction : replacement;
}

void BaseRestClient::CreateClients(const UserAgent& agent,
                                   std::shared_ptr<const IRequestDecorator> certificateValidator) {
    using Client = quorrel::RestClient;
    // Made at the first call and shared by the clients of all services, which is why they are held
    // as const.
    static const auto requests = std::make_shared<const JsonRequestSerializer>();
    static const auto responses = std::make_shared<const JsonResponseSerializer>();
    SetStagingClient(std::make_shared<Client>(UrlStaging(), agent, requests, responses));
    // The class's own method RestClient hides the type of that name, hence the alias Client.
    SetProductionClient(std::make_shared<Client>(UrlProduction(), agent, requests, responses,
                                                 Client::Decorators{std::move(certificateValidator)}));
}

}  // namespace quorrel
