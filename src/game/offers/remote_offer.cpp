/*
 * Fetches banner offers and their pictures from a service, decides which may be shown, and reports
 * whether each was claimed or ignored. A download is one routine: unsettled claims are sent first,
 * then the list is requested and joined to the known statuses by id, then pictures are loaded.
 * Banners and the saved map share the same BannerStatus objects, so show counts and claims outlive
 * any one list. A claim is saved before it is sent, and its gift is given when the service's
 * answer settles it, so an interrupted claim can be sent again under the same id.
 */
#include "game/offers/remote_offer.h"

#include <cmath>

#include "engine/base/encoding.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/sent_this_run.h"
#include "game/core/tasks/web_tasks.h"
#include "game/offers/banner_gift.h"
#include "game/offers/remote_offer_client.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {
namespace {

const engine::Registered<RemoteOffer> registered;

// Retries after the first request, so a picture is asked for five times at most.
constexpr int PictureRetries = 4;
constexpr float PictureRetryDelay = 2;  // seconds
constexpr double NoInterval = 0.0001;   // seconds
/// HTTP statuses that refuse a picture for good, so that asking again is pointless.
constexpr int Forbidden = 403;
constexpr int NotFound = 404;

using Status = RemoteOffer::BannerStatus;
using Claim = RemoteOffer::PendingClaim;
using Report = RemoteOffer::Report;
using Answer = RemoteOfferClient::Report;

// The key under which SentThisRun knows a claim that is on its way. SendClaim, SendOfferResult and
// SettleLeftOverClaims must build it alike, or a claim in flight would look like one left over.
std::string ClaimRecord(const std::string& bannerId) {
    return "RemoteOffer.Claim/" + bannerId;
}

// Keeps what is needed to give the gift and to repeat the claim without the banner, which may no
// longer be in the list when the claim is settled.
SaveObject SaveClaim(const Claim& claim) {
    SaveObject saved;
    saved.Set(Claim::SaveTag::Action, claim.Action);
    saved.Set(Claim::SaveTag::ID, claim.Item.ID);
    saved.Set(Claim::SaveTag::Amount, claim.Item.Amount);
    saved.Set(Claim::SaveTag::ExpirationDateString, claim.Item.ExpirationDateString);
    saved.Set(Claim::SaveTag::ClaimId, claim.ClaimId);
    return saved;
}

/// None for anything but an object with a number as its action.
std::optional<Claim> LoadClaim(const SaveValue& value) {
    if (!value.IsObject() || !value.AsObject()[Claim::SaveTag::Action].IsNumber()) {
        return std::nullopt;
    }
    const SaveObject& saved = value.AsObject();
    Claim claim{.Action = saved[Claim::SaveTag::Action].AsInt()};
    if (saved[Claim::SaveTag::ID].IsString()) {
        claim.Item.ID = saved[Claim::SaveTag::ID].AsString();
    }
    // A missing or non-numeric amount becomes 0, and the claim itself is still kept.
    claim.Item.Amount = saved[Claim::SaveTag::Amount].IsNumber() ? saved[Claim::SaveTag::Amount].AsInt() : 0;
    if (saved[Claim::SaveTag::ExpirationDateString].IsString()) {
        claim.Item.ExpirationDateString = saved[Claim::SaveTag::ExpirationDateString].AsString();
    }
    // A claim saved before claims carried ids gets one now. Should the service already hold it without one, its 409
    // gives nothing, since it cannot be told from another install's.
    claim.ClaimId = saved[Claim::SaveTag::ClaimId].IsString() && !saved[Claim::SaveTag::ClaimId].AsString().empty()
                        ? saved[Claim::SaveTag::ClaimId].AsString()
                        : engine::NewGuid(engine::GuidForm::Digits);
    return claim;
}
using Ovix::Core::SaveUtils::LoadDateTime;
using Ovix::Core::SaveUtils::SaveDateTime;

}  // namespace

const RemoteOffer::RemoteOfferConfig RemoteOffer::RemoteOfferConfig::Default{};

void RemoteOffer::RemoteOfferConfig::Describe(engine::Type<RemoteOfferConfig>& type) {
    type.Field("Enabled", &RemoteOfferConfig::Enabled);
    type.Field("ExpireInterval", &RemoteOfferConfig::ExpireInterval);
}

