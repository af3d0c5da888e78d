#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quorrel {

class RestClient;

/// Speaks the offers service's protocol: the player's banner list, and the report that a banner was claimed or
/// ignored. The application root makes it and gives it its REST client. Every callback comes in a later frame, once.
/// A banner id from the service is always escaped as one path segment, so no id can change where a report goes.
class RemoteOfferClient {
public:
    static constexpr const char* BaseUrlConstant = "/offers";

    /// How the service took a claim or an ignore: failed (no answer with a body, or an error other than a conflict),
    /// recorded now, or recorded before (a 409: it already had a claim or an ignore of that banner from this player).
    enum class Report { Failed, Recorded, RecordedBefore };

    /// The service's address: the setting `offersUrl`, whose path is "/offers".
    static std::string BaseUrl();

    void SetClient(std::shared_ptr<const RestClient> client) { _client = std::move(client); }
    const std::shared_ptr<const RestClient>& Client() const { return _client; }

    /// Gets whether it succeeded, and the body when no error was reported. A 404 is success with no body.
    void GetOffers(const std::string& userId, const std::string& bundleId,
                   std::function<void(bool success, const std::optional<std::string>& body)> callback) const;
    void FinishOffer(bool claimed, const std::string& userId, const std::string& bannerId,
                     std::function<void(Report report)> callback) const;

private:
    std::shared_ptr<const RestClient> _client;
};

}  // namespace quorrel
