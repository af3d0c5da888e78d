/*
 * Exercises a text table through small JSON files built in memory, covering lookup by key and
 * column, rejected rows, and the problems that Check lists.
 */
#include "widgets/text/text_table.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/json_reader.h"
#include "support/engine_test.h"

namespace widgets {
namespace {

using TextTableTest = support::EngineTest;

using testing::HasSubstr;

engine::JsonReader File(const std::string& rows, const std::string& name) {
    return engine::JsonReader::Parse(R"({"columns": ["ChineseSoft", "English"], "texts": {)" + rows + "}}", name);
}

TEST_F(TextTableTest, KeepsBarsAndLineFeeds) {
    TextTable table;
    // The raw string leaves the backslash to the JSON reader, which turns the escape into the line
    // feed expected below.
    table.Add(File(R"("Ask": ["甲|乙", "A|B\nC"])", "a.json"));
    EXPECT_EQ(*table.Find("Ask", "English"), "A|B\nC");
    EXPECT_EQ(table.Find("Ask", "French"), nullptr);
    EXPECT_THAT(table.Check(), testing::IsEmpty());
    EXPECT_THROW(table.Add(File(R"("Short": ["one"])", "b.json")), engine::Error);
}

TEST_F(TextTableTest, CheckFindsRepeatsAndColumnsThatDisagree) {
    TextTable table;
    // Each row breaks one rule. ElementsAre also pins the order: the repeat comes first, though
    // only the second file causes it, and then rows A to D.
    table.Add(File(R"("A": ["{0}", "{1}"], "B": ["x|y", "x"], "C": ["x", ""], "D": ["x", "\ud80c\udc00"])", "a.json"));
    table.Add(File(R"("A": ["x", "y"])", "b.json"));
    EXPECT_THAT(table.Check(), testing::ElementsAre("b.json: A is already in a.json", HasSubstr("placeholders"),
                                                    HasSubstr("|"), HasSubstr("empty"), HasSubstr("no font")));
}

}  // namespace
}  // namespace widgets