void RemoteOffer::BannerItem::Describe(engine::Type<BannerItem>& type) {
    type.Field("ID", &BannerItem::ID);
    type.Field("Amount", &BannerItem::Amount);
    type.Field("Discount", &BannerItem::Discount);
    type.Field("ExpirationDateString", &BannerItem::ExpirationDateString);
}

void RemoteOffer::BannerDescriptor::Describe(engine::Type<BannerDescriptor>& type) {
    type.Field("id", &BannerDescriptor::id);
    type.Field("AcceptLabel", &BannerDescriptor::AcceptLabel);
    type.Field("DeclineLabel", &BannerDescriptor::DeclineLabel);
    type.Field("ShowDeclineButton", &BannerDescriptor::ShowDeclineButton);
    type.Field("ShowDeclineConfirmation", &BannerDescriptor::ShowDeclineConfirmation);
    type.Field("Title", &BannerDescriptor::Title);
    type.Field("Content", &BannerDescriptor::Content);
    type.Field("ImgURL", &BannerDescriptor::ImgURL);
    type.Field("Action", &BannerDescriptor::Action);
    type.Field("MaxShowAttempts", &BannerDescriptor::MaxShowAttempts);
    type.Field("ShowAttemptsInterval", &BannerDescriptor::ShowAttemptsInterval);
    type.Field("Width", &BannerDescriptor::Width);
    type.Field("Height", &BannerDescriptor::Height);
    type.Field("BuyInSoftCurrency", &BannerDescriptor::BuyInSoftCurrency);
    type.Field("Item", &BannerDescriptor::Item);
    type.Field("ExtraItems", &BannerDescriptor::ExtraItems);
    type.Field("Screen", &BannerDescriptor::Screen);
    type.Field("SubScreen", &BannerDescriptor::SubScreen);
}

void RemoteOffer::BannerList::Describe(engine::Type<BannerList>& type) {
    type.Field("List", &BannerList::List);
}

void RemoteOffer::Describe(engine::Type<RemoteOffer>&) {}

// The service's body is put under a "List" key so that it can be read as a BannerList. One engine
// error anywhere empties the result, so callers get the whole list or none of it.
std::vector<RemoteOffer::Banner> RemoteOffer::ReadBanners(const std::string& body) {
    std::vector<Banner> banners;
    try {
        engine::Json wrapped = engine::Json::Object{};
        wrapped.Set("List", engine::Json::Parse(body));
        for (BannerDescriptor& banner : engine::FromJson<BannerList>(wrapped).List) {
            banners.push_back(std::make_shared<BannerDescriptor>(std::move(banner)));
        }
    } catch (const engine::Error& error) {
        engine::Log::Warning("RemoteOffer: the banner list is unreadable: {}", error.what());
        banners.clear();
    }
    return banners;
}

RemoteOffer::RemoteOfferConfig RemoteOffer::Config() {
    return *Ovix::Modules::RemoteConfig::Get<RemoteOfferConfig>(
        "RemoteOffer", std::make_shared<RemoteOfferConfig>(RemoteOfferConfig::Default));
}

void RemoteOffer::OnStart() {
    Download();
}

void RemoteOffer::OnPause(bool paused) {
    if (!paused) {
        Download();
    }
}

// The interval runs from the start of the last download, not from its end, and a failed download
// restarts it too. Calls made while one is still running are turned away by Download.
void RemoteOffer::OnUpdate() {
    const RemoteOfferConfig config = Config();
    if (config.Enabled && engine::Time::Real() - _downloadTime > config.ExpireInterval) {
        Download();
    }
}

void RemoteOffer::Download() {
    if (!Config().Enabled || _downloading || !_client) {
        return;
    }
    // Set before the routine starts, so that a start, a resume and an update close together cannot
    // run two downloads at once.
    _downloading = true;
    _downloadTime = engine::Time::Real();
    Start(DownloadRoutine());
}

