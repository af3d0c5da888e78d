/*
 * Runs the local services and checks what they answer over HTTP: configuration sections, banners,
 * bundles and pictures, and the control routes that move the clock or make a route fail. Most
 * tests write content into a stand, start its server and compare answers; starting the same stand
 * again shows what outlives a restart. Requests that an HTTP client would not send as they are go
 * through a bare socket. The last test runs the services as a child process instead, from its
 * first answer until it is gone.
 */
#include <set>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/temporary_folder.h"
#include "services/child.h"
#include "services/clock.h"
#include "services/failures.h"
#include "services/server.h"
#include "stand.h"

namespace {

using engine::Json;
using support::Stand;

/// Sends `request` as it stands on a connection of its own, and answers all that comes back before the server closes
/// it, or before ten seconds have passed.
std::string Exchange(int port, const std::string& request) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval patience{.tv_sec = 10, .tv_usec = 0};
    // Without a limit, a server that kept the connection open would hang the test. The limit holds
    // for each recv by itself; when it runs out, recv answers -1 and the loop below ends with what
    // has come so far.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string answer;
    // If the connection or the sending fails, the answer stays empty and the caller's checks on
    // its text fail. MSG_NOSIGNAL turns a write to a closed connection into an error, where
    // SIGPIPE would end the whole test program.
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        // recv gives 0 once the server has closed its side and a negative number on a timeout or
        // an error; both end the loop.
        for (ssize_t got; (got = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, static_cast<size_t>(got));
        }
    }
    close(connection);
    return answer;
}

TEST(Services, ServeTheConfigurationOneSectionToAFileInTheOrderOfTheNames) {
    Stand stand;
    stand.Start();
    const httplib::Result answer = stand.Get("/config?region=CN&language=zh");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"News":{"Text":"hello"},"RemoteOffer":{"Enabled":true}})");
}

TEST(Services, ServeTheSectionsOfTheLanguageAskedForInPlaceOfTheirOwn) {
    Stand stand;
    // Only News has an English form, so RemoteOffer must still come from the section of its own.
    stand.Write("config/en/News.json", R"({"Text": "in English"})");
    stand.Start();
    EXPECT_EQ(stand.Get("/config?region=US&language=en")->body,
              R"({"News":{"Text":"in English"},"RemoteOffer":{"Enabled":true}})");
    // A language without sections of its own and no language at all both get the plain ones.
    for (const char* other : {"/config?region=CN&language=zh", "/config"}) {
        EXPECT_EQ(stand.Get(other)->body, R"({"News":{"Text":"hello"},"RemoteOffer":{"Enabled":true}})") << other;
    }
}

TEST(Services, PointTheGamesSettingsAtThemselves) {
    Stand stand;
    services::Server& server = stand.Start();
    const Json settings = server.GameSettings();
    EXPECT_EQ(settings["configurationUrl"].AsString(), server.Url());
    // The server's address ends in a slash, so paths are joined to it without one.
    EXPECT_EQ(settings["offersUrl"].AsString(), server.Url() + "offers");
}

TEST(Services, ListEachPlayersBannersUntilTheyClaimOrIgnoreThemAndKeepThatAcrossRestarts) {
    Stand stand;
    stand.Start();
    const Json listed = Json::Parse(stand.Get("/offers?userid=u1&bundleid=com.test")->body);
    ASSERT_EQ(listed.AsArray().size(), 2);
    // The banner's picture is served as a full address on this server, not as a bare file name.
    EXPECT_EQ(listed.AsArray()[1]["ImgURL"].AsString(), stand.server->Url() + "offers/pictures/picture.png");

    EXPECT_EQ(stand.Finish("first", "claim")->status, 200);
    // The first outcome stands: neither the same one again nor the other one can follow it.
    EXPECT_EQ(stand.Finish("first", "claim")->status, 409);
    EXPECT_EQ(stand.Finish("first", "ignore")->status, 409);
    EXPECT_EQ(stand.Finish("second", "ignore")->status, 200);
    // An ignored banner is as final as a claimed one, and the refusal has a body to say so.
    for (const char* outcome : {"claim", "ignore"}) {
        const httplib::Result again = stand.Finish("second", outcome);
        EXPECT_EQ(again->status, 409);
        EXPECT_FALSE(again->body.empty());
    }
    EXPECT_EQ(stand.ListedIds("u1"), std::vector<std::string>{});
    // Outcomes belong to one player, so u2 still sees both banners.
    EXPECT_EQ(stand.ListedIds("u2"), (std::vector<std::string>{"first", "second"}));

    stand.Start();
    EXPECT_EQ(stand.ListedIds("u1"), std::vector<std::string>{});
    EXPECT_EQ(stand.Finish("first", "claim")->status, 409);
}

