// The offers service: each player's banners, their claims and ignores, and their pictures. The banners are authored
// in offers/banners.json; a player's claim or ignore is kept in the store, and leaves that banner out of their list.
//
// A claim may carry the claim id its device drew; a 409 to a claim echoes the id recorded with the first one, so that
// installs sharing a user id can tell their own earlier claim from another's.
//
// As a real offers service would, it chooses for each player. It knows him only by his id, the day it first saw him
// and what he claimed or ignored, so it offers nothing on that first day (spent on the training), and from the next
// day one or two of the banners marked "daily", which anyone can use whatever he owns or has reached: his own pick
// for each day, kept all that day. A banner declined in the game stays away for a day. The others, which exist to
// play each action and variant, are listed only when the server is asked to list every banner.

#include <set>

#include "engine/base/error.h"
#include "engine/base/regex.h"
#include "services/clock.h"
#include "services/content.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr const char* BannersFile = "offers/banners.json";
constexpr int Conflict = 409;
/// The highest action the game knows; the file may not name others, though a test may serve them.
constexpr int64_t LastAction = 4;
/// The least time a declined banner of a day's choice stays away.
constexpr double DeclinedForSeconds = 24 * 60 * 60;

/// One banner as the file gives it, and whether it is in the daily choice.
struct Banner {
    engine::Json served;
    bool daily = false;
};

/// A hash that is the same on every machine and run, so that a player's pick for a day is too.
uint64_t StableHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

/// The day's one or two banners for a player, from those marked daily, in his order for that day. A banner he has
/// finished still takes its place, so that claiming one does not bring another on the same day.
std::vector<const Banner*> ChooseForDay(const std::vector<Banner>& banners, const std::string& user, int64_t day) {
    std::vector<std::pair<uint64_t, const Banner*>> ranked;
    for (const Banner& banner : banners) {
        if (banner.daily) {
            ranked.emplace_back(StableHash(fmt::format("{}|{}|{}", user, day, banner.served["id"].AsString())),
                                &banner);
        }
    }
    std::ranges::sort(ranked, {}, &std::pair<uint64_t, const Banner*>::first);
    const size_t count = std::min<size_t>(ranked.size(), 1 + StableHash(fmt::format("{}|{}", user, day)) % 2);
    std::vector<const Banner*> chosen;
    for (size_t i = 0; i < count; ++i) {
        chosen.push_back(ranked[i].second);
    }
    return chosen;
}

/// Whole days of the services' clock since the year 1.
int64_t DayOf(engine::DateTime time) {
    constexpr int64_t TicksPerDay = 24LL * 60 * 60 * 10'000'000;
    return time.Ticks() / TicksPerDay;
}

/// Checks a banner item as the game reads it.
void CheckItem(const engine::JsonReader& item) {
    item.AllowOnly({"ID", "Amount", "Discount", "ExpirationDateString"});
    if (item["ID"].String().empty()) {
        item["ID"].Fail("expected the id of an item of the store or the inventory");
    }
    if (const auto amount = item.Find("Amount"); amount && amount->Int() < 1) {
        amount->Fail("expected an amount of at least 1");
    }
    if (const auto discount = item.Find("Discount");
        discount && !(discount->Double() >= 0 && discount->Double() <= 1)) {
        discount->Fail("expected a discount from 0 to 1");
    }
    if (const auto expiration = item.Find("ExpirationDateString"); expiration && !ParseInstant(expiration->String())) {
        expiration->Fail("expected a date");
    }
}

/// Checks one banner of the file, and makes its picture's address absolute.
/// A picture of the game's textures by its name there; none for a name that is not a plain path to a picture.
std::optional<std::string> ReadPicture(const std::filesystem::path& folder, const std::string& name) {
    static const engine::Regex form(R"(^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*\.(png|jpg)$)");
    if (!form.IsMatch(name)) {
        return std::nullopt;
    }
    return ReadFileInside(folder, name);
}

