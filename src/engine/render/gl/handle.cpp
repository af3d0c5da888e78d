/*
 * Makes OpenGL objects on demand and deletes them, each tagged with the context that made it. `Id`
 * creates when `Exists` says no, and `Reset` deletes only when it says yes. A name left from a
 * lost context is thus dropped without a GL call, since in a new context the same number may
 * belong to another object.
 */
#include "engine/render/gl/handle.h"

#include <GLES3/gl3.h>

#include "engine/render/gpu.h"

namespace engine::gl {
namespace {

struct Lifetime {
    void (*create)(GLsizei, GLuint*);
    void (*destroy)(GLsizei, const GLuint*);
};

Lifetime LifetimeOf(Kind kind) {
    switch (kind) {
        case Kind::Buffer:
            return {glGenBuffers, glDeleteBuffers};
        case Kind::VertexArray:
            return {glGenVertexArrays, glDeleteVertexArrays};
        case Kind::Texture:
            return {glGenTextures, glDeleteTextures};
        case Kind::Framebuffer:
            return {glGenFramebuffers, glDeleteFramebuffers};
        case Kind::Renderbuffer:
            return {glGenRenderbuffers, glDeleteRenderbuffers};
        case Kind::Program:
            break;
    }
    // Programs are made and deleted one at a time, so these give their calls the shape of the
    // others.
    return {[](GLsizei, GLuint* id) { *id = glCreateProgram(); },
            [](GLsizei, const GLuint* id) { glDeleteProgram(*id); }};
}

}  // namespace

bool Handle::Exists() const {
    return _id != 0 && _context == Gpu::ContextId();
}

unsigned Handle::Id() {
    if (!Exists()) {
        LifetimeOf(_kind).create(1, &_id);
        _context = Gpu::ContextId();
    }
    return _id;
}

void Handle::Reset() {
    if (Exists()) {
        LifetimeOf(_kind).destroy(1, &_id);
    }
    _id = 0;
}

}  // namespace engine::gl
