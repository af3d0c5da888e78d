#pragma once

#include <string_view>

/// What the game and the publisher's Java side agree on. See docs/formats/publisher.md.
namespace quorrel::ZanthoProtocol {

constexpr std::string_view JavaClass = "com.zantho.sdk.Zantho";

/// The method of the receiver object that takes every message.
constexpr std::string_view ReceiverMethod = "OnMessage";

/// What a message answers: its member "resultType".
enum class ResultType { Exit = 1, Logout = 2, Payment = 3, LossOrders = 4 };

/// Its member "code".
constexpr int FailureCode = 0;
constexpr int SuccessCode = 1;

}  // namespace quorrel::ZanthoProtocol
