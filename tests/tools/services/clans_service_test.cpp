/*
 * Checks how the clans service turns content files into squads, and how it searches, ranks and
 * refuses them. The files must be written before the stand starts, because starting is what reads
 * them, and bad content shows as an error thrown from Start. Squads name their members by the
 * names in the rivals file, so the two files have to agree. The same two texts feed most tests,
 * which makes their scores and member lists the source of the expected numbers.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "stand.h"

namespace support {
namespace {

using engine::Json;

// The scores feed the squads' totals: Kestrel's 50 and Marrow's 20 make the 70 expected of Gulls.
constexpr const char* Rivals = R"({"rivals": [
    {"name": "Kestrel", "score": 50}, {"name": "Marrow", "score": 20}, {"name": "Oskar", "score": 10}]})";

// The order matters: squads are numbered s1, s2 as they are listed, and the first member becomes
// the owner. Quiet takes neither joiners nor applications, which keeps it out of the favoured
// search.
constexpr const char* Squads = R"({"squads": [
    {"name": "Gulls", "autoJoin": true, "allowApplication": false, "country": "CN", "emblem": "Emblem3",
     "color": "Red", "description": "open", "members": ["Kestrel", "Marrow"]},
    {"name": "Quiet", "autoJoin": false, "allowApplication": false, "country": "SE", "emblem": "None",
     "color": "Blue", "description": "closed", "members": ["Oskar"]}]})";

/// The ids and member counts of a search's rows, with the favoured ones only or not.
std::vector<std::pair<std::string, int64_t>> Search(ServiceStand& stand, bool favoured) {
    // The flag travels as the capitalised words True and False. The limit of 10 is well above the
    // three squads a test has at most, so no row is cut off.
    const auto [status, rows] = stand.Get(std::string("clan-search?player_id=p&from=0&limit=10&fallback=False&tre=") +
                                          (favoured ? "True" : "False"));
    EXPECT_EQ(status, 200);
    std::vector<std::pair<std::string, int64_t>> found;
    // Rows keep the order of the answer, so comparing the result checks the sorting as well as the
    // contents.
    for (const Json& row : rows.AsArray()) {
        found.emplace_back(row["clan_id"].AsString(), row["membership_count"].AsInteger());
    }
    return found;
}

TEST(ClansService, SeedsTheContentsSquadsOnceWithTheRivalsAsMembersAndNumbersFoundedOnesApart) {
    ServiceStand stand("pvp", engine::DateTime(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc));
    stand.Write("pvp/rivals.json", Rivals);
    stand.Write("clans/squads.json", Squads);
    stand.Start();
    using Rows = std::vector<std::pair<std::string, int64_t>>;
    // The favoured search leaves out Quiet, the squad that can be neither joined nor applied to;
    // the plain search below finds both.
    EXPECT_EQ(Search(stand, true), (Rows{{"s1", 2}}));
    EXPECT_EQ(Search(stand, false), (Rows{{"s1", 2}, {"s2", 1}}));
    const auto [status, gulls] = stand.Get("clans/s1");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(gulls["owner"]["name"].AsString(), "Kestrel");
    EXPECT_EQ(gulls["players"].AsArray().at(0)["role"].AsString(), "Official");
    EXPECT_EQ(gulls["pvp_score"].AsInteger(), 70);

    // The founder is named by user id in the founding call, so she is registered first.
    ASSERT_EQ(stand.Post("players", R"({"player": {"user_id": "ann", "name": "Ann", "country_code": "CN"}})").first,
              201);
    const auto [created, founded] = stand.Post("clans", R"({"name": "Owls", "ownerUserID": "ann", "autoJoin": false,
        "allowApplication": true, "metadata": {"emblem": "Emblem1", "color": "Red", "country": "CN",
        "description": ""}})");
    ASSERT_EQ(created, 201);
    // Founded squads count from c1 on their own, so their ids cannot collide with the seeded s1
    // and s2.
    EXPECT_EQ(founded["clan_id"].AsString(), "c1");

    // Started again on its store, it finds its squads there, and leaves them as they are.
    stand.Start();
    // The seeded squads appear once and not twice, and Owls, which is in no file, is still there
    // with its one member.
    EXPECT_EQ(Search(stand, false), (Rows{{"s1", 2}, {"s2", 1}, {"c1", 1}}));
}

TEST(ClansService, RankSquadsUnderThePrizeTiersOfTheirRanking) {
    ServiceStand stand("pvp", engine::DateTime(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc));
    stand.Write("pvp/rivals.json", Rivals);
    stand.Write("clans/squads.json", Squads);
    // The first tier spans places 1 and 2, and the second has no last place. With two squads both
    // fall into the first tier, whose index is 0, hence {0, 0}.
    stand.Write("clans/arena_tiers.json", R"({"tiers": [{"first": 1, "last": 2}, {"first": 3}]})");
    stand.Start();
    for (const auto& [type, rewards] : {std::pair{"clan-arena", std::vector<int64_t>{0, 0}},
                                        // Without its file, each place is a tier of its own.
                                        std::pair{"clan-tournament", std::vector<int64_t>{0, 1}}}) {
        // The ranking is asked for through s2, yet its top lists both squads.
        const auto [status, ranking] = stand.Get(std::string("clans/s2/rankings/") + type + "/top/");
        ASSERT_EQ(status, 200);
        std::vector<int64_t> found;
        for (const Json& row : ranking["top"].AsArray()) {
            found.push_back(row["reward"].AsInteger());
        }
        EXPECT_EQ(found, rewards) << type;
    }
}

TEST(ClansService, RefuseSquadsWhoseMembersAreNoRivalsOrInTwoSquads) {
    // Each case spoils one thing and names the part of the message that must point at it. Member
    // positions count from 0: listing Oskar twice is reported at members[1], his second mention,
    // even within a single squad. The last case shows that a squad needs at least one member.
    const struct {
        std::string squads, problem;
    } cases[] = {
        {R"({"squads": [{"name": "A", "autoJoin": true, "allowApplication": false, "country": "CN",
             "emblem": "None", "color": "Red", "description": "", "members": ["Nobody"]}]})",
         "members[0]"},
        {R"({"squads": [{"name": "A", "autoJoin": true, "allowApplication": false, "country": "CN",
             "emblem": "None", "color": "Red", "description": "", "members": ["Oskar", "Oskar"]}]})",
         "members[1]"},
        {R"({"squads": [{"name": "A", "autoJoin": true, "allowApplication": false, "country": "CN",
             "emblem": "Emblem99", "color": "Red", "description": "", "members": ["Oskar"]}]})",
         "emblem"},
        {R"({"squads": [{"name": "A", "autoJoin": true, "allowApplication": false, "country": "CN",
             "emblem": "None", "color": "Red", "description": "", "members": []}]})",
         "members"},
    };
    for (const auto& [squads, problem] : cases) {
        // A new stand for each case, so that no squad stored by an earlier one can affect this
        // start.
        Stand stand;
        stand.Write("pvp/rivals.json", Rivals);
        stand.Write("clans/squads.json", squads);
        try {
            stand.Start();
            // Reached when Start returns normally, which means the bad content was taken. An
            // exception of another type is not caught here and fails the test through GoogleTest.
            ADD_FAILURE() << "accepted " << squads;
        } catch (const engine::Error& error) {
            // Compares a part of the text, so the wording around the field's name may change
            // freely.
            EXPECT_THAT(error.what(), testing::HasSubstr(problem));
        }
    }
}

}  // namespace
}  // namespace support
