#include <cstdint>
#include <memory>

#include "game/core/app.h"
#include "game/offers/remote_offer.h"
#include "game/offers/remote_offer_client.h"
#include "game/services/rest/rest_client.h"
#include "loopback_answers.h"

namespace {

using quorrel::RemoteOffer;

RunningGame* game = nullptr;
LoopbackAnswers* answers = nullptr;
int downloads = 0;

/// Longer than the time after which the banners are asked for again.
constexpr double PastExpirySeconds = 3600;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    answers = &LoopbackAnswers::ForTheWholeRun();
    // The offers service's client, as the root makes it, aimed at the loopback server; the pictures come through it.
    auto client = std::make_shared<quorrel::RemoteOfferClient>();
    client->SetClient(
        std::make_shared<quorrel::RestClient>(answers->server.Url() + "offers", quorrel::UserAgent{"OffersApi", "2"}));
    quorrel::App::RemoteOffer()->SetClient(std::move(client));
    quorrel::App::RemoteOffer()->BannerDownloaded.Add([] { ++downloads; });
    return 0;
}

/// Whatever the offers service answers, as the banner list, as a banner's picture and as the answer to a claim or a
/// refusal, the banners that it gives are read, shown or reported, every report ends once, and the game runs on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    answers->AnswerWith(data, size);
    const int before = downloads;
    game->clock.Skip(PastExpirySeconds);
    FramesUntil(*game, [before] { return downloads > before; });

    const std::vector<RemoteOffer::Banner> banners = quorrel::App::RemoteOffer()->AvailableBanners();
    const Endings endings(banners.size());
    for (size_t index = 0; index < banners.size(); ++index) {
        const auto ended = endings.Of(index);
        quorrel::App::RemoteOffer()->SendOfferResult(banners[index], (index + size) % 2 == 0,
                                                     [ended](RemoteOffer::Report) { ended(); });
    }
    FramesUntil(*game, [&endings] { return endings.AllEnded(); });
    game->Frame();
    endings.ExpectEachOnce();
    return 0;
}
