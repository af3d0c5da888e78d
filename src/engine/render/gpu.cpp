/*
 * Holds what the engine knows of the current OpenGL context, and one callback put off until later.
 * `Attach` must run with the new context already current, as it questions the driver and sets
 * state that later drawing and uploads share. `Detach` goes back to having none, and drops a
 * waiting callback uncalled.
 */
#include "engine/render/gpu.h"

#include <algorithm>
#include <array>
#include <utility>

#include <GLES3/gl3.h>

namespace engine::Gpu {
namespace {

constexpr int SoftwareShaderLevel = 35;
constexpr int HardwareShaderLevel = 40;
constexpr std::array SoftwareDevices{"llvmpipe", "softpipe", "SwiftShader", "Software"};

int contextId = 0;
int contextsMade = 0;
std::string deviceName;
bool software = true;
std::function<void()> pending;

}  // namespace

bool Available() {
    return contextId != 0;
}

const std::string& DeviceName() {
    return deviceName;
}

bool IsSoftware() {
    return software;
}

int ShaderLevel() {
    return software ? SoftwareShaderLevel : HardwareShaderLevel;
}

void Finish() {
    if (Available()) {
        glFinish();
    }
}

void ShowLater(std::function<void()> show) {
    if (Available()) {
        glFlush();
        // Replaces a callback that is still waiting, which is then not called.
        pending = std::move(show);
    }
}

void ShowPending() {
    if (pending) {
        // Emptied before the call, so that the callback may itself put another off.
        std::exchange(pending, nullptr)();
    }
}

void Attach() {
    // Numbers are not reused, so a handle from an earlier context cannot pass for a current one.
    contextId = ++contextsMade;
    deviceName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = std::ranges::any_of(SoftwareDevices,
                                   [](const char* name) { return deviceName.find(name) != std::string::npos; });
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
    // Rows follow without padding. With the default of 4, a one-channel image 3 pixels wide would
    // be read as 4 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void Detach() {
    pending = nullptr;
    contextId = 0;
    deviceName.clear();
    software = true;
}

int ContextId() {
    return contextId;
}

}  // namespace engine::Gpu
