/*
 * Plays the crowd's shout at most once a frame: the first call stores the frame's number, and
 * later calls in that frame find it and do nothing.
 */
#include "game/world/people/people_shouting.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<PeopleShouting> registered;

void PeopleShouting::Describe(engine::Type<PeopleShouting>& type) {
    type.Method("Shout", &PeopleShouting::Shout);
}

void PeopleShouting::Shout() {
    // A whole street asks at once.
    if (std::exchange(_lastShoutFrame, engine::Time::FrameCount()) != engine::Time::FrameCount()) {
        Get<engine::AudioSource>()->Play();
    }
}

}  // namespace quorrel