Banner ReadBanner(const engine::JsonReader& banner, const std::filesystem::path& pictures, const std::string& host) {
    banner.AllowOnly({"id", "AcceptLabel", "DeclineLabel", "ShowDeclineButton", "ShowDeclineConfirmation", "Title",
                      "Content", "ImgURL", "Action", "MaxShowAttempts", "ShowAttemptsInterval", "Width", "Height",
                      "BuyInSoftCurrency", "Item", "ExtraItems", "Screen", "SubScreen", "daily"});
    static const engine::Regex idForm(R"(^[A-Za-z0-9_.-]{1,64}$)");
    if (!idForm.IsMatch(banner["id"].String())) {
        banner["id"].Fail("expected 1 to 64 letters, digits, '_', '.' or '-'");
    }
    for (const char* text : {"AcceptLabel", "DeclineLabel", "Title", "Content", "Screen", "SubScreen"}) {
        if (const auto member = banner.Find(text)) {
            member->String();
        }
    }
    for (const char* flag : {"ShowDeclineButton", "ShowDeclineConfirmation", "BuyInSoftCurrency"}) {
        if (const auto member = banner.Find(flag)) {
            member->Bool();
        }
    }
    if (const auto action = banner.Find("Action"); action && (action->Int() < 0 || action->Int() > LastAction)) {
        action->Fail("expected an action from 0 to 4");
    }
    for (const char* count : {"MaxShowAttempts", "Width", "Height"}) {
        if (const auto member = banner.Find(count); member && member->Int() < 1) {
            member->Fail("expected at least 1");
        }
    }
    if (const auto interval = banner.Find("ShowAttemptsInterval"); interval && interval->Double() < 0) {
        interval->Fail("expected seconds, at least 0");
    }
    if (const auto item = banner.Find("Item")) {
        CheckItem(*item);
    }
    if (const auto extras = banner.Find("ExtraItems")) {
        for (const engine::JsonReader& extra : extras->Elements()) {
            CheckItem(extra);
        }
    }
    engine::Json read = banner.Value();
    bool daily = false;
    if (const auto member = banner.Find("daily")) {
        daily = member->Bool();
        std::erase_if(read.AsObject(), [](const engine::Json::Member& m) { return m.first == "daily"; });
    }
    if (const auto picture = banner.Find("ImgURL"); picture && !picture->String().empty()) {
        const std::string& address = picture->String();
        if (!address.starts_with("http://") && !address.starts_with("https://")) {
            if (!ReadPicture(pictures, address)) {
                picture->Fail(fmt::format("expected a picture of the game's textures, such as packs/Gems2.png"));
            }
            read.Set("ImgURL", host + "/offers/pictures/" + address);
        }
    }
    return Banner{.served = std::move(read), .daily = daily};
}

std::string ContentTypeOf(const std::string& file) {
    return file.ends_with(".png") ? "image/png" : "image/jpeg";
}

