/*
 * Turns what is known of a device into a quality level by three separate routes: remote rules with
 * patterns, built-in tables of names, and the shader level. The built-in routes give 0 to 2, with
 * 0 the lowest. A separate list names the graphics devices that must do without render effects.
 * Nothing is stored here, and the caller decides which route to ask first.
 */
#include "game/world/quality/device_rules.h"

#include <algorithm>

#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace quorrel::DeviceRules {
namespace {

struct Known {
    std::string_view name;
    int level;
};

// Names must be equal in full, which is why one chip can appear under two spellings, with and
// without "(TM)".
constexpr Known GraphicsDevices[] = {
    {"PowerVR SGX 543", 2}, {"PowerVR SGX 540", 2}, {"ULP GeForce 2", 2},   {"Mali-T880 MP12", 2},
    {"Mali-G71 MP20", 2},   {"Adreno 540", 2},      {"Adreno (TM) 540", 2}, {"Mali-T760", 1},
    {"Mali-400 MP", 1},     {"ULP GeForce", 1},     {"NVIDIA Tegra", 1},
};

// clang-format off
constexpr Known Models[] = {
    {"HTC HTC One", 2},
    {"asus Nexus 7", 1}, {"samsung SAMSUNG-SGH-I337", 1}, {"motorola DROID RAZR HD", 1}, {"samsung SM-J700F", 1},
    {"motorola DROID RAZR", 0}, {"motorola XT1069", 0}, {"samsung SAMSUNG-SGH-I727", 0}, {"samsung GT-P3113", 0},
    {"samsung GT-P5113", 0}, {"samsung GT-P7500", 0}, {"samsung GT-P5210", 0}, {"samsung SM-T210R", 0},
    {"samsung SM-T310", 0}, {"HTC HTC One_M8", 0},
};
// clang-format on

constexpr Known ModelFamilies[] = {{"SM-G930F", 2}, {"SM-G900", 1}, {"samsung GT-I95", 1}, {"samsung GT-I93", 1}};

constexpr std::string_view RenderEffectsBlacklistedDevices[] = {"Adreno (TM) 220", "Adreno (TM) 305", "Adreno (TM) 320",
                                                                "Adreno (TM) 330", "Adreno (TM) 420"};

// An empty pattern is refused before the expression is built, since it would otherwise match every
// text, and a rule that sets only one of its two patterns would catch all devices. A pattern that
// cannot be used costs only its own rule.
bool Matches(const std::string& pattern, std::string_view text) {
    try {
        return !pattern.empty() && engine::Regex(pattern).IsMatch(text);
    } catch (const engine::Error& error) {
        engine::Log::Warning("The quality rule \"{}\" is passed over: {}", pattern, error.what());
        return false;
    }
}

}  // namespace

std::optional<int> RemoteLevel(const Quality::Config& config, std::string_view model, std::string_view graphics) {
    using Rule = Quality::DeviceConfig;
    const std::vector<Rule>& rules = config.deviceConfigs;
    // Within each pass the first match in list order wins. A rule with both patterns set needs
    // only one of them to match.
    auto rule = std::ranges::find_if(rules, [&](const Rule& each) { return Matches(each.device, model); });
    if (rule == rules.end()) {
        rule = std::ranges::find_if(rules, [&](const Rule& each) { return Matches(each.graphicsCard, graphics); });
    }
    return rule != rules.end() ? std::optional(rule->levelNumber) : std::nullopt;
}

// Each table overrides the one before, so their order matters. "motorola DROID RAZR" with "PowerVR
// SGX 540" gets 2 from the graphics device and then 0 from the model.
int AndroidLevel(std::string_view model, std::string_view graphics) {
    int level = 0;
    for (const Known& known : GraphicsDevices) {
        level = known.name == graphics ? known.level : level;
    }
    for (const Known& known : Models) {
        level = known.name == model ? known.level : level;
    }
    for (const Known& known : ModelFamilies) {
        // Part of the name is enough here: "samsung SM-G900F" contains "SM-G900" and gets 1.
        level = engine::Contains(model, known.name) ? known.level : level;
    }
    return level;
}

// A shader level of 35 gives 1, 40 gives 2, and 29 gives 0.
int HardwareLevel(int shaderLevel) {
    constexpr int ForHigh = 40;
    constexpr int ForMedium = 30;
    if (shaderLevel >= ForHigh) {
        return 2;
    }
    return shaderLevel >= ForMedium ? 1 : 0;
}

bool BansRenderEffects(std::string_view graphics) {
    return std::ranges::count(RenderEffectsBlacklistedDevices, graphics) > 0;
}

}  // namespace quorrel::DeviceRules
