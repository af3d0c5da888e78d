#include "engine/base/ref.h"

#include <memory>

#include "engine/base/error.h"

namespace engine {

void Lifeline::Release(Lifeline* lifeline) {
    if (--lifeline->holders == 0) {
        std::default_delete<Lifeline>()(lifeline);
    }
}

Tracked::Tracked() : _lifeline(std::make_unique<Lifeline>(this, 1).release()) {}

Tracked::~Tracked() {
    Expire();
    Lifeline::Release(_lifeline);
}

void RefBase::Retarget(Tracked& twin) {
    // Instances of one class are laid out alike, so the pointer lies as far from the twin as from the target.
    const ptrdiff_t offset = static_cast<char*>(_pointer) - reinterpret_cast<char*>(Target());
    *this = RefBase(reinterpret_cast<char*>(&twin) + offset, &twin);
}

void* RefBase::ThrowNone() const {
    throw Error(_lifeline ? "A reference was used after its target was destroyed" : "An empty reference was used");
}

}  // namespace engine