void Open(Routes& routes, Context& context) {
    const engine::JsonReader file = context.content.Read(BannersFile);
    file.AllowOnly({"bundleId", "banners"});
    std::string bundleId = file["bundleId"].String();
    std::vector<Banner> banners;
    std::set<std::string> ids;
    for (const engine::JsonReader& banner : file["banners"].Elements()) {
        banners.push_back(ReadBanner(banner, context.pictures, context.host));
        if (!ids.insert(banner["id"].String()).second) {
            banner["id"].Fail("this id is taken by an earlier banner");
        }
    }

    Store& store = context.store;
    store.Run(
        "CREATE TABLE IF NOT EXISTS offer_results (user TEXT NOT NULL, banner TEXT NOT NULL, outcome TEXT NOT NULL,"
        " at TEXT NOT NULL, PRIMARY KEY (user, banner))");
    store.Run("CREATE TABLE IF NOT EXISTS offer_players (user TEXT PRIMARY KEY, first_seen TEXT NOT NULL)");
    // Data folders from before claims carried ids lack the column.
    if (store.Run("SELECT 1 FROM pragma_table_info('offer_results') WHERE name = 'claim'").empty()) {
        store.Run("ALTER TABLE offer_results ADD COLUMN claim TEXT NOT NULL DEFAULT ''");
    }

    routes.Address("offersUrl", "/offers");
    routes.Get(
        "offers.list", "/offers",
        [&store, &clock = context.clock, everyBanner = context.everyBanner, banners, bundleId](const Request& request) {
            const std::string& user = request.Field("userid");
            if (user.empty()) {
                return Reply::Error(400, "userid: required");
            }
            engine::Json list = engine::Json::Array{};
            if (request.Field("bundleid") != bundleId) {
                return Reply::Json(list);
            }
            std::set<std::string> finished;
            for (const Store::Row& row : store.Run("SELECT banner FROM offer_results WHERE user = ?", {user})) {
                finished.insert(row[0]);
            }
            if (everyBanner) {
                for (const Banner& banner : banners) {
                    if (!finished.contains(banner.served["id"].AsString())) {
                        list.Add(banner.served);
                    }
                }
                return Reply::Json(list);
            }
            const engine::DateTime now = clock.Now();
            store.Run("INSERT OR IGNORE INTO offer_players (user, first_seen) VALUES (?, ?)",
                      {user, services::ToText(now)});
            const std::optional<engine::DateTime> firstSeen =
                ParseInstant(store.Run("SELECT first_seen FROM offer_players WHERE user = ?", {user}).at(0).at(0));
            const int64_t day = DayOf(now);
            if (!firstSeen || day <= DayOf(*firstSeen)) {
                return Reply::Json(list);
            }
            for (const Banner* banner : ChooseForDay(banners, user, day)) {
                if (!finished.contains(banner->served["id"].AsString())) {
                    engine::Json served = banner->served;
                    const engine::Json* interval = served.Find("ShowAttemptsInterval");
                    served.Set("ShowAttemptsInterval",
                               std::max(interval ? interval->AsNumber() : 0.0, DeclinedForSeconds));
                    list.Add(std::move(served));
                }
            }
            return Reply::Json(list);
        });

    const auto finish = [&store, &clock = context.clock, ids](const Request& request, const std::string& outcome) {
        const std::string& user = request.Field("userid");
        const std::string& banner = request.captures.at(0);
        if (user.empty()) {
            return Reply::Error(400, "userid: required");
        }
        if (!ids.contains(banner)) {
            return Reply::Error(404, "no such banner");
        }
        static const engine::Regex claimIdForm(R"(^[A-Za-z0-9-]{0,64}$)");
        const std::string& claimId = request.Field("claimid");
        if (!claimIdForm.IsMatch(claimId)) {
            return Reply::Error(400, "claimid: up to 64 letters, digits or '-'");
        }
        Reply reply;
        store.Transaction([&] {
            const auto known =
                store.Run("SELECT outcome, claim FROM offer_results WHERE user = ? AND banner = ?", {user, banner});
            if (!known.empty()) {
                engine::Json answer = engine::Json::Object{{"error", "already " + known[0][0]}};
                if (!known[0][1].empty()) {
                    answer.Set("claimid", known[0][1]);
                }
                reply = Reply::Json(answer, Conflict);
                return;
            }
            store.Run("INSERT INTO offer_results (user, banner, outcome, at, claim) VALUES (?, ?, ?, ?, ?)",
                      {user, banner, outcome, services::ToText(clock.Now()), claimId});
            reply = Reply::Json(engine::Json::Object{});
        });
        return reply;
    };
    routes.Post("offers.claim", "/offers/([^/]+)/claim",
                [finish](const Request& request) { return finish(request, "claimed"); });
    routes.Post("offers.ignore", "/offers/([^/]+)/ignore",
                [finish](const Request& request) { return finish(request, "ignored"); });

    routes.Get("offers.picture", "/offers/pictures/(.+)", [pictures = context.pictures](const Request& request) {
        const std::string& name = request.captures.at(0);
        if (std::optional<std::string> bytes = ReadPicture(pictures, name)) {
            return Reply::File(std::move(*bytes), ContentTypeOf(name));
        }
        return Reply::Error(404, "no such picture");
    });
}

const Registration registration("offers", Open);

}  // namespace
}  // namespace services
