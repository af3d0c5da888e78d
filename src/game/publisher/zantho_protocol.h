#pragma once

#include <string_view>

/// What the game and the publisher's Java side agree on. See docs/formats/publisher.md.
namespace quorrel::ZanthoProtocol {

constexpr std::string_view JavaClass = "com.zantho.sdk.Zantho";

/// The method of the receiver object that takes every message.
constexpr std::string_view ReceiverMethod = "OnMessage";

/// What a message answers: its member "resultType".
enum class ResultType { Exit = 1, Logout = 2, Payment = 3, LossOrders = 4, Video = 5, Interstitial = 6 };

/// How an advert ended: the member "event" of a message of type `Video` or `Interstitial`, whose member "show" is the
/// number that the game gave the show. Any other event is only logged.
constexpr std::string_view AdFinished = "finished";
constexpr std::string_view AdClosed = "closed";
constexpr std::string_view AdFailed = "failed";

/// Its member "code".
constexpr int FailureCode = 0;
constexpr int SuccessCode = 1;

}  // namespace quorrel::ZanthoProtocol
