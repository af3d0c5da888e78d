/*
 * Parses, prints and checks JSON text, then reads it through JsonReader, whose errors name the
 * file and the place. Parse accepts a repeated member, while ParseAuthored refuses it and reports
 * errors under the file name it is given.
 */
#include "engine/base/json.h"

#include "engine/base/json_reader.h"
#include "support/errors.h"

namespace engine {
namespace {

TEST(Json, KeepsMemberOrderAndNumberKinds) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so whole numbers must be kept
    // apart from the others. That also keeps 1.0 from turning into 1.
    const std::string text = R"({"z":1,"a":1.0,"m":[true,null,"é\n"],"big":9007199254740993,"e":{}})";
    EXPECT_EQ(Json::Parse(text).Dump(), text);
    EXPECT_EQ(Json::Parse(Json::Parse(text).Dump(2)), Json::Parse(text));
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
}

TEST(Json, RefusesBrokenAndBottomlessText) {
    EXPECT_ERROR(Json::ParseAuthored("{\n\"a\": }", "x.json"), "x.json: parse error at line 2, column 6");
    // Without a limit on depth, a recursive parser would run out of stack on text like this.
    EXPECT_ERROR(Json::Parse(std::string(100'000, '[')), "nested more than");
    EXPECT_ERROR(Json::ParseAuthored(R"({"a": 1, "a": 2})", "x.json"), "given twice");
    // The plain parser keeps the last value given.
    EXPECT_EQ(Json::Parse(R"({"a": 1, "a": 2})").Dump(), R"({"a":2})");
    // In an object of many members too, the first of them as well as the last.
    std::string many = "{";
    for (int i = 0; i < 40; ++i) {
        // Each member ends in a comma, so the text is only complete once a last member and the
        // closing brace are added.
        many += fmt::format(R"("m{}": {}, )", i, i);
    }
    EXPECT_ERROR(Json::ParseAuthored(many + R"("m0": 0})", "x.json"), R"("m0" is given twice)");
    EXPECT_ERROR(Json::ParseAuthored(many + R"("m39": 0})", "x.json"), R"("m39" is given twice)");
    const Json merged = Json::Parse(many + R"("m16": "again", "m40": 40})");
    EXPECT_EQ(merged.AsObject().size(), 41u);
    // The repeated m16 takes the new value in its old place, so only m40 is added and the 40
    // members become 41.
    EXPECT_EQ(merged.AsObject()[16], Json::Member("m16", "again"));
    EXPECT_EQ(merged.AsObject()[40], Json::Member("m40", 40));

    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(Json::Check(nested(Json::MaxDepth)));
    EXPECT_ERROR(Json::Check(nested(Json::MaxDepth + 1)), "nested more than");
    EXPECT_ERROR(Json::Check(R"({"a": [1, 2})"), "parse error");
}

TEST(JsonReader, NamesTheFileAndThePlace) {
    const auto root = JsonReader::Parse(R"({"rows": [{"name": "Roof", "size": [1, "x"]}]})", "city.json");
    const JsonReader row = root["rows"].Elements()[0];
    // An element is named in the path by its "name" member where it has one, so the text says
    // rows[Roof] and not rows[0].
    EXPECT_ERROR(row["size"].Floats(2), "city.json: rows[Roof].size[1]: expected a number, found a text");
    EXPECT_ERROR(row["height"], "city.json: rows[Roof]: \"height\" is missing");
    EXPECT_ERROR(row.AllowOnly({"name"}), "rows[Roof].size: unknown member");
}

}  // namespace
}  // namespace engine