engine::Routine RemoteOffer::DownloadRoutine() {
    // Clears the flag however the routine ends; if it stayed set, Download would refuse every
    // later call.
    const engine::Finally finished([this] { _downloading = false; });
    // Before the list, so that no banner whose claim is still unsettled shows again meanwhile.
    co_await Start(SettleLeftOverClaims());
    // Shared with the callback, which may outlive this routine's frame. A request that throws sets
    // it too, since otherwise the wait below would never end.
    const auto answered = std::make_shared<bool>(false);
    try {
        _client->GetOffers(App::UserId(), BundleId,
                           [self = engine::Ref<RemoteOffer>(this), answered](bool success, const auto& body) {
                               *answered = true;
                               if (self) {
                                   self->OnOffers(success, body);
                               }
                           });
    } catch (const engine::Error& error) {
        engine::Log::Warning("RemoteOffer: cannot ask for banners: {}", error.what());
        *answered = true;
    }
    co_await engine::While([answered] { return !*answered; });
    // Runs after a failed request as well: the earlier list is still in place then, and its
    // pictures are fetched again. BannerDownloaded follows in either case.
    co_await Start(DownloadAllImages());
    BannerDownloaded();
}

// A failed request keeps the banners already held. A successful one replaces them all, even when
// the body turns out to be unreadable and gives an empty list.
void RemoteOffer::OnOffers(bool success, const std::optional<std::string>& body) {
    if (!success) {
        return;
    }
    _downloadedBanners = ReadBanners(body.value_or(""));
    if (!_bannerStatusList) {
        _bannerStatusList = std::make_unique<std::map<std::string, std::shared_ptr<Status>>>();
    }
    for (const Banner& banner : _downloadedBanners) {
        // Indexing adds an empty pointer for an id not seen before, which is filled just below. A
        // known id gets its old status back, with its show count and claim; two banners with the
        // same id share one status.
        std::shared_ptr<Status>& status = (*_bannerStatusList)[banner->id];
        if (!status) {
            status = std::make_shared<Status>(Status{.Id = banner->id});
        }
        banner->Status = status;
    }
}

engine::Routine RemoteOffer::DownloadAllImages() {
    // A copy, because the list can change while a picture is awaited: a new answer or a settled
    // report alters `_downloadedBanners`.
    const std::vector<Banner> banners = _downloadedBanners;
    for (const Banner& banner : banners) {
        if (CanShowBanner(banner) && !banner->ImgURL.empty()) {
            co_await Start(DownloadImage(banner));
        }
    }
}

// Takes the banner by value so that the routine keeps it alive across its waits, even if it leaves
// the list meanwhile.
engine::Routine RemoteOffer::DownloadImage(Banner banner) {
    int retries = PictureRetries;
    while (true) {
        // Each try needs a request of its own, since the previous one has been disposed of.
        const auto request = std::make_shared<Framework::WWWTask>(banner->ImgURL);
        co_await *request;
        std::string error;
        int status = 0;  // HTTP, of a refusal
        if (const std::exception_ptr fault = request->Exception()) {
            try {
                std::rethrow_exception(fault);
            } catch (const std::exception& failure) {
                error = failure.what();
            }
            // By the status, not the error's text: that of a picture that fails to decode names its address, whose
            // port or path may hold any digits.
            if (const auto* refusal = Framework::FaultAs<Framework::WebError>(fault)) {
                status = refusal->StatusCode;
            }
        } else {
            try {
                banner->Picture = request->Texture();
            } catch (const engine::Error& failure) {
                error = failure.what();
            }
        }
        engine::Log::Guard([&request] { request->Dispose(); });
        if (error.empty()) {
            co_return;
        }
        engine::Log::Warning("RemoteOffer: no picture from {}: {}", banner->ImgURL, error);
        // Only these two statuses end the tries early. A 500, a lost connection or a picture that
        // fails to decode, which leaves the status at 0, is tried again after the delay.
        if (status == NotFound || status == Forbidden) {
            co_return;
        }
        co_await engine::Seconds(PictureRetryDelay);
        if (retries-- == 0) {
            co_return;
        }
    }
}

std::vector<RemoteOffer::Banner> RemoteOffer::AvailableBanners() {
    std::vector<Banner> available;
    // Walks a copy because CanShowBanner may report a spent banner, and an answer that comes at
    // once erases it from `_downloadedBanners` during the loop.
    for (const Banner& banner : std::vector<Banner>(_downloadedBanners)) {
        if (CanShowBanner(banner)) {
            available.push_back(banner);
        }
    }
    return available;
}

