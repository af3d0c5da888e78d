/*
 * Points the game's services at a port that refuses connections, and lets a test replace any one
 * address or feed in a remote configuration.
 */
#include "game_support/services_test.h"

#include "engine/net/network.h"
#include "game/services/config/remote_config.h"
#include "support/socket_servers.h"

namespace support {

ServicesTest::ServicesTest() {
    for (const char* address : {"configurationUrl", "cloudSaveUrl", "timeUrl"}) {
        SetService(address, RefusingUrl());
    }
    SetService("timeServerPort", engine::Url::Parse(RefusingUrl())->port);
    Reboot();
}

void ServicesTest::SetService(std::string_view name, engine::Json value) {
    // The section is copied, changed and put back whole, so that members set earlier stay.
    engine::Json services = options.configuration["services"];
    services.Set(name, std::move(value));
    options.configuration.Set("services", std::move(services));
}

void ServicesTest::Settle() {
    // Requests that the test has just caused may need a frame to start, or the network would look
    // idle too soon.
    RunFrames();
    ASSERT_TRUE(WaitUntil([] { return !engine::IsNetworkBusy(); }));
    RunFrames();
}

void ReceiveRemoteConfig(const std::string& document) {
    using quorrel::Ovix::Modules::RemoteConfig;
    // The downloader completes during the call, and captures the document by value.
    RemoteConfig::Initialize([document](const auto&, const RemoteConfig::DownloadCompletion& complete, const auto&) {
        complete(true, document);
    });
    RemoteConfig::ForceUpdate();
}

}  // namespace support
