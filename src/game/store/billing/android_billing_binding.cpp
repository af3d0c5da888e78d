/*
 * Requests to the Java billing helper go out through Call, and results come back in two ways.
 * Price and order id are returned directly, while purchases, consumption and subscription changes
 * arrive as text messages to the handlers at the end, which parse them with Fields and raise the
 * matching event of Answers. The helper object held by the manager doubles as the sign of a
 * started service, so Initialize has to succeed before requests are sent.
 */
#include "game/store/billing/android_billing_binding.h"

#include "engine/base/enums.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/per_run.h"
#include "game/core/utils/dates.h"

namespace quorrel::Ovix::Modules::IAPModule {
namespace {

using Binding = AndroidBillingBinding;

// Used in both directions: it joins the lists sent to Java and splits the messages received. A
// value that contains it would be read as two fields.
constexpr std::string_view Separator = ";";

const engine::Registered<IapData, Binding> registered;

/// The fields of one message. What they throw ends the handling of the message, and is logged.
class Fields {
public:
    Fields(const std::string& message, size_t count) : _fields(engine::Split(message, Separator)) {
        // The count is a minimum: extra fields are ignored, and an index below it can then be read
        // without a check.
        if (_fields.size() < count) {
            throw engine::Error("IAP: a billing message has {} fields in place of {}", _fields.size(), count);
        }
    }

    const std::string& Text(size_t index) const { return _fields[index]; }

    bool Flag(size_t index) const {
        const std::optional<bool> flag = engine::TryParseBool(_fields[index]);
        if (!flag) {
            throw engine::Error("IAP: a billing message has an unreadable flag");
        }
        return *flag;
    }

    Binding::PurchaseResult Result(size_t index) const {
        // Apart from case, the enumerators' names are part of the message format: "user_canceled"
        // gives USER_CANCELED. Renaming one breaks the match.
        for (const auto result : engine::EnumValues<Binding::PurchaseResult>()) {
            if (engine::EqualsIgnoreCase(engine::EnumName(result), _fields[index])) {
                return result;
            }
        }
        throw engine::Error("IAP: a billing message has an unknown result");
    }

    engine::DateTime Date(size_t index) const {
        const std::optional<int64_t> milliseconds = engine::TryParseLong(_fields[index]);
        // Unlike a bad flag or result, a bad date does not throw, so the purchase or subscription
        // is still announced, with an empty date.
        if (!milliseconds) {
            engine::Log::Error("IAP: Couldn't parse to new subscription expiration date to float!");
            return {};
        }
        // The message counts milliseconds, and the integer division drops the remainder: 1500
        // becomes 1.
        return DateTimeExtensions::FromEpoch(*milliseconds / 1000);
    }

private:
    std::vector<std::string> _fields;
};

}  // namespace

void IapData::Describe(engine::Type<IapData>& type) {
    type.Field("AndroidPublicKey", &IapData::_androidPublicKey);
}

std::string IapData::AndroidPublicKey() const {
    return engine::Trim(_androidPublicKey);
}

void Binding::Describe(engine::Type<Binding>& type) {
    type.Method("onBillingStarted", &Binding::onBillingStarted);
    type.Method("onPurchasesUpdateFinished", &Binding::onPurchasesUpdateFinished);
    type.Method("onPurchaseFinished", &Binding::onPurchaseFinished);
    type.Method("onConsumeFinished", &Binding::onConsumeFinished);
    type.Method("onSubscriptionExpirationUpdated", &Binding::onSubscriptionExpirationUpdated);
    type.Method("onException", &Binding::onException);
}

Binding::Events& Binding::Answers() {
    return PerRun<Events>();
}

void Binding::Initialize(const std::string& publicKey, const std::vector<std::string>& productIds) {
    // The name is set before the helper starts, so that answers addressed to it can find their
    // object from the first one on.
    Instance()->Owner().SetName(std::string(ReceiverName));
    try {
        engine::JavaObject helper = engine::Java::Class(JavaClass);
        helper.Call("initialize", {publicKey, engine::Join(productIds, Separator)});
        // Stored only after the call has succeeded; if that throws, Started keeps its earlier
        // answer.
        Instance()->_androidBillingHelper = helper;
    } catch (const engine::Error& error) {
        engine::Log::Warning("The billing service did not start: {}", error.what());
    }
}

void Binding::BuyProduct(const std::string& productId, const std::string& placement) {
    Call("buyProduct", {productId, placement});
}

void Binding::BuySubscription(const std::string& productId, const std::string& placement,
                              const std::vector<std::string>& idsToReplace) {
    Call("buySubscription", {productId, placement, engine::Join(idsToReplace, Separator)});
}

void Binding::ConsumeProduct(const std::string& productId) {
    Call("consumeProduct", {productId});
}

void Binding::ResetSubscriptionExpirations() {
    Call("resetSubscriptionExpirations");
}

void Binding::UpdatePurchases() {
    Call("updatePurchases");
}

void Binding::UpdateProducts() {
    Call("updateProducts");
}

std::optional<Binding::ProductInfo> Binding::GetProduct(const std::string& productId) {
    if (!Started()) {
        // Callers can tell two cases apart: a record with empty fields before the start, and no
        // record at all when the started service gives no price.
        return ProductInfo();
    }
    const std::string price = Call("getPrice", {productId}).AsText();
    return price.empty() ? std::nullopt : std::optional(ProductInfo{productId, price});
}

std::optional<Binding::PurchaseInfo> Binding::GetPurchase(const std::string& productId) {
    PurchaseInfo purchase;
    if (!Started()) {
        return purchase;
    }
    purchase.sku = productId;
    purchase.orderId = Call("getOrderId", {productId}).AsText();
    // Only sku and orderId are filled in; token, isSubscription and the expiration keep their
    // defaults.
    return purchase.orderId.empty() ? std::nullopt : std::optional(purchase);
}

bool Binding::Started() {
    return IsValid() && Instance()->_androidBillingHelper;
}

engine::JavaValue Binding::Call(std::string_view method, const engine::JavaArguments& arguments) {
    // Before the start a request is dropped, not queued, and the caller gets a default value.
    return Started() ? Instance()->_androidBillingHelper.Call(method, arguments) : engine::JavaValue();
}

void Binding::onBillingStarted(const std::string& message) {
    Answers().OnBillingStarted(Fields(message, 1).Flag(0));
}

void Binding::onPurchasesUpdateFinished(const std::string& message) {
    Answers().OnPurchasesUpdateFinished(Fields(message, 1).Flag(0));
}

void Binding::onPurchaseFinished(const std::string& message) {
    const Fields fields(message, 6);
    const PurchaseInfo purchase{fields.Text(0), fields.Text(1), fields.Text(2), fields.Flag(3), fields.Date(4)};
    // Every field is read before the event is raised, so an unreadable flag or result means that
    // no listener is called.
    Answers().OnPurchaseFinished(purchase, fields.Result(5));
}

void Binding::onConsumeFinished(const std::string& message) {
    const Fields fields(message, 2);
    Answers().OnConsumeFinished(fields.Text(0), fields.Flag(1));
}

void Binding::onSubscriptionExpirationUpdated(const std::string& message) {
    // An empty message is passed over quietly; without this check it would fall short of 4 fields
    // and be logged as unreadable.
    if (!message.empty()) {
        const Fields fields(message, 4);
        Answers().OnSubscriptionUpdated({fields.Text(0), fields.Text(1), fields.Text(2), fields.Date(3)});
    }
}

}  // namespace quorrel::Ovix::Modules::IAPModule
