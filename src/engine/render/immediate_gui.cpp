/*
 * Runs one Dear ImGui pass a frame for the listeners of `Layout` and draws its outcome onto the
 * overlay's canvas. `OnLateUpdate` starts the pass, which readies the font, hands over screen and
 * pointer, calls the listeners and has the library build its draw lists; `Draw` later turns those
 * into canvas vertices. Controls note their rectangles as they are made, and `Covers` answers from
 * them. The library counts y down from the top and the engine up from the bottom, so positions are
 * flipped at each crossing.
 */
#include "engine/render/immediate_gui.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <imgui.h>

#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// The plain sans of the interface, which has every Latin letter that the tools write.
constexpr const char* FontFile = "fonts/Roboto-Regular.ttf";
/// The letters' height is this share of the screen's density, so they read alike on every screen.
constexpr float FontShareOfDpi = 1.0f / 8.0f;
constexpr float MinimumFontPixels = 13.0f;
/// The library's style is laid out for letters this tall.
constexpr float StylePixels = 13.0f;
/// A frame of no length would stop its animations; a stepped clock may give one.
constexpr float MinimumFrameSeconds = 1.0f / 1000.0f;

// Takes 0xRRGGBB: 0xFFB020 gives red 1, green 176 / 255 and blue 32 / 255.
ImVec4 Rgba(uint32_t rgb, float alpha = 1.0f) {
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}

/// The interface's dark slate with its amber accent.
void ApplyTheme(ImGuiStyle& style) {
    // Sets all the colours first, since the lines below replace just a few.
    ImGui::StyleColorsDark(&style);
    style.Colors[ImGuiCol_Button] = Rgba(0x222C38, 0.92f);
    style.Colors[ImGuiCol_ButtonHovered] = Rgba(0x2E3B4A, 0.96f);
    style.Colors[ImGuiCol_ButtonActive] = Rgba(0xFFB020);
    style.Colors[ImGuiCol_Text] = Rgba(0xF2F2F0);
    style.FrameRounding = 4.0f;
}

Color32 ToColor32(ImU32 color) {
    // The shifts come from the library's macros, because its channel order can be changed when it
    // is built.
    const auto channel = [color](int shift) { return static_cast<uint8_t>((color >> shift) & 0xFF); };
    return {channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT), channel(IM_COL32_A_SHIFT)};
}

}  // namespace

struct ImmediateGui::Context {
    Context() : imgui(ImGui::CreateContext()) {}
    // This body runs before the members are destroyed, so the font atlas goes while the file it
    // reads is still mapped.
    ~Context() { ImGui::DestroyContext(imgui); }
    // A copy would destroy the same library context twice.
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// Builds the font for the screen's density, unless it is built already.
    void MakeFont();

    ImGuiContext* imgui;
    std::shared_ptr<const std::string_view> fontFile;
    std::unique_ptr<Texture> fontTexture;
    // The height that the font was built for. 0 means none yet, which no built font can equal, as
    // the least is 13.
    float fontPixels = 0.0f;
    /// Whether the last frame had a pass, whose draw lists are then the library's.
    bool drawn = false;
};

