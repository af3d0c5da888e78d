// The offers service: each player's banners, their claims and ignores, and their pictures. The banners are authored
// in offers/banners.json; a player's claim or ignore is kept in the store, and leaves that banner out of their list.

#include <set>

#include "engine/base/error.h"
#include "engine/base/files.h"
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
    if (!form.IsMatch(name) || !std::filesystem::is_regular_file(folder / name)) {
        return std::nullopt;
    }
    return engine::ReadFile(folder / name);
}

engine::Json ReadBanner(const engine::JsonReader& banner, const std::filesystem::path& pictures,
                        const std::string& host) {
    banner.AllowOnly({"id", "AcceptLabel", "DeclineLabel", "ShowDeclineButton", "ShowDeclineConfirmation", "Title",
                      "Content", "ImgURL", "Action", "MaxShowAttempts", "ShowAttemptsInterval", "Width", "Height",
                      "BuyInSoftCurrency", "Item", "ExtraItems", "Screen", "SubScreen"});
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
    if (const auto picture = banner.Find("ImgURL"); picture && !picture->String().empty()) {
        const std::string& address = picture->String();
        if (!address.starts_with("http://") && !address.starts_with("https://")) {
            if (!ReadPicture(pictures, address)) {
                picture->Fail(fmt::format("expected a picture of the game's textures, such as packs/Gems2.png"));
            }
            read.Set("ImgURL", host + "/offers/pictures/" + address);
        }
    }
    return read;
}

std::string ContentTypeOf(const std::string& file) {
    return file.ends_with(".png") ? "image/png" : "image/jpeg";
}

void Open(Routes& routes, Context& context) {
    const engine::JsonReader file = context.content.Read(BannersFile);
    file.AllowOnly({"bundleId", "banners"});
    std::string bundleId = file["bundleId"].String();
    std::vector<engine::Json> banners;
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

    routes.Address("offersUrl", "/offers");
    routes.Get("offers.list", "/offers", [&store, banners, bundleId](const Request& request) {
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
        for (const engine::Json& banner : banners) {
            if (!finished.contains(banner["id"].AsString())) {
                list.Add(banner);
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
        Reply reply;
        store.Transaction([&] {
            const auto known =
                store.Run("SELECT outcome FROM offer_results WHERE user = ? AND banner = ?", {user, banner});
            if (!known.empty()) {
                reply = Reply::Error(Conflict, "already " + known[0][0]);
                return;
            }
            store.Run("INSERT INTO offer_results (user, banner, outcome, at) VALUES (?, ?, ?, ?)",
                      {user, banner, outcome, services::ToText(clock.Now())});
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
