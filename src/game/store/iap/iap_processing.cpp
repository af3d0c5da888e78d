/*
 * Switches one overlay between waiting and message by turning its parts on and off together in
 * SetWaiting, so the loading sign and the message never show at once through these methods.
 * ShowIapMessage leaves the overlay's own active state alone, so a message that arrives after
 * CloseMessage does not bring it back.
 */
#include "game/store/iap/iap_processing.h"

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<IapProcessing> registered;

void IapProcessing::Describe(engine::Type<IapProcessing>& type) {
    type.Field("purchaseMessage", &IapProcessing::_purchaseMessage).Required();
    type.Field("processingLabel", &IapProcessing::_processingLabel).Required();
    type.Field("androidLoading", &IapProcessing::_androidLoading).Required();
    type.Method("CloseMessage", &IapProcessing::CloseMessage);
}

void IapProcessing::ShowProcessing() {
    Owner().SetActive(true);
    SetWaiting(true);
}

void IapProcessing::ShowIapMessage(std::string_view text) {
    SetWaiting(false);
    _purchaseMessage->SetText(engine::ToUpper(text));
}

void IapProcessing::CloseMessage() {
    Owner().SetActive(false);
}

void IapProcessing::SetWaiting(bool waiting) {
    _androidLoading->SetActive(waiting);
    _processingLabel->SetActive(waiting);
    _purchaseMessage->Owner().SetActive(!waiting);
}

}  // namespace quorrel
