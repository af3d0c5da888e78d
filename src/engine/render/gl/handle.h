#pragma once

namespace engine::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

/// Owns one OpenGL object. It reads as empty once the context that made the object is gone, so that its owner uploads
/// again.
class Handle {
public:
    explicit Handle(Kind kind) : _kind(kind) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool Exists() const;
    /// Makes the object on first use. Needs a context.
    unsigned Id();
    void Reset();

private:
    Kind _kind;
    unsigned _id = 0;
    int _context = 0;
};

}  // namespace engine::gl