TEST(Services, OfferEachPlayerNothingOnHisFirstDayThenADaysOneOrTwoDailyBanners) {
    Stand stand(R"({"bundleId": "com.test", "banners": [
        {"id": "d1", "daily": true}, {"id": "d2", "daily": true, "ShowAttemptsInterval": 172800},
        {"id": "d3", "daily": true}, {"id": "d4", "daily": true}, {"id": "d5", "daily": true},
        {"id": "for-tests", "daily": false}, {"id": "also-for-tests"}
    ]})");
    // Turns to the daily choice, in which a player gets a few of the banners marked as daily in
    // place of the whole list.
    stand.everyBanner = false;
    // An hour before midnight, so that 59 minutes later is still the same day.
    stand.now = *services::ParseInstant("2026-01-05T23:00:00Z");
    services::Server& first = stand.Start();
    // Goes through the stand rather than through one server, so it works on after a restart.
    const auto list = [&](const std::string& user) {
        return Json::Parse(stand.Get("/offers?userid=" + user + "&bundleid=com.test")->body).AsArray();
    };
    std::vector<std::string> users;
    for (int i = 0; i < 12; ++i) {
        users.push_back(fmt::format("player-{}", i));
        // The first request is what begins a player's first day, so all twelve have to ask here
        // before the clock moves.
        EXPECT_TRUE(list(users.back()).empty());
    }
    first.Clock().Advance(engine::TimeSpan::FromMinutes(59));
    stand.Start();
    EXPECT_TRUE(list("player-0").empty()) << "still his first day, across a restart";

    // A day later each player has one or two of the daily banners, which stay away a day once declined.
    std::set<size_t> counts;
    std::set<std::vector<std::string>> picks;
    for (int day = 1; day <= 3; ++day) {
        // Taken from the stand each time, as `first` is the server from before the restart.
        stand.server->Clock().Advance(engine::TimeSpan::FromDays(1));
        for (const std::string& user : users) {
            const Json::Array served = list(user);
            std::vector<std::string> ids;
            for (const Json& banner : served) {
                ids.push_back(banner["id"].AsString());
                // Banners with daily set to false, and those that do not mention it, are never
                // chosen.
                EXPECT_FALSE(ids.back().ends_with("for-tests"));
                // The mark serves only the choice and is not sent on to the game.
                EXPECT_EQ(banner.Find("daily"), nullptr);
                // A banner without an interval gets a day, 86400 seconds; d2 keeps the two days it
                // was given.
                EXPECT_EQ(banner["ShowAttemptsInterval"].AsNumber(), ids.back() == "d2" ? 172800 : 86400);
            }
            EXPECT_EQ(list(user), served) << "the same all day";
            counts.insert(ids.size());
            picks.insert(ids);
        }
    }
    // Equal sets say two things: both sizes did occur, and no player had an empty list or more
    // than two banners.
    EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
    EXPECT_GT(picks.size(), 4) << "each player and day has his own pick";

    // What he claims is gone, and nothing takes its place that day.
    const Json::Array before = list("player-1");
    EXPECT_EQ(stand.Finish(before[0]["id"].AsString(), "claim", "player-1")->status, 200);
    EXPECT_EQ(list("player-1").size(), before.size() - 1);
    // The first day is counted for each player from his own first request, so a newcomer gets
    // nothing even days after the others began.
    EXPECT_EQ(list("someone-new").size(), 0);
}

