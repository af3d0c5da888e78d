/*
 * Turns the options that JSON gives into a complete RenderState, in two steps. Read leaves an
 * option empty unless its member is there, so that Resolve can still tell an unsaid option from a
 * false one. Resolve then settles each field from its own options, the fallback or a default, in
 * that order.
 */
#include "engine/render/render_state.h"

#include <algorithm>
#include <array>

#include "engine/scene/type.h"

namespace engine {
namespace {

// The last four are the groups of properties: Read lets them pass but takes nothing from them.
constexpr std::array KnownMembers{"blend", "doubleSided", "depthOffset", "depthTest", "depthWrite", "fog",
                                  "queue", "colors",      "floats",      "vectors",   "textures"};

int QueueOf(Blend blend) {
    if (blend == Blend::Opaque) {
        return RenderQueue::Opaque;
    }
    return blend == Blend::Cutout ? RenderQueue::Cutout : RenderQueue::Blended;
}

}  // namespace

RenderOptions RenderOptions::Read(const JsonReader& json, std::initializer_list<std::string_view> others) {
    for (const JsonReader& member : json.Members()) {
        if (std::ranges::count(KnownMembers, member.Name()) + std::ranges::count(others, member.Name()) == 0) {
            member.Fail("unknown member");
        }
    }
    const auto flag = [&](std::string_view name) {
        const std::optional<JsonReader> member = json.Find(name);
        return member ? std::optional(member->Bool()) : std::nullopt;
    };
    RenderOptions options{.doubleSided = flag("doubleSided"),
                          .depthOffset = flag("depthOffset"),
                          .depthTest = flag("depthTest"),
                          .depthWrite = flag("depthWrite"),
                          .fog = flag("fog")};
    if (const auto blend = json.Find("blend")) {
        options.blend = ReadAs<Blend>(*blend);
    }
    if (const auto queue = json.Find("queue")) {
        options.queue = queue->Int();
    }
    return options;
}

RenderState RenderOptions::Resolve(const RenderOptions& fallback) const {
    const auto pick = [&]<class Value>(std::optional<Value> RenderOptions::* option, Value otherwise) {
        return (this->*option).value_or((fallback.*option).value_or(otherwise));
    };
    // Settled first, because the defaults of depthWrite and queue hang on it. With Alpha and
    // nothing else said, QueueOf gives 3000, which is not below Sky at 2500, so depth is not
    // written; Cutout, at 2450, writes it. An explicit queue leaves this default for depthWrite as
    // it is.
    const Blend mode = pick(&RenderOptions::blend, Blend::Opaque);
    return {.blend = mode,
            .doubleSided = pick(&RenderOptions::doubleSided, false),
            .depthOffset = pick(&RenderOptions::depthOffset, false),
            .depthTest = pick(&RenderOptions::depthTest, true),
            .depthWrite = pick(&RenderOptions::depthWrite, QueueOf(mode) < RenderQueue::Sky),
            .fog = pick(&RenderOptions::fog, true),
            .queue = pick(&RenderOptions::queue, QueueOf(mode))};
}

}  // namespace engine