// More than a query: a banner that is claimed or has used up its attempts is reported to the
// service here. With MaxShowAttempts 3, counts 0 to 2 can still show, and count 3 sends an ignore.
// A failed report leaves the banner listed, so a later call reports it again.
bool RemoteOffer::CanShowBanner(const Banner& banner) {
    if (!banner || !banner->Status) {
        return false;
    }
    if (banner->Status->ShowAttemps < banner->MaxShowAttempts && !banner->Status->Claimed) {
        return HasEnoughTimePassed(banner);
    }
    SendOfferResult(banner, banner->Status->Claimed);
    return false;
}

// A banner with practically no interval, or one never shown, passes without looking at the clock.
// Otherwise the clock must be validated and strictly more than the interval must have passed: with
// 60 seconds, exactly 60 is too early.
bool RemoteOffer::HasEnoughTimePassed(const Banner& banner) {
    if (std::abs(banner->ShowAttemptsInterval) < NoInterval || banner->Status->LastShowTime.Ticks() == 0) {
        return true;
    }
    const IAppDateTimeVantor& clock = App::DateTime();
    return clock.Validated() &&
           (clock.UtcNow() - banner->Status->LastShowTime).TotalSeconds() > banner->ShowAttemptsInterval;
}

// Takes one of two paths. A first claim is saved and goes through SendClaim, which gives the gift;
// an ignore, or a claim already settled, is only reported. `result` may be empty, and hears Failed
// at once if there is no client, banner or status.
void RemoteOffer::SendOfferResult(const Banner& banner, bool claimed, std::function<void(Report)> result) {
    if (!_client || !banner || !banner->Status) {
        if (result) {
            result(Report::Failed);
        }
        return;
    }
    const std::shared_ptr<Status> status = banner->Status;
    // Holds its own copy of the banner, since the caller's reference may point into the very list
    // that is erased from. A failed report keeps the banner so that it can be reported again.
    const auto answered = [self = engine::Ref<RemoteOffer>(this), banner, result](Report report) {
        if (result) {
            result(report);
        }
        if (report != Report::Failed && self) {
            std::erase(self->_downloadedBanners, banner);
        }
    };
    if (claimed && !status->Claimed) {
        // A claim already saved is one that this device sent before and never heard settled: it keeps its id.
        std::string claimId = status->Claim ? status->Claim->ClaimId : engine::NewGuid(engine::GuidForm::Digits);
        status->Claim = Claim{.Action = banner->Action, .Item = banner->Item, .ClaimId = std::move(claimId)};
        // Saved before sending, so that if the game stops before the answer, the claim and its id
        // are still there for SettleLeftOverClaims.
        App::SaveGame();
        SendClaim(status, answered);
        return;
    }
    _client->FinishOffer(claimed, App::UserId(), banner->id, "", [claimed, status, answered](Answer answer) {
        if (answer == Answer::Failed) {
            answered(Report::Failed);
            return;
        }
        // An ignore that the service records now found no claim there: a claim of ours that failed never arrived.
        if (!claimed && answer == Answer::Recorded && status->Claim &&
            !SentThisRun::Contains(ClaimRecord(status->Id))) {
            // Without this, the next download would send the claim after the ignore was recorded.
            // A claim still on its way is left alone by the check above, because its own answer
            // has yet to decide it.
            status->Claim.reset();
            App::SaveGame();
        }
        answered(answer == Answer::Recorded ? Report::Done : Report::DoneBefore);
    });
}

// Needs `status->Claim` to be set; both callers see to that. It works on the status alone, so a
// claim can be settled when its banner is no longer in the list.
void RemoteOffer::SendClaim(const std::shared_ptr<Status>& status, std::function<void(Report)> result) {
    const std::string record = ClaimRecord(status->Id);
    // Marked before the call, so that an answer arriving at once finds the mark to remove.
    SentThisRun::Add(record);
    _client->FinishOffer(true, App::UserId(), status->Id, status->Claim->ClaimId,
                         [self = engine::Ref<RemoteOffer>(this), status, record, result](Answer answer) {
                             // Removed whatever the answer, since a failed claim that kept its
                             // mark would be skipped by SettleLeftOverClaims.
                             SentThisRun::Remove(record);
                             if (answer == Answer::Failed || !self) {
                                 // The claim stays saved, and the next download sends it again.
                                 if (result) {
                                     result(Report::Failed);
                                 }
                                 return;
                             }
                             // The first answer to settle the claim gives; one that crossed it finds nothing left to
                             // give. A 409 for another install's claim gives nothing.
                             const bool done = status->Claim && answer != Answer::RecordedElsewhere;
                             if (done) {
                                 BannerGift::Give(status->Claim->Action, status->Claim->Item);
                             }
                             // The claim is cleared and the status marked as claimed before the
                             // save, so that the saved state no longer holds a claim to send
                             // again. This also happens for a claim recorded elsewhere, which
                             // stops the banner from showing here.
                             status->Claim.reset();
                             status->Claimed = true;
                             App::SaveGame();
                             App::UploadGame(false);
                             if (result) {
                                 result(done ? Report::Done : Report::DoneBefore);
                             }
                         });
}

