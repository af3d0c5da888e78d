#include "game/offers/remote_offer_client.h"

#include "engine/base/error.h"
#include "engine/net/url.h"
#include "game/services/rest/rest_client.h"
#include "game/services/service_settings.h"

namespace quorrel {
namespace {

constexpr int NotFound = 404;
constexpr int Conflict = 409;

bool HasBody(const engine::Json& body) {
    return body.IsString() ? !body.AsString().empty() : !body.IsNull();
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
                     const bool success = !error || status == NotFound;
                     std::optional<std::string> text;
                     if (!error && body.IsString()) {
                         text = body.AsString();
                     }
                     callback(success, text);
                 });
}

void RemoteOfferClient::FinishOffer(bool claimed, const std::string& userId, const std::string& bannerId,
                                    std::function<void(Report)> callback) const {
    if (!_client) {
        throw engine::Error("The offers client has no REST client");
    }
    const std::string path = "/" + PathSegment(bannerId) + (claimed ? "/claim" : "/ignore");
    _client->Post(path, engine::Json::Object{{"userid", userId}},
                  [callback = std::move(callback)](const RestError& error, const engine::Json& body, int status) {
                      if (!HasBody(body)) {
                          callback(Report::Failed);
                      } else if (!error) {
                          callback(Report::Recorded);
                      } else {
                          callback(status == Conflict ? Report::RecordedBefore : Report::Failed);
                      }
                  });
}

}  // namespace quorrel