TEST(Services, AnswerBadInputWithAnErrorAndKeepTheirStore) {
    Stand stand;
    stand.Start();
    // Gives the store a record that the bad requests below could spoil; the end of the test looks
    // for it again.
    ASSERT_EQ(stand.Finish("first", "claim")->status, 200);
    // What an error says, where it says more than the route's own word.
    const struct {
        // Targets and bodies are written as they go over the wire, so %2F is a slash and %27 would
        // be a quote once decoded.
        std::string method, target, body;
        int status;
        std::string error = {};
    } cases[] = {
        {"GET", "/offers?bundleid=com.test", "", 400},
        {"GET", "/offers?userid=u1&bundleid=another", "", 200},
        {"POST", "/offers/first/claim", "", 400},
        {"POST", "/offers/unknown/claim", "userid=u1", 404},
        {"POST", "/offers/..%2F..%2Fconfig/claim", "userid=u1", 404},
        {"POST", "/offers/first'%3B%20DROP%20TABLE%20offer_results%3B--/claim", "userid=u1", 404},
        {"POST", "/offers/first/claim", "userid=u1'%20OR%20'1'%3D'1", 200},
        {"POST", "/offers/first/claim", "userid=u2&claimid=..%2Fx", 400},
        {"GET", "/offers/pictures/../../etc/passwd", "", 404},
        {"GET", "/offers/pictures/%2E%2E/secret.png", "", 404},
        {"GET", "/offers/pictures/missing.png", "", 404},
        {"POST", "/control/clock", "now=yesterday", 400},
        {"POST", "/control/fail", "route=offers.list&mode=teapot", 400},
        {"POST", "/control/fail", "route=offers.lists&mode=500", 400, "No route is named \"offers.lists\""},
        {"POST", "/offers/first/claim", "userid=" + std::string(2 << 20, 'x'), 413, "request body too large"},
        {"GET", "/offers?userid=" + std::string(20000, 'x'), "", 414, "address too long"},
        {"GET", "/nowhere", "", 404, "no such route"},
    };
    // The cases share one server and one store. The quoted user id answered with 200 is simply
    // another player with an odd name, whose own claim succeeds although u1 has claimed that
    // banner already.
    for (const auto& [method, target, body, status, error] : cases) {
        // Cut short because one of the targets is over 20,000 characters long.
        SCOPED_TRACE(method + " " + target.substr(0, 80));
        httplib::Result answer = method == "GET"
                                     ? stand.client->Get(target)
                                     : stand.client->Post(target, body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
        EXPECT_FALSE(answer->body.empty());
        // Errors are JSON objects with the reason as a string under "error". The other answers
        // need only have a body.
        if (status >= 400) {
            const Json said = Json::Parse(answer->body);
            ASSERT_TRUE(said["error"].IsString());
            EXPECT_THAT(said["error"].AsString(), testing::HasSubstr(error));
        }
    }
    // Nothing above has touched u1's record: the first banner is still claimed and the second is
    // still on offer.
    EXPECT_EQ(stand.ListedIds("u1"), std::vector<std::string>{"second"});
    EXPECT_EQ(stand.Finish("first", "claim")->status, 409);
}

TEST(Services, ServeOnlyTheRegularFilesThatLieInTheirFoldersOnceTheirLinksAreFollowed) {
    Stand stand;
    stand.Start();
    engine::WriteFileAtomically(stand.bundles.Path() / "CityA", "a bundle");
    // A folder that the services are not told of, so a link into it leaves what they may serve.
    engine::TemporaryFolder outside;
    engine::WriteFileAtomically(outside.Path() / "secret.png", "not the game's");
    // A folder lies in the right place but is no regular file, so asking for it has to fail as
    // well.
    std::filesystem::create_directories(stand.bundles.Path() / "Folder");
    // One link in each folder ends at a file of that same folder and may be served. The others end
    // outside it, or at nothing in the case of Nowhere, and must look like missing files.
    const struct {
        std::filesystem::path folder;
        std::string name;
        // Where the link points, which is what decides the answer, not where the link itself lies.
        std::filesystem::path to;
    } links[] = {
        {stand.bundles.Path(), "Same", stand.bundles.Path() / "CityA"},
        {stand.bundles.Path(), "System", "/etc/passwd"},
        {stand.bundles.Path(), "Store", stand.data.Path() / "services.sqlite"},
        {stand.bundles.Path(), "Environment", "/proc/self/environ"},
        {stand.bundles.Path(), "Outside", outside.Path() / "secret.png"},
        {stand.bundles.Path(), "Nowhere", stand.bundles.Path() / "Missing"},
        {stand.pictures.Path(), "same.png", stand.pictures.Path() / "picture.png"},
        {stand.pictures.Path(), "system.png", "/etc/passwd"},
        {stand.pictures.Path(), "outside.png", outside.Path() / "secret.png"},
    };
    for (const auto& link : links) {
        std::filesystem::create_symlink(link.to, link.folder / link.name);
    }
    const struct {
        std::string target;
        int status;
    } cases[] = {
        {"/bundles/CityA", 200},
        {"/bundles/Same", 200},
        {"/bundles/System", 404},
        {"/bundles/Store", 404},
        {"/bundles/Environment", 404},
        {"/bundles/Outside", 404},
        {"/bundles/Nowhere", 404},
        {"/bundles/Folder", 404},
        {"/bundles/..%2Fservices.sqlite", 404},
        {"/offers/pictures/picture.png", 200},
        {"/offers/pictures/same.png", 200},
        {"/offers/pictures/system.png", 404},
        {"/offers/pictures/outside.png", 404},
    };
    for (const auto& [target, status] : cases) {
        SCOPED_TRACE(target);
        const httplib::Result answer = stand.Get(target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
        // The texts are those of the real files, so a followed link has to give its target's
        // content.
        if (status == 200) {
            EXPECT_THAT(answer->body, testing::AnyOf("a bundle", "not really a picture"));
        }
    }
}

TEST(Services, FailEachRouteAsAskedUntilCleared) {
    Stand stand;
    services::Server& server = stand.Start();
    // Longer than the stall of 0.3 seconds below, yet short enough that a route that never answers
    // fails the test soon.
    stand.client->set_read_timeout(5);
    const std::string list = "/offers?userid=u1&bundleid=com.test";

    // A new failure on a route takes the place of the one before, so nothing is cleared between
    // these steps.
    server.Fail("offers.list", "500");
    EXPECT_EQ(stand.Get(list)->status, 500);
    server.Fail("offers.list", "empty");
    EXPECT_EQ(stand.Get(list)->status, 200);
    EXPECT_EQ(stand.Get(list)->body, "");
    server.Fail("offers.list", R"(body:{"List": 1})");
    EXPECT_EQ(stand.Get(list)->body, R"({"List": 1})");
    server.Fail("offers.list", "close");
    // The connection ends without an answer, so there is no response to look into and the result
    // itself is false.
    EXPECT_FALSE(stand.Get(list));
    server.Fail("offers.list", "stall:0.3");
    const auto began = std::chrono::steady_clock::now();
    // A stall only delays: the usual answer follows after the wait.
    EXPECT_EQ(stand.Get(list)->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(300));

    // One route's failure leaves the others alone, and clearing it brings the route back.
    server.Fail("offers.claim", "409");
    // The 409 is made up and the claim is not recorded; otherwise the ignore on the same banner
    // could not succeed next.
    EXPECT_EQ(stand.Finish("first", "claim")->status, 409);
    EXPECT_EQ(stand.Finish("first", "ignore")->status, 200);
    // An empty mode clears the failure. The banner ignored meanwhile stays away, so only the
    // second is listed.
    server.Fail("offers.list", "");
    EXPECT_EQ(stand.ListedIds(), std::vector<std::string>{"second"});

    // A failure asked by route works the same.
    ASSERT_EQ(stand.client->Post("/control/fail", "route=config&mode=503", "application/x-www-form-urlencoded")->status,
              200);
    EXPECT_EQ(stand.Get("/config")->status, 503);
    // 99 and 600 lie just outside the HTTP statuses from 100 to 599. The others are a negative
    // stall, one past the longest allowed, a body without its colon and text, and a word that only
    // begins like "close".
    for (const char* bad : {"", "99", "600", "stall:-1", "stall:601", "body", "closed"}) {
        EXPECT_THROW(services::Failure::Parse(bad), engine::Error) << bad;
    }
}

TEST(Services, LogEveryRequestWithItsRouteAndStatus) {
    Stand stand;
    services::Server& server = stand.Start();
    stand.Get("/config");
    stand.Get("/missing");
    server.Fail("config", "close");
    stand.Get("/config");
    const std::vector<services::LoggedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].route, "config");
    EXPECT_EQ(requests[0].status, 200);
    // A request that matches no route is logged all the same, with no route name.
    EXPECT_EQ(requests[1].route, "");
    EXPECT_EQ(requests[1].status, 404);
    // The connection was closed before any status was sent, which the log keeps as 0.
    EXPECT_EQ(requests[2].status, 0);
    // The file in the data folder has the path as it was asked for, and says in words that no
    // route took it.
    EXPECT_NE(engine::ReadFile(stand.data.Path() / "requests.log").find("GET /missing (no route) -> 404"),
              std::string::npos);
}

