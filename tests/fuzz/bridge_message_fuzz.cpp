#include <cstdint>
#include <string>

#include "desktop/phone/publisher.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/scenes.h"
#include "game/publisher/zantho_manager.h"
#include "game/publisher/zantho_protocol.h"
#include "game/publisher/zantho_services.h"
#include "running_game.h"

namespace {

using quorrel::ZanthoManager;

RunningGame* game = nullptr;
engine::Ref<engine::SceneObject> asker;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    // Someone waits for every kind of message that the publisher's side sends.
    asker = engine::SceneObject::Create("Asker");
    engine::Scenes::Keep(*asker);
    quorrel::ZanthoDovkUtils::exit(*asker, [](const std::string&) {});
    quorrel::ZanthoDovkAccount::SetLogoutDelegate([](quorrel::ZanthoDovkConstants::AccountEvent) {});
    quorrel::ZanthoDovkPayment::QueryLossOrder();
    ZanthoManager::Instance()->ShowAdVideo([](bool) {});
    ZanthoManager::Instance()->ShowInterstitialAd([](bool) {});
    game->Frame();
    return 0;
}

/// Any text that reaches the publisher's receiver is handled or refused, whether or not a payment waits for it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ZanthoManager::PaymentCallback ignore = [](const auto&) {};
    ZanthoManager::Instance()->Purchase(
        {.id = "quorrel.starter", .title = "Starter", .price = 1, .oneTime = size % 2 == 0}, *asker, ignore);
    engine::Java::PostMessage(desktop::Publisher::Class().Field("receiver").AsText(),
                              std::string(quorrel::ZanthoProtocol::ReceiverMethod),
                              std::string(reinterpret_cast<const char*>(data), size));
    game->Frame();
    // Whatever the message did, the waiting payment ends before the next one.
    game->clock.Skip(601);
    game->Frame();
    return 0;
}
