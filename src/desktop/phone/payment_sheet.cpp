// The publisher's payment. No money moves: the player says how it ends.

#include "desktop/host.h"
#include "desktop/phone/front_windows.h"
#include "desktop/phone/publisher.h"
#include "engine/assets/assets.h"
#include "engine/base/encoding.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/persistence/settings_file.h"
#include "game/publisher/zantho_payment.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace desktop {
namespace {

namespace Protocol = quorrel::ZanthoProtocol;
using engine::JavaArguments;
using engine::JavaValue;
using engine::Json;
using quorrel::ZanthoExt::ZanthoX::Payment::FailReason;

/// With the id of an order that is paid and not yet delivered, the stored setting that holds its product.
constexpr std::string_view OpenOrderPrefix = "Desktop.OpenOrder.";

std::string OpenOrderKey(const std::string& orderId) {
    return std::string(OpenOrderPrefix) + orderId;
}

}  // namespace

/// Shows what is being bought, and answers once. The back key cancels, and never reaches the game behind.
class PaymentSheet : public engine::Component {
public:
    static void Describe(engine::Type<PaymentSheet>& type) {
        type.Field("title", &PaymentSheet::_title).Required();
        type.Field("price", &PaymentSheet::_price).Required();
        type.Method("Pay", &PaymentSheet::Pay);
        type.Method("Cancel", &PaymentSheet::Cancel);
        type.Method("Fail", &PaymentSheet::Fail);
    }

    void Offer(std::string productId, const std::string& title, int64_t price) {
        _productId = std::move(productId);
        _title->SetText(title);
        _price->SetText(widgets::Localization::Format("IAPValueFormat", price));
    }

    void Cancel() { Refuse(FailReason::Cannel); }

private:
    void Pay() {
        const std::string orderId = engine::NewGuid();
        engine::Settings().SetString(OpenOrderKey(orderId), _productId);
        quorrel::SaveStoredSettings();
        Answer(Protocol::SuccessCode, Json::Object{{"orderId", orderId}});
    }

    void Fail() { Refuse(FailReason::Fail); }
    void Refuse(FailReason reason) {
        Answer(Protocol::FailureCode, Json::Object{{"reason", static_cast<int>(reason)}});
    }

    void Answer(int code, Json message) {
        message.Set("productId", _productId);
        Publisher::Post(Protocol::ResultType::Payment, code, std::move(message));
        engine::DestroyImmediate(&Owner());
    }

    engine::Ref<widgets::Label> _title;
    engine::Ref<widgets::Label> _price;
    std::string _productId;
};

namespace {

const engine::Registered<PaymentSheet> registered;

/// Takes the product's id, title and price.
JavaValue Pay(const JavaArguments& arguments) {
    if (const auto abandoned = engine::Scenes::Find<PaymentSheet>()) {
        engine::DestroyImmediate(&abandoned->Owner());
    }
    const auto sheet = engine::Instantiate(engine::Assets::LoadTemplate("desktop/PaymentSheet"));
    engine::Scenes::Keep(*sheet);
    sheet->Get<PaymentSheet>()->Offer(arguments.at(0).AsText(), arguments.at(1).AsText(), arguments.at(2).AsInteger());
    return {};
}

JavaValue ConfirmDelivery(const JavaArguments& arguments) {
    engine::Settings().DeleteKey(OpenOrderKey(arguments.at(0).AsText()));
    quorrel::SaveStoredSettings();
    return {};
}

JavaValue QueryLossOrder(const JavaArguments&) {
    Json::Array products;
    for (const std::string& key : engine::Settings().Keys()) {
        if (key.starts_with(OpenOrderPrefix)) {
            products.emplace_back(Json::Object{{"productId", engine::Settings().GetString(key)},
                                               {"orderId", key.substr(OpenOrderPrefix.size())}});
        }
    }
    Publisher::Post(Protocol::ResultType::LossOrders, Protocol::SuccessCode, Json::Object{{"products", products}});
    return {};
}

bool CancelPayment() {
    const engine::Ref<PaymentSheet> sheet = engine::Scenes::Find<PaymentSheet>();
    if (!sheet) {
        return false;
    }
    sheet->Cancel();
    return true;
}

void Install() {
    FrontWindows::TakeBackKey(&CancelPayment);
    Publisher::Class()
        // The sheet needs no network, and there is no account whose spending could be limited.
        .Answer("isNetworkAvailable", [](const JavaArguments&) { return true; })
        .Answer("verifySpending", [](const JavaArguments&) { return ""; })
        .Answer("pay", &Pay)
        .Answer("confirmDelivery", &ConfirmDelivery)
        .Answer("queryLossOrder", &QueryLossOrder);
}

const HostService service(&Install);

}  // namespace
}  // namespace desktop