TEST(Services, MoveTheirClockOnlyWhenTold) {
    Stand stand;
    services::Server& server = stand.Start();
    const engine::DateTime start = server.Clock().Now();
    auto answer = stand.client->Post("/control/clock", "now=2026-01-05T09:00:00Z", "application/x-www-form-urlencoded");
    // Equal to the last of seven decimals, which a clock running on by itself would not be.
    EXPECT_EQ(Json::Parse(answer->body)["now"].AsString(), "2026-01-05T09:00:00.0000000Z");
    // Counted from where the clock stands, not from the real time: 09:00 and 3600 seconds make
    // 10:00.
    answer = stand.client->Post("/control/clock", "advance=3600", "application/x-www-form-urlencoded");
    EXPECT_EQ(Json::Parse(answer->body)["now"].AsString(), "2026-01-05T10:00:00.0000000Z");
    EXPECT_NE(server.Clock().Now(), start);
    // An offset is taken into account: 17:00 at +08:00 is the same instant as 09:00 UTC.
    EXPECT_EQ(services::ParseInstant("2026-01-05T17:00:00+08:00"), services::ParseInstant("2026-01-05T09:00:00Z"));

    // A form that would not move it is refused, and leaves it where it was, even where one field is good.
    const std::pair<const char*, const char*> refused[] = {
        {"", "expected now=TIME or advance=SECONDS"},
        {"colour=red", "colour: unknown field"},
        {"advance=60&colour=red", "colour: unknown field"},
        {"now=", "now: expected a date"},
        {"advance=", "advance: expected seconds"},
        {"advance=60&now=yesterday", "now: expected a date"},
        {"now=2027-01-01T00:00:00Z&advance=soon", "advance: expected seconds"},
        // Past the last or the first date it holds, which it would otherwise stop at.
        {"advance=1e300", "advance: the clock cannot hold"},
        {"advance=-1e300", "advance: the clock cannot hold"},
        {"advance=inf", "advance: expected seconds"},
        {"now=9999-12-31T00:00:00Z&advance=86400", "advance: the clock cannot hold"},
        {"now=2027-01-01T00:00:00Z&now=2028-01-01T00:00:00Z", "now: given twice"},
        {"advance=60&advance=60", "advance: given twice"},
    };
    // The clock now stands at 10:00, and each refused form has to leave it there.
    const engine::DateTime moved = server.Clock().Now();
    // A form is taken whole or not at all. With now=9999-12-31 and advance=86400 the date alone
    // would be good, but a day later is past the last date, so neither field may take effect.
    for (const auto& [form, error] : refused) {
        answer = stand.client->Post("/control/clock", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer) << form;
        EXPECT_EQ(answer->status, 400) << form;
        EXPECT_THAT(Json::Parse(answer->body)["error"].AsString(), testing::HasSubstr(error)) << form;
    }
    EXPECT_EQ(server.Clock().Now(), moved);
    answer = stand.client->Post("/control/clock", "advance=60", "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The clock still moves after the refusals, and from the same place: 10:00 becomes 10:01.
    EXPECT_EQ(server.Clock().Now(), moved + engine::TimeSpan::FromSeconds(60));
}

TEST(Services, AnswerARequestWithNeitherLengthNorChunksAtOnce) {
    Stand stand;
    services::Server& server = stand.Start();
    // Sent by hand, as an HTTP client library would add a Content-Length of its own.
    for (const char* method : {"POST", "PUT", "PATCH"}) {
        const auto began = std::chrono::steady_clock::now();
        const std::string answer =
            Exchange(server.Port(), fmt::format("{} /control/clock HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", method));
        // Exchange returns when the server closes the connection, so this limit covers both
        // answering and closing. A server that waited for a body would run far past it.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1)) << method;
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 411 ")) << method << ": " << answer;
        EXPECT_THAT(answer, testing::HasSubstr("expected a Content-Length")) << method;
    }
    // With a length of nothing, the request reaches its route.
    const std::string empty =
        Exchange(server.Port(), "POST /control/clock HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_TRUE(empty.starts_with("HTTP/1.1 400 ")) << empty;
    EXPECT_THAT(empty, testing::HasSubstr("expected now=TIME or advance=SECONDS"));
    // Requests turned away before they reach a route are logged too, the first of them at the head
    // of the list.
    EXPECT_EQ(server.Requests().at(0).status, 411);
}

TEST(Services, AnswerALengthThatIsNoLengthAtOnce) {
    Stand stand;
    services::Server& server = stand.Start();
    // A negative length, one past what 64 bits hold (10^20 against about 1.8 * 10^19), one with
    // letters after its digits, and one given twice, which is refused even though both say the
    // same.
    const std::pair<const char*, const char*> lengths[] = {
        {"Content-Length: -5\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 100000000000000000000\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 12abc\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 3\r\nContent-Length: 3\r\n", "HTTP/1.1 400 "},
    };
    for (const auto& [header, status] : lengths) {
        const auto began = std::chrono::steady_clock::now();
        const std::string answer =
            Exchange(server.Port(), fmt::format("POST /control/clock HTTP/1.1\r\nHost: 127.0.0.1\r\n{}\r\n", header));
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1)) << header;
        EXPECT_TRUE(answer.starts_with(status)) << header << ": " << answer;
    }
    // The same route takes a proper length: "advance=60" is exactly 10 bytes.
    const std::string good = Exchange(server.Port(),
                                      "POST /control/clock HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                      "application/x-www-form-urlencoded\r\nContent-Length: 10\r\n\r\nadvance=60");
    EXPECT_TRUE(good.starts_with("HTTP/1.1 200 ")) << good;
}

TEST(Services, RefuseContentThatTheGameWouldMisread) {
    const struct {
        // The problem is a piece of text that the error must contain, so that whoever wrote the
        // content is led to the faulty member.
        std::string banners, problem;
    } cases[] = {
        {R"({"bundleId": "b", "banners": [{"id": "a", "Action": 5}]})", "banners[0].Action"},
        {R"({"bundleId": "b", "banners": [{"id": "a", "Item": {"ID": "x", "Amount": 0}}]})", "Item.Amount"},
        {R"({"bundleId": "b", "banners": [{"id": "a", "Item": {"ID": "x", "Discount": 1.5}}]})", "Item.Discount"},
        {R"({"bundleId": "b", "banners": [{"id": "a/b"}]})", "banners[0].id"},
        {R"({"bundleId": "b", "banners": [{"id": "a"}, {"id": "a"}]})", "banners[1].id"},
        {R"({"bundleId": "b", "banners": [{"id": "a", "Titel": "typo"}]})", "Titel"},
        {R"({"bundleId": "b", "banners": [{"id": "a", "ImgURL": "missing.png"}]})", "ImgURL"},
        {R"({"bundleId": "b", "banners": [{"id": "a", "Item": {"ID": "x", "ExpirationDateString": "soon"}}]})",
         "ExpirationDateString"},
        {R"({"bundleId": "b", "banners": [)", "banners.json"},
    };
    for (const auto& [banners, problem] : cases) {
        // Content is checked when the server starts, so each case needs a stand of its own.
        Stand stand(banners);
        // Caught by hand because EXPECT_THROW would not let the message be read.
        try {
            stand.Start();
            // Reached only if Start did not throw. It marks the test as failed and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted " << banners;
        } catch (const engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
        }
    }
    Stand section;
    // Valid JSON, but a section has to be an object, so a list stops the start.
    section.Write("config/Broken.json", "[1, 2]");
    EXPECT_THROW(section.Start(), engine::Error);
}

TEST(Services, RunAsAChildProcessUntilStopped) {
    const engine::TemporaryFolder data;
    // Kept outside the block because the address is tried once more after the child is gone.
    std::string url;
    {
        // The extra arguments go to the child's command line, so the failure is in force from the
        // first request on.
        const services::Child child(data.Path(), {"--fail", "config=418"});
        url = child.Url();
        // The client takes scheme, host and port only, so the slash at the end is cut off.
        httplib::Client client(url.substr(0, url.size() - 1));
        EXPECT_EQ(client.Get("/config")->status, 418);
        child.Fail("config", "");
        EXPECT_EQ(client.Get("/config")->status, 200);
        // Here the settings are a file to be read, with the services' addresses one level down
        // under "services"; the server in the tests above hands out the JSON itself.
        const Json settings = Json::Parse(engine::ReadFile(child.GameSettings()));
        EXPECT_EQ(settings["services"]["offersUrl"].AsString(), url + "offers");
    }
    httplib::Client client(url.substr(0, url.size() - 1));
    // Leaving the block destroyed the child, which must have stopped the process, so nothing
    // answers at its address.
    EXPECT_FALSE(client.Get("/config"));
    // Arguments that the services refuse have to surface as an error from the constructor, not as
    // a child that never answers.
    EXPECT_THROW(services::Child(data.Path(), {"--now", "never"}), engine::Error);
}

}  // namespace
