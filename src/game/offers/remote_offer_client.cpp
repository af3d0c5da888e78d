/*
 * Turns the offers service's REST answers into the few outcomes that callers act on. Both requests
 * need the REST client to be set beforehand and throw without it. A download hands on the raw text
 * for its caller to parse, while a report is graded in the callback by body, then error, then
 * status. The claim id goes out with the form and is captured by that callback, which compares it
 * with the id in a conflict's body.
 */
#include "game/offers/remote_offer_client.h"

#include "engine/base/error.h"
#include "engine/net/url.h"
#include "game/services/rest/json_helper.h"
#include "game/services/rest/rest_client.h"
#include "game/services/service_settings.h"

namespace quorrel {
namespace {

constexpr int NotFound = 404;
constexpr int Conflict = 409;

bool HasBody(const engine::Json& body) {
    // An empty string counts as no body, just as null does, but an empty object or array counts as
    // one.
    return body.IsString() ? !body.AsString().empty() : !body.IsNull();
}

/// The claim id that a 409's body names, or none.
std::string EchoedClaimId(const engine::Json& body) {
    const engine::Json answer = body.IsString() ? JsonHelper::DictionaryFromJson(body.AsString()) : body;
    const engine::Json* id = answer.IsObject() ? answer.Find("claimid") : nullptr;
    return id && id->IsString() ? id->AsString() : "";
}

}  // namespace

std::string RemoteOfferClient::BaseUrl() {
    return ServiceSettings::Current().offersUrl;
}

void RemoteOfferClient::GetOffers(const std::string& userId, const std::string& bundleId,
                                  std::function<void(bool, const std::optional<std::string>&)> callback) const {
    if (!_client) {
        throw engine::Error("The offers client has no REST client");
    }
    _client->Get("", engine::Json::Object{{"userid", userId}, {"bundleid", bundleId}},
                 [callback = std::move(callback)](const RestError& error, const engine::Json& body, int status) {
                     // Success does not promise text: a 404, or a body that is not a string,
                     // leaves it unset.
                     const bool success = !error || status == NotFound;
                     std::optional<std::string> text;
                     if (!error && body.IsString()) {
                         text = body.AsString();
                     }
                     callback(success, text);
                 });
}

void RemoteOfferClient::FinishOffer(bool claimed, const std::string& userId, const std::string& bannerId,
                                    const std::string& claimId, std::function<void(Report)> callback) const {
    if (!_client) {
        throw engine::Error("The offers client has no REST client");
    }
    const std::string path = "/" + PathSegment(bannerId) + (claimed ? "/claim" : "/ignore");
    engine::Json::Object form{{"userid", userId}};
    if (claimed) {
        form.emplace_back("claimid", claimId);
    }
    _client->Post(path, std::move(form),
                  [claimed, claimId, callback = std::move(callback)](const RestError& error, const engine::Json& body,
                                                                     int status) {
                      // The body is tested before the error, so even an answer without an error is
                      // a failure when it is empty.
                      if (!HasBody(body)) {
                          callback(Report::Failed);
                      } else if (!error) {
                          callback(Report::Recorded);
                      } else if (status != Conflict) {
                          callback(Report::Failed);
                      } else if (claimed && (claimId.empty() || EchoedClaimId(body) != claimId)) {
                          // An empty claim id is ruled out first, because it would equal the empty
                          // string that `EchoedClaimId` gives for a body without an id.
                          callback(Report::RecordedElsewhere);
                      } else {
                          callback(Report::RecordedBefore);
                      }
                  });
}

}  // namespace quorrel
