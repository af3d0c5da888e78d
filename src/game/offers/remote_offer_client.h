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
///
/// A claim carries the claim id that its device drew for it, and the service echoes the id it recorded with its 409.
/// Installs that share one user id thereby tell a 409 for their own earlier claim from one that answers another's.
class RemoteOfferClient {
public:
    static constexpr const char* BaseUrlConstant = "/offers";

    /// How the service took a claim or an ignore: failed (no answer with a body, or an error other than a conflict),
    /// recorded now, or recorded before (a 409: it already had a claim or an ignore of that banner from this player).
    /// A claim's 409 is recorded before only when it echoes the claim's id; any other is recorded elsewhere.
    enum class Report { Failed, Recorded, RecordedBefore, RecordedElsewhere };

    /// The service's address: the setting `offersUrl`, whose path is "/offers".
    static std::string BaseUrl();

    void SetClient(std::shared_ptr<const RestClient> client) { _client = std::move(client); }
    const std::shared_ptr<const RestClient>& Client() const { return _client; }

    /// Gets whether it succeeded, and the body when no error was reported. A 404 is success with no body.
    void GetOffers(const std::string& userId, const std::string& bundleId,
                   std::function<void(bool success, const std::optional<std::string>& body)> callback) const;
    /// A claim sends `claimId`; an ignore has none.
    void FinishOffer(bool claimed, const std::string& userId, const std::string& bannerId, const std::string& claimId,
                     std::function<void(Report report)> callback) const;

private:
    std::shared_ptr<const RestClient> _client;
};

}  // namespace quorrel
