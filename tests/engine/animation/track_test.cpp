/*
 * Checks that sampling a track with a remembered key gives exactly what sampling without one
 * gives. The key is only a hint that speeds up the search and is updated by the call, so no
 * starting value may change a result.
 */
#include "engine/animation/track.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

Track Keys(Track::Ease ease) {
    // Two keys share a time, as a jump does.
    Track track{.ease = ease, .times = {0.0f, 0.5f, 0.5f, 1.0f, 2.0f, 4.0f}};
    for (size_t i = 0; i < track.times.size(); ++i) {
        // The values differ from key to key, so the two keys at 0.5 hold 1 and 4 and a sample on
        // the wrong side of the jump is noticed.
        track.values.emplace_back(static_cast<float>(i * i), 1.0f, -static_cast<float>(i), 0.5f);
    }
    return track;
}

TEST(TrackTest, WhereverTheSearchStartsTheSampleIsTheSame) {
    const float times[] = {-1.0f,  0.0f, 0.25f, 0.5f, 0.75f, 1.0f,
                           1.999f, 2.0f, 3.0f,  4.0f, 9.0f,  std::numeric_limits<float>::quiet_NaN()};
    for (const Track::Ease ease : {Track::Ease::Linear, Track::Ease::Smooth, Track::Ease::Step}) {
        const Track track = Keys(ease);
        for (const float time : times) {
            const Vector4 expected = track.Sample(time);
            // Starts run past the last key on purpose: with six keys they go up to 8. Not-a-number
            // times must also give one repeatable value, since NaN in it would never compare
            // equal.
            for (size_t start = 0; start <= track.times.size() + 2; ++start) {
                size_t key = start;
                EXPECT_EQ(track.Sample(time, key), expected) << "at " << time << " from key " << start;
                size_t again = key;
                EXPECT_EQ(track.Sample(time, again), expected);
                EXPECT_EQ(again, key) << "the place that a sample leaves is where the next at that time finds it";
            }
        }
    }
}

TEST(TrackTest, PlayingOnOrBackAndWrappingGiveWhatAFreshSampleGives) {
    const Track track = Keys(Track::Ease::Linear);
    // One key is carried through the whole sequence, so each sample starts from where the one
    // before it ended.
    size_t key = 0;
    // Forwards in small steps, a wrap to the start, then backwards, then a jump past the end.
    std::vector<float> played;
    for (float time = 0.0f; time < 4.5f; time += 1.0f / 60) {
        played.push_back(time);
    }
    played.push_back(0.1f);
    for (float time = 3.0f; time > -0.5f; time -= 0.3f) {
        played.push_back(time);
    }
    played.push_back(10.0f);
    for (const float time : played) {
        EXPECT_EQ(track.Sample(time, key), track.Sample(time)) << "at " << time;
    }
}

}  // namespace
}  // namespace engine
