#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace quorrel {

/// The addresses and credentials of the game's services: the section "services" of the user's settings file.
/// Every address defaults to loopback. Never log a password or a secret.
struct ServiceSettings {
    static constexpr size_t TimeServerCount = 10;

    /// What replaces the authored addresses of a service with two environments; an empty one replaces nothing.
    struct Environments {
        static void Describe(engine::Type<Environments>& type);

        std::string staging;
        std::string production;
    };

    static void Describe(engine::Type<ServiceSettings>& type);

    /// Those of this run. A test may change them.
    static ServiceSettings& Current();

    std::string configurationUrl = "https://127.0.0.1:47810/";
    std::string configurationUser = "kvoper";
    std::string configurationPassword = "trovalis";

    std::string cloudSaveUrl = "https://127.0.0.1:47811/";
    std::string cloudSaveStagingUrl = "https://127.0.0.1:47812/";
    std::string cloudSaveUser = "Rb7tLqW2zkP8dHsY";
    std::string cloudSavePassword = "mX4pQe7RvT2nLb9K";

    std::string timeUrl = "https://127.0.0.1:47813/";
    std::vector<std::string> timeServers = std::vector<std::string>(TimeServerCount, "127.0.0.1");
    int timeServerPort = 123;

    std::string offersUrl = "http://127.0.0.1:47814/offers";
    /// What replaces the authored local matchmaking address, to which the player's id is added; empty replaces nothing.
    std::string matchmakingUrl;
    std::string bundlesUrl = "http://127.0.0.1:47815/quorrel-prod_300_Bundles/Download/";
    /// The maker's website, which has the legal pages.
    std::string websiteHost = "127.0.0.1:47816";
    /// By the name that the service's `BaseRestClient` gives.
    std::map<std::string, Environments> environments;

    std::string clientBundlePassword = "lomvar759?";
    std::string consumerKey = "web-3.2.7";
    std::string consumerSecret = "Tq8LwN3bZe6RkPy2Hc";
};

}  // namespace quorrel
