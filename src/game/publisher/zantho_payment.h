#pragma once

#include <string>

namespace quorrel {

namespace ZanthoExt::ZanthoX::Payment {

enum class FailReason { None, Cannel, Fail, Purchased, OPSVerifyFail, ImpubicVerifyFail, NetworkError, CustomCode };

struct Product {
    std::string id;
    std::string title;
    /// In whole units of money.
    int price = 0;
    /// It can be bought only once.
    bool oneTime = false;
};

struct Outcome {
    static Outcome Failure(FailReason reason, std::string message = {});

    bool success = false;
    std::string orderId;
    FailReason reason = FailReason::None;
    /// For the player; may be empty.
    std::string message;
};

}  // namespace ZanthoExt::ZanthoX::Payment

namespace ZanthoDovkPayment {

/// Asks for orders that were paid and never delivered. Each one reaches the store in a later frame. Without the SDK it
/// only logs a warning.
void QueryLossOrder();

}  // namespace ZanthoDovkPayment
}  // namespace quorrel
