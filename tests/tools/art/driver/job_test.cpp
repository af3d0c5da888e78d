/*
 * Runs a small group of its own, which turns each colour recipe into one text file, inside a
 * temporary folder. The tests write recipes, run the group by name and then look at the output
 * files, their times and the errors. Together they cover how seeds are derived, what a second run
 * rewrites or deletes, and how a failing run ends.
 */
#include "art/driver/job.h"

#include <gtest/gtest.h>

#include "art/driver/group.h"
#include "art/driver/recipe_values.h"
#include "engine/base/files.h"
#include "support/errors.h"
#include "support/temporary_folder.h"

namespace art {
namespace {

// The output holds the colour and the seed, so a change in either shows in the file. The optional
// "file" member replaces the default name, which lets a recipe ask for a path outside the folder
// or one already taken.
const Group Swatches("swatches", [](Job& job) {
    for (const Recipe& recipe : job.ReadRecipes()) {
        job.Write(StringOr(recipe.json, "file", recipe.name + ".txt"),
                  fmt::format("{} {}", ToHexRgb(ReadColor(recipe.json["color"])), job.Seed(recipe.name)));
    }
});

class JobTest : public testing::Test {
protected:
    void WriteRecipe(const std::string& name, std::string_view json) {
        folder.Write("recipes/swatches/" + name + ".json", json);
    }
    void Generate(uint32_t seed = 1) { Group::Run("swatches", {folder / "recipes", folder / "out", seed}); }
    std::string Output(const std::string& path) { return engine::ReadFile(folder / "out" / path); }

    support::TemporaryFolder folder;
};

TEST_F(JobTest, AThingsSeedFollowsTheRunsSeedAndNotItsNeighbours) {
    WriteRecipe("red", R"({"color": "#FF0000"})");
    Generate();
    const std::string first = Output("red.txt");

    // The colour is the same as red's, so the two files can differ only by their seeds. "amber"
    // also sorts before "red", so seeds dealt out in order of name would change red's.
    WriteRecipe("amber", R"({"color": "#FF0000"})");
    Generate();
    EXPECT_EQ(Output("red.txt"), first);
    EXPECT_NE(Output("amber.txt"), first);

    Generate(2);
    EXPECT_NE(Output("red.txt"), first);
}

TEST_F(JobTest, LeavesUnchangedFilesAloneAndRemovesThoseNoLongerMade) {
    WriteRecipe("red", R"({"color": "#FF0000"})");
    WriteRecipe("blue", R"({"color": "#0000FF"})");
    Generate();
    // Setting the time back an hour makes a rewrite visible even where file times are coarse or
    // the two runs are very close together.
    const auto longAgo = std::filesystem::last_write_time(folder / "out/red.txt") - std::chrono::hours(1);
    std::filesystem::last_write_time(folder / "out/red.txt", longAgo);
    // The group never made this file, so its clean-up must leave it.
    folder.Write("out/others.txt", "made by another group");

    std::filesystem::remove(folder / "recipes/swatches/blue.json");
    Generate();

    EXPECT_EQ(std::filesystem::last_write_time(folder / "out/red.txt"), longAgo);
    EXPECT_FALSE(engine::FileExists(folder / "out/blue.txt"));
    EXPECT_TRUE(engine::FileExists(folder / "out/others.txt"));
}

TEST_F(JobTest, ABadRecipeFailsTheRunAndSaysWhere) {
    // A good recipe whose output is blue.txt. The last case needs it: there red asks for the same
    // file.
    WriteRecipe("blue", R"({"color": "#0000FF"})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"color": "reddish"})", "swatches/red.json: color: expected a colour"},
        {R"({"color": )", "swatches/red.json"},
        {R"({"color": "#FF0000", "file": "../red.txt"})", "not inside the output folder"},
        {R"({"color": "#FF0000", "file": "blue.txt"})", "made twice"},
    };
    for (const auto& [json, message] : cases) {
        WriteRecipe("red", json);
        EXPECT_ERROR(Generate(), message);
        // No run in this test succeeds, so a manifest here could only have been written by a
        // failing one.
        EXPECT_FALSE(engine::FileExists(folder / "out/manifests/swatches.txt"));
    }
}

}  // namespace
}  // namespace art
