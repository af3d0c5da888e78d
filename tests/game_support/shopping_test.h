#pragma once

#include <optional>
#include <string_view>

#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game_support/services_test.h"

namespace support {

/// One of the game's own packs, by its file's name.
quorrel::StoreItemPackData& Pack(std::string_view name);

/// The game's store with the desktop's payment sheet. A test calls `StartStore` first.
class ShoppingTest : public GameTest {
protected:
    /// Starts the application root, and lets the store take its first frame.
    void StartStore();
    /// The store's answer; none for a payment that is still open.
    std::optional<quorrel::BuyResult> Buy(quorrel::IBuyable& item, quorrel::StoreCurrency currency, int quantity = 1);
    /// Presses "Pay", "Cancel" or "Fail" on the payment sheet.
    void PressOnSheet(std::string_view button);
    /// Runs until the store has told the outcome, and gives the message that it showed.
    std::string FinishProcessing();

    /// Every answer of the store to `Buy`, in order.
    std::vector<quorrel::BuyResult> answers;
};

}  // namespace support
