#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/base/json.h"
#include "game/core/singleton.h"
#include "game/publisher/zantho_payment.h"
#include "game/publisher/zantho_protocol.h"

namespace quorrel {

/// The game's one entry to the publisher's SDK, and the receiver of its messages. Without the SDK the game runs on,
/// with a warning in the log. A message that cannot be read, or that nobody waits for, is logged and dropped.
class ZanthoManager : public Ovix::AutoLoadManager<ZanthoManager> {
public:
    using Handler = std::function<void(const engine::Json& message)>;
    using PaymentCallback = std::function<void(const ZanthoExt::ZanthoX::Payment::Outcome&)>;
    using AdCallback = std::function<void(bool)>;

    static void Describe(engine::Type<ZanthoManager>& type);

    /// From now on, messages of that type go to `handler` and to no earlier one.
    void SetHandler(ZanthoProtocol::ResultType type, Handler handler);

    // Payment: zantho_payment.cpp.

    /// Calls back once, with a failure if the SDK takes ten minutes to answer. If `asker` has gone by then there is no
    /// call, and what was paid comes back as a lost order. One payment runs at a time; another fails at once.
    void Purchase(const ZanthoExt::ZanthoX::Payment::Product& product, engine::Object& asker, PaymentCallback callback);
    /// Hands each order of the SDK's answer to the store, once.
    void OnLossOrders(const engine::Json& message);

    // Adverts: zantho_ads.cpp.

    /// False without the SDK.
    bool VideoIsReady() const;
    bool InterstitialIsReady() const;
    /// Calls back once, in a later frame: true if the video was watched to its end, false if it was closed early,
    /// failed or could not be shown. A second answer for the same show is dropped.
    void ShowAdVideo(AdCallback completed);
    /// Calls back once, in a later frame: true once the interstitial was shown and closed, false if none could be.
    void ShowInterstitialAd(AdCallback completed);

private:
    struct Payment {
        ZanthoExt::ZanthoX::Payment::Product product;
        engine::Ref<engine::Object> asker;
        PaymentCallback callback;
    };

    void OnCreate() override;
    void OnMessage(const std::string& text);
    engine::Routine FailPaymentAfter(float seconds, ZanthoExt::ZanthoX::Payment::Outcome failure);
    void OnPaymentAnswered(const engine::Json& message);
    void FinishPayment(const ZanthoExt::ZanthoX::Payment::Outcome& outcome);

    void ShowAd(ZanthoProtocol::ResultType type, AdCallback completed);
    void OnAdAnswered(ZanthoProtocol::ResultType type, const engine::Json& message);

    std::map<ZanthoProtocol::ResultType, Handler> _handlers;
    /// The shows of adverts that have not ended, by their number.
    std::map<int64_t, AdCallback> _adShows;
    int64_t _lastAdShow = 0;
    std::optional<Payment> _payment;
    engine::RoutineHandle _paymentDeadline;
    std::set<std::string> _confirmedOrders;
};

}  // namespace quorrel
