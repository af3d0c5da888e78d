/*
 * Turns the layout's roads into a directed graph of lanes. Lanes are first collected between
 * neighbouring junctions, then those that lead into dead ends are dropped, and what is left
 * becomes two nodes each. Links are worked out from positions in the lane list, so it must not
 * change once nodes are being made.
 */
#include "art/cities/road_graph.h"

#include <algorithm>

#include <fmt/format.h>

namespace art::cities {

namespace {

constexpr float LaneOffset = 1.7f;  // metres from the centre line

/// One way along a stretch of road, from one junction's tile to another's.
struct Lane {
    glm::ivec2 from;
    glm::ivec2 to;
};

std::vector<Lane> LanesInPlay(const Layout& layout) {
    std::vector<Lane> lanes;
    for (const glm::ivec2 tile : layout.Tiles()) {
        if (!Layout::IsJunction(tile) || !layout.InPlay(tile)) {
            continue;
        }
        for (const Side side : AllSides) {
            const glm::ivec2 next = tile + 2 * Towards(side);
            if (layout.CoverAt(tile + Towards(side)) == Cover::Road) {
                lanes.push_back({tile, next});
                // A neighbour in play adds the way back on its own turn. One outside is skipped by
                // the loop, so its lane into the city is added here.
                if (!layout.InPlay(next)) {
                    lanes.push_back({next, tile});
                }
            }
        }
    }
    return lanes;
}

void DropBlindAlleys(std::vector<Lane>& lanes, const Layout& layout) {
    size_t dropped = 0;
    do {
        // The count needs a copy, because `erase_if` moves lanes about while it runs.
        const std::vector<Lane> before = lanes;
        const auto isBlind = [&](glm::ivec2 junction) {
            // With fewer than two lanes out, a car could go on only by turning back. Junctions
            // outside the play area are exempt, since traffic comes and goes there.
            return layout.InPlay(junction) && std::ranges::count(before, junction, &Lane::from) < 2;
        };
        dropped = std::erase_if(lanes, [&](const Lane& lane) { return isBlind(lane.from) || isBlind(lane.to); });
    } while (dropped > 0);
}

}  // namespace

Graph BuildRoadGraph(const Layout& layout) {
    std::vector<Lane> lanes = LanesInPlay(layout);
    DropBlindAlleys(lanes, layout);

    Graph graph;
    for (size_t i = 0; i < lanes.size(); ++i) {
        const Lane& lane = lanes[i];
        // Junctions are two tiles apart, so half the difference is a step of length 1.
        const Vector2 heading = (lane.to - lane.from) / 2;
        // For a lane heading north, (0, 1), this points east, (1, 0).
        const Vector2 right = Vector2(heading.y, -heading.x) * LaneOffset;
        // Lanes stop half a road's width from the junction's centre, which keeps the crossing
        // itself free for turning.
        const Vector2 clear = heading * RoadWidth / 2.0f;
        const Vector2 start = layout.TileArea(lane.from).Center() + clear + right;
        const Vector2 end = layout.TileArea(lane.to).Center() - clear + right;
        // Lane i has its start at node 2i and its end at 2i + 1, while names count from 1: nodes 0
        // and 1 are `Lane1Start` and `Lane1End`.
        graph.push_back({fmt::format("Lane{}Start", i + 1), Raised(start, 0.0f), {2 * i + 1}});
        graph.push_back({fmt::format("Lane{}End", i + 1), Raised(end, 0.0f)});
        for (size_t next = 0; next < lanes.size(); ++next) {
            // An end leads to the start of every lane that leaves its junction, except the one
            // straight back.
            if (lanes[next].from == lane.to && lanes[next].to != lane.from) {
                graph.back().next.push_back(2 * next);
            }
        }
    }
    return graph;
}

}  // namespace art::cities
