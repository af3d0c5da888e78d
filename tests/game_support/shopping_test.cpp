/*
 * Works the game's store from a test: it buys, presses the payment sheet's buttons and reads the
 * outcome.
 */
#include "game_support/shopping_test.h"

#include "engine/assets/assets.h"
#include "game/core/app.h"
#include "widgets/label.h"

namespace support {

using namespace quorrel;

StoreItemPackData& Pack(std::string_view name) {
    return *engine::Assets::Load<StoreItemPackData>("packs/" + std::string(name));
}

void ShoppingTest::StartStore() {
    StartApp();
    RunFrames(2);
}

std::optional<BuyResult> ShoppingTest::Buy(IBuyable& item, StoreCurrency currency, int quantity) {
    // With 2 answers before the call and 3 after, the third is this purchase's; with 2 still, the
    // payment is open, and its answer joins the list in a later frame.
    const size_t before = answers.size();
    App::Store()->Buy(&item, [this](BuyResult answer) { answers.push_back(answer); }, currency, quantity);
    return answers.size() > before ? std::optional(answers.back()) : std::nullopt;
}

void ShoppingTest::PressOnSheet(std::string_view button) {
    engine::Scenes::Find("PaymentSheet(Clone)")->SendMessage(button);
}

std::string ShoppingTest::FinishProcessing() {
    EXPECT_TRUE(RunUntil([] { return !App::Store()->Processing(); }));
    const engine::Ref<engine::SceneObject> overlay = App::Store()->Owner().FindChild("IapProcessing");
    // The overlay is hidden by now, but its label still holds the last message.
    EXPECT_FALSE(overlay->IsActive());
    return overlay->FindDescendant("Message")->Get<widgets::Label>()->Text();
}

}  // namespace support