// Sends all leftover claims together and ends when each has been answered. Failures count as
// answers too, so a claim that fails does not hold up the banner list; it stays saved for the next
// download.
engine::Routine RemoteOffer::SettleLeftOverClaims() {
    if (!_bannerStatusList) {
        co_return;
    }
    const auto waiting = std::make_shared<int>(0);
    for (const auto& [id, status] : *_bannerStatusList) {
        if (status->Claim && !status->Claimed && !SentThisRun::Contains(ClaimRecord(id))) {
            // Counted before sending, because the answer may come during the call and count down
            // again.
            ++*waiting;
            SendClaim(status, [waiting](Report) { --*waiting; });
        }
    }
    co_await engine::While([waiting] { return *waiting > 0; });
}

// Gives null for an unknown id, and also before any save has been loaded or any list received.
std::shared_ptr<RemoteOffer::BannerStatus> RemoteOffer::FindStatusById(const std::string& id) const {
    if (!_bannerStatusList) {
        return nullptr;
    }
    const auto found = _bannerStatusList->find(id);
    return found == _bannerStatusList->end() ? nullptr : found->second;
}

SaveValue RemoteOffer::Save(const SaveDocument&) const {
    SaveArray statuses;
    if (_bannerStatusList) {
        for (const auto& [id, status] : *_bannerStatusList) {
            SaveObject saved;
            saved.Set(Status::SaveTag::Id, status->Id);
            saved.Set(Status::SaveTag::ShowAttemps, status->ShowAttemps);
            // Zero ticks mean never shown, as HasEnoughTimePassed reads them, so such a time is
            // left out and Load falls back to its default.
            if (status->LastShowTime.Ticks() != 0) {
                saved.Set(Status::SaveTag::LastShowTime, SaveDateTime(status->LastShowTime));
            }
            saved.Set(Status::SaveTag::Claimed, status->Claimed);
            if (status->Claim) {
                saved.Set(Status::SaveTag::Claim, SaveClaim(*status->Claim));
            }
            statuses.Add(std::move(saved));
        }
    }
    SaveObject object;
    object.Set(SaveTag::BannerStatus, std::move(statuses));
    return object;
}

void RemoteOffer::Load(const SaveValue& value, const SaveDocument&) {
    // Made anew before anything is checked, so a save without usable statuses leaves an empty map
    // and not the previous one.
    _bannerStatusList = std::make_unique<std::map<std::string, std::shared_ptr<Status>>>();
    if (!value.IsObject()) {
        return;
    }
    const SaveValue& list = value.AsObject()[SaveTag::BannerStatus];
    if (!list.IsArray()) {
        return;
    }
    for (const SaveValue& element : list.AsArray()) {
        // A damaged entry is skipped alone and the rest still load. If two entries carry the same
        // id, the later one wins.
        if (!element.IsObject()) {
            continue;
        }
        const SaveObject& saved = element.AsObject();
        auto status = std::make_shared<Status>();
        if (saved[Status::SaveTag::Id].IsString()) {
            status->Id = saved[Status::SaveTag::Id].AsString();
        }
        if (saved[Status::SaveTag::ShowAttemps].IsNumber()) {
            status->ShowAttemps = saved[Status::SaveTag::ShowAttemps].AsInt();
        }
        status->LastShowTime = LoadDateTime(saved[Status::SaveTag::LastShowTime], {});
        status->Claimed = saved.Get(Status::SaveTag::Claimed, false).AsBool();
        status->Claim = LoadClaim(saved[Status::SaveTag::Claim]);
        (*_bannerStatusList)[status->Id] = std::move(status);
    }
}

}  // namespace quorrel
