/*
 * Runs one purchase at a time through the publisher's SDK and delivers orders that were paid but
 * never confirmed. Purchase opens the payment and starts a deadline. The SDK's answer or that
 * deadline, whichever comes first, ends it in FinishPayment. Lost orders take their own path
 * through OnLossOrders, and both paths share the set of confirmed orders and the delivery marks in
 * the stored settings, which prevent a second delivery.
 */
#include "game/publisher/zantho_payment.h"

#include "engine/base/stored_settings.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/publisher/zantho_manager.h"
#include "game/store/iap/iap.h"
#include "game/store/store.h"

namespace quorrel {
namespace {

using ZanthoExt::ZanthoX::Payment::FailReason;
using ZanthoExt::ZanthoX::Payment::Outcome;
using ZanthoExt::ZanthoX::Payment::Product;
using ZanthoProtocol::ResultType;

constexpr float RefusalDelaySeconds = 0.5f;
constexpr float PaymentTimeoutSeconds = 600;

engine::JavaValue CallSdk(std::string_view method, const engine::JavaArguments& arguments = {}) {
    return engine::Java::Class(ZanthoProtocol::JavaClass).Call(method, arguments);
}

std::string DeliveredKey(const std::string& productId) {
    return "Zantho.Delivered." + productId;
}

std::string TextOf(const engine::Json& message, std::string_view key) {
    return VantorUtils::PlainText(VantorUtils::Fetch(message, key));
}

bool Succeeded(const engine::Json& message) {
    // An answer without a code counts as failed.
    return VantorUtils::FetchInt(message, "code", ZanthoProtocol::FailureCode) == ZanthoProtocol::SuccessCode;
}

/// Opens the payment, unless there is a reason to refuse it.
std::optional<Outcome> TryToOpen(const Product& product) {
    try {
        if (!CallSdk("isNetworkAvailable").AsBool()) {
            return Outcome::Failure(FailReason::NetworkError);
        }
        if (product.oneTime && engine::Settings().HasKey(DeliveredKey(product.id))) {
            return Outcome::Failure(FailReason::Purchased);
        }
        // An empty text means that the spending is allowed. Any other text is the refusal, and
        // travels on as the outcome's message.
        if (std::string refusal = CallSdk("verifySpending", {product.price}).AsText(); !refusal.empty()) {
            return Outcome::Failure(FailReason::ImpubicVerifyFail, std::move(refusal));
        }
        CallSdk("pay", {product.id, product.title, product.price});
        // No outcome yet: the payment is open and its answer comes as a message.
        return {};
    } catch (const engine::Error& error) {
        engine::Log::Warning("The publisher's payment did not start: {}", error.what());
        return Outcome::Failure(FailReason::Fail);
    }
}

void Confirm(const std::string& productId, bool oneTime, const std::string& orderId) {
    // The mark is set before the SDK is told. If that call throws, the order can come back as a
    // lost one, and OnLossOrders then sees the mark and does not deliver a one-time product again.
    if (oneTime) {
        engine::Settings().SetInt(DeliveredKey(productId), 1);
    }
    CallSdk("confirmDelivery", {orderId});
}

}  // namespace

Outcome Outcome::Failure(FailReason reason, std::string message) {
    return {.success = false, .orderId = {}, .reason = reason, .message = std::move(message)};
}

void ZanthoManager::Purchase(const Product& product, engine::Object& asker, PaymentCallback callback) {
    if (_payment) {
        callback(Outcome::Failure(FailReason::Fail));
        return;
    }
    // Payment and handler are in place before the SDK is called, so that an answer finds both.
    _payment = Payment{product, &asker, std::move(callback)};
    SetHandler(ResultType::Payment, [this](const engine::Json& message) { OnPaymentAnswered(message); });
    const std::optional<Outcome> refusal = TryToOpen(product);
    // A refusal waits half a second in the same routine that serves as the deadline, so the
    // callback does not run inside Purchase. The payment counts as running meanwhile, and another
    // purchase is turned down.
    _paymentDeadline = Start(refusal ? FailPaymentAfter(RefusalDelaySeconds, *refusal)
                                     : FailPaymentAfter(PaymentTimeoutSeconds, Outcome::Failure(FailReason::Fail)));
}

engine::Routine ZanthoManager::FailPaymentAfter(float seconds, Outcome failure) {
    co_await engine::RealSeconds(seconds);
    FinishPayment(failure);
}

void ZanthoManager::OnPaymentAnswered(const engine::Json& message) {
    if (!_payment || TextOf(message, "productId") != _payment->product.id) {
        // If it was paid, it stays unconfirmed and comes back as a lost order.
        engine::Log::Warning("The publisher answered a payment that nobody waits for");
    } else if (Succeeded(message)) {
        FinishPayment({.success = true, .orderId = TextOf(message, "orderId"), .reason = {}, .message = {}});
    } else {
        const int reason = VantorUtils::FetchInt(message, "reason", static_cast<int>(FailReason::Fail));
        FinishPayment(Outcome::Failure(static_cast<FailReason>(reason), TextOf(message, "error")));
    }
}

void ZanthoManager::FinishPayment(const Outcome& outcome) {
    // Stopped before the callback runs, since a purchase started there sets a new deadline that
    // must not be stopped.
    _paymentDeadline.Stop();
    // There must be a payment here. It is cleared before the callback, so that the callback can
    // start the next purchase without being turned down.
    const Payment payment = *std::exchange(_payment, std::nullopt);
    // Leaving here skips the confirmation too, which is what lets a paid order return as a lost
    // one.
    if (!payment.asker) {
        return;
    }
    // The callback comes before the confirmation. If it throws, the order stays unconfirmed.
    payment.callback(outcome);
    if (outcome.success) {
        // A list of lost orders requested before this point may still name the order, and
        // OnLossOrders then skips it.
        _confirmedOrders.insert(outcome.orderId);
        Confirm(payment.product.id, payment.product.oneTime, outcome.orderId);
    }
}

void ZanthoManager::OnLossOrders(const engine::Json& message) {
    const engine::Json products = VantorUtils::Fetch(message, "products");
    if (!Succeeded(message) || !products.IsArray()) {
        return;
    }
    for (const engine::Json& order : products.AsArray()) {
        const std::string productId = TextOf(order, "productId");
        const std::string orderId = TextOf(order, "orderId");
        const Iap::Id* id = App::Store()->Get<Iap>()->FindId(productId);
        // Two queries that overlap list the same orders.
        if (id == nullptr || (!orderId.empty() && !_confirmedOrders.insert(orderId).second)) {
            continue;
        }
        // A one-time product that already has its mark is not handed over again, but its order is
        // still confirmed below.
        if (!id->IsOneTime() || !engine::Settings().HasKey(DeliveredKey(productId))) {
            App::Store()->checkPaymentLossOrder(productId);
        }
        Confirm(productId, id->IsOneTime(), orderId);
    }
}

void ZanthoDovkPayment::QueryLossOrder() {
    const engine::Ref<ZanthoManager> manager = ZanthoManager::Instance();
    // Set before the query, so that the answer has a receiver. The handler stays in place and also
    // serves later queries.
    manager->SetHandler(ResultType::LossOrders,
                        [manager](const engine::Json& orders) { manager->OnLossOrders(orders); });
    try {
        CallSdk("queryLossOrder");
    } catch (const engine::Error& error) {
        engine::Log::Warning("The publisher was not asked for lost orders: {}", error.what());
    }
}

}  // namespace quorrel