void ImmediateGui::Context::MakeFont() {
    // A density of 160 gives 20 pixels; 96 would give 12 and is raised to 13. Rounding keeps
    // slight changes from rebuilding the font.
    const float pixels = std::round(std::max(MinimumFontPixels, Screen::Dpi() * FontShareOfDpi));
    if (pixels == fontPixels) {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    // Without this the atlas would keep the font of the old height beside the new one.
    io.Fonts->Clear();
    if (!fontFile) {
        fontFile = ContentFiles::Map(FontFile);
    }
    ImFontConfig config;
    // The file stays mapped for as long as the atlas may read it.
    config.FontDataOwnedByAtlas = false;
    io.Fonts->AddFontFromMemoryTTF(const_cast<char*>(fontFile->data()), static_cast<int>(fontFile->size()), pixels,
                                   &config);
    unsigned char* alpha = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
    // Both count rows from the texture coordinate v = 0, so the rows go across as they are.
    Image image(width, height, PixelFormat::R8);
    image.Write({0, 0, width, height}, {alpha, static_cast<size_t>(width) * height});
    fontTexture = std::make_unique<Texture>(std::move(image));
    // The library carries this pointer through its draw commands, and `Draw` casts it back to a
    // `Texture`.
    io.Fonts->SetTexID(fontTexture.get());
    // Frees the atlas's own copy of the pixels. `alpha` points into it, so this has to follow the
    // copy into `image`.
    io.Fonts->ClearTexData();

    ImGuiStyle& style = ImGui::GetStyle();
    // Scaling multiplies the sizes in place, so it must start from fresh ones or a second build
    // would scale twice. The theme comes before it, so its rounding grows too: at 26 pixels the
    // factor is 2 and 4 becomes 8.
    style = ImGuiStyle();
    ApplyTheme(style);
    style.ScaleAllSizes(pixels / StylePixels);
    fontPixels = pixels;
}

ImmediateGui::ImmediateGui() : _context(std::make_unique<Context>()) {
    ImGui::SetCurrentContext(_context->imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep the library from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Promises that `Draw` adds each command's vertex offset, which lets one list hold more
    // vertices than a 16-bit index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    Rendering::Get().Overlay.Add(this, &ImmediateGui::Draw);
}

// Stands below `Context`, whose full definition is needed to delete it.
ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::OnLateUpdate() {
    // Cleared even when nobody listens, so that a frame without a pass neither draws nor covers
    // anything from the one before.
    _context->drawn = false;
    _shown.clear();
    if (Layout.HasListeners()) {
        Pass();
    }
}

void ImmediateGui::Pass() {
    ImGui::SetCurrentContext(_context->imgui);
    // Has to come before `NewFrame`, which locks the atlas against changes.
    _context->MakeFont();
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 screen = Screen::Size();
    io.DisplaySize = {screen.x, screen.y};
    io.DeltaTime = std::max(Time::RealDelta(), MinimumFrameSeconds);

    std::optional<Vector2> pointer = Input::Hover();
    bool down = false;
    // The first touch takes precedence over the hovering pointer. One that ends still gives its
    // position while the button counts as up, so the library sees the release over the control.
    if (const std::span<const Touch> touches = Input::Touches(); !touches.empty()) {
        pointer = touches.front().position;
        down = touches.front().phase != TouchPhase::Ended && touches.front().phase != TouchPhase::Canceled;
    }
    // The library reads -FLT_MAX as no pointer at all. On a screen 600 high, a pointer at y 500
    // becomes 100.
    io.MousePos = pointer ? ImVec2(pointer->x, screen.y - pointer->y) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = down;

    ImGui::NewFrame();
    _inPass = true;
    Log::Guard([&] { Layout(); });
    _inPass = false;
    _areas = 0;
    // Closes the frame and builds the draw data, which stays valid until the next `NewFrame`.
    ImGui::Render();
    _context->drawn = true;
}

void ImmediateGui::CheckInArea(std::string_view call) const {
    if (!_inPass) {
        throw Error("ImmediateGui::{} is for the listeners of its layout pass", call);
    }
    // `Area` itself needs only the pass. A control outside an area would land in the library's own
    // fallback window.
    if (call != "Area" && _areas == 0) {
        throw Error("ImmediateGui::{} needs an area around it", call);
    }
}

void ImmediateGui::Area(const Rect& area, const std::function<void()>& contents) {
    CheckInArea("Area");
    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    // The library places a window by its upper left corner: on a screen 600 high, an area from y
    // 100 to 150 starts at 450.
    ImGui::SetNextWindowPos({area.x, screenHeight - area.YMax()});
    ImGui::SetNextWindowSize({area.width, area.height});
    // `Begin` reads these two, so they are pushed before it and popped right after, which leaves
    // the contents with the usual style.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // Named by its place, so that its controls keep their state from pass to pass.
    const std::string name = fmt::format("##area{},{}", static_cast<int>(area.x), static_cast<int>(area.y));
    ImGui::Begin(name.c_str(), nullptr, flags);
    ImGui::PopStyleVar(2);
    ++_areas;
    // The library wants an `End` for each `Begin`, so the window is closed and the count restored
    // before the exception travels on.
    try {
        contents();
    } catch (...) {
        --_areas;
        ImGui::End();
        throw;
    }
    --_areas;
    ImGui::End();
}

bool ImmediateGui::Button(std::string_view text, float minimumHeight) {
    CheckInArea("Button");
    const float height = std::max(minimumHeight, ImGui::GetFrameHeight());
    // A width of -FLT_MIN stretches the button to the right edge of its area. The text is copied
    // because the library wants a closing zero, which a view need not have.
    const bool pressed = ImGui::Button(std::string(text).c_str(), {-FLT_MIN, height});
    Shown();
    return pressed;
}

void ImmediateGui::Label(std::string_view text) {
    CheckInArea("Label");
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    Shown();
}

// Must directly follow the control, as the library reports the rectangle of its last item. The
// flip swaps the edges: on a screen 600 high, 100 to 130 becomes 470 to 500.
void ImmediateGui::Shown() {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    _shown.push_back(Rect::FromMinMax({min.x, screenHeight - max.y}, {max.x, screenHeight - min.y}));
}

bool ImmediateGui::Covers(Vector2 screenPoint) const {
    // Only the controls count, so the empty parts of an area cover nothing.
    return std::ranges::any_of(_shown, [screenPoint](const Rect& shown) { return shown.Contains(screenPoint); });
}

void ImmediateGui::Draw(Canvas& canvas) {
    if (!_context->drawn) {
        return;
    }
    ImGui::SetCurrentContext(_context->imgui);
    const ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr || data->DisplaySize.x <= 0.0f || data->DisplaySize.y <= 0.0f) {
        return;
    }
    // Maps the size that the pass was laid out for onto the canvas, should the two differ.
    const Vector2 scale = canvas.Size() / Vector2(data->DisplaySize.x, data->DisplaySize.y);
    const float top = data->DisplaySize.y;
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    for (const ImDrawList* list : std::span(data->CmdLists, data->CmdListsCount)) {
        vertices.clear();
        for (const ImDrawVert& vertex : list->VtxBuffer) {
            vertices.push_back({.position = Vector2(vertex.pos.x, top - vertex.pos.y) * scale,
                                .uv = {vertex.uv.x, vertex.uv.y},
                                .color = ToColor32(vertex.col)});
        }
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback != nullptr || command.ElemCount == 0) {
                continue;
            }
            indices.clear();
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                // Indices count from the command's own first vertex, while the canvas gets the
                // whole list: index 5 with offset 65536 becomes 65541.
                indices.push_back(list->IdxBuffer[static_cast<int>(command.IdxOffset + i)] + command.VtxOffset);
            }
            const ImVec4 clip = command.ClipRect;
            // Low edges round down and high edges up, so pixels that are partly inside are kept:
            // 10.4 to 20.2 gives x 10 and width 11. The clip holds two corners with y downwards,
            // so its `w` is the lower edge.
            const auto x = static_cast<int>(std::floor(clip.x * scale.x));
            const auto y = static_cast<int>(std::floor((top - clip.w) * scale.y));
            const PixelRect scissor{x, y, static_cast<int>(std::ceil(clip.z * scale.x)) - x,
                                    static_cast<int>(std::ceil((top - clip.y) * scale.y)) - y};
            canvas.Draw(vertices, indices,
                        {.texture = static_cast<Texture*>(command.GetTexID()), .blended = true, .scissor = scissor});
        }
    }
}

}  // namespace engine
