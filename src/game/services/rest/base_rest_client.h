#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace quorrel {

class IRequestDecorator;
class RestClient;
struct UserAgent;

/// The remote configuration's section "MultiplayerClients".
struct MultiplayerClientsConfig {
    static void Describe(engine::Type<MultiplayerClientsConfig>& type);
    static bool GetIsStaging();

    bool isStaging = true;
};

/// A service with a staging and a production client, between which the remote configuration chooses at every call.
/// The application root gives it both at start-up.
class BaseRestClientDependent : public engine::Component {
public:
    using ClientPtr = std::shared_ptr<quorrel::RestClient>;

    const ClientPtr& StagingClient() const { return _stagingClient; }
    virtual void SetStagingClient(ClientPtr client) { _stagingClient = std::move(client); }
    const ClientPtr& ProductionClient() const { return _productionClient; }
    virtual void SetProductionClient(ClientPtr client) { _productionClient = std::move(client); }

    /// The client in force; none before the root has built them.
    const ClientPtr& RestClient() const;

private:
    ClientPtr _stagingClient;
    ClientPtr _productionClient;
};

/// Such a service with its own authored addresses. The settings' "environments" entry named `service` replaces them.
class BaseRestClient : public BaseRestClientDependent {
public:
    static void Describe(engine::Type<BaseRestClient>& type);

    std::string UrlStaging() const;
    std::string UrlProduction() const;

    /// Builds the pair of JSON clients. Only the production one checks the server with `certificateValidator`.
    /// Throws for a malformed address.
    void CreateClients(const UserAgent& agent, std::shared_ptr<const IRequestDecorator> certificateValidator);

private:
    std::string _service;
    std::string _urlStagingQA;
    std::string _urlProduction;
    bool _useLocal = false;
    std::string _localAddress;
};

}  // namespace quorrel
