/*
 * Turns patches into vertices on the screen and groups them into runs, each of which becomes one
 * draw call. Add transforms, colours and clips every patch, and Append decides whether it can join
 * the last run. Atlas coordinates stay in pixels until Draw, because the atlas can still grow
 * while patches are being added. The order of use is Clear, then Add as often as needed, then
 * Draw; patches added after a Draw without a Clear would mix pixel coordinates with divided ones.
 */
#include "widgets/draw/batch.h"

#include <algorithm>

#include "widgets/theme.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::Vector2;
using Source = Patch::Source;

constexpr float LargeArea = 6000.0f;  // square pixels

template <class Points, class Position>
Rect Around(const Points& points, Position position) {
    // Starts inside out, so that the first point sets both ends.
    Vector2 min(engine::Infinity);
    Vector2 max(-engine::Infinity);
    for (const auto& point : points) {
        min = glm::min(min, std::invoke(position, point));
        max = glm::max(max, std::invoke(position, point));
    }
    return Rect::FromMinMax(min, max);
}

Rect BoundsOf(const Patch& patch) {
    return Around(patch.corners, &Patch::Corner::position);
}

}  // namespace

Rect Affine::operator()(const Rect& rect) const {
    return Around(std::array<Vector2, 4>{rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}},
                  [this](Vector2 point) { return (*this)(point); });
}

engine::Color Filter::operator()(const engine::Color& color) const {
    if (!greyed) {
        return color * tint;
    }
    // Both colours are read once, when the first greyed colour comes through, and are kept from
    // then on.
    static const engine::Color darkest = Theme::Current().Color("panel");
    static const engine::Color lightest = Theme::Current().Color("faint");
    // The weights add up to 1, so white gives the lightest colour and black the darkest. The tint
    // is applied after that, and so still colours a greyed widget.
    const float brightness = engine::Dot(engine::Vector3(color.ToVector()), {0.3f, 0.59f, 0.11f});
    return Lerp(darkest, lightest, brightness).WithAlpha(color.a) * tint;
}

void Batch::Clear() {
    _vertices.clear();
    _runs.clear();
    _atlasSize = Vector2(1.0f);
}

void Batch::Add(std::span<const Patch> patches, const Affine& toScreen, const Filter& filter, const Rect& clip,
                engine::Texture* picture) {
    // A point is inside when its dot product with the normal is at least the offset. For the right
    // side, -x >= -XMax means x <= XMax.
    const std::array<HalfPlane, 4> sides{
        {{{1, 0}, clip.x}, {{-1, 0}, -clip.XMax()}, {{0, 1}, clip.y}, {{0, -1}, -clip.YMax()}}};
    for (Patch patch : patches) {
        if (patch.source == Source::Picture && picture == nullptr) {
            continue;
        }
        for (Patch::Corner& corner : patch.corners) {
            corner.position = toScreen(corner.position);
            corner.color = filter(corner.color);
        }
        const Rect bounds = BoundsOf(patch);
        // A patch wholly inside skips the cutting, and one wholly outside is dropped.
        if (bounds.x >= clip.x && bounds.y >= clip.y && bounds.XMax() <= clip.XMax() && bounds.YMax() <= clip.YMax()) {
            Append(patch, picture);
        } else if (bounds.Overlaps(clip)) {
            _pieces.clear();
            Cut(patch, sides, _pieces);
            for (const Patch& piece : _pieces) {
                Append(piece, picture);
            }
        }
    }
}

void Batch::Append(const Patch& patch, engine::Texture* picture) {
    Run run{patch.source, true, patch.source == Source::Picture ? picture : nullptr, _vertices.size()};
    const Run* last = _runs.empty() ? nullptr : &_runs.back();
    // A small plain patch joins an atlas run before it, as its coordinates point at the solid
    // block. Otherwise it takes over the blending of the last run if it is opaque, to avoid a new
    // call. Only an opaque patch that is large, such as 100 by 60 pixels, switches blending off by
    // itself.
    if (patch.source == Source::Solid) {
        const Rect bounds = BoundsOf(patch);
        const bool opaque = std::ranges::all_of(patch.corners, [](const auto& c) { return c.color.a >= 1.0f; });
        const bool large = bounds.width * bounds.height >= LargeArea;
        if (!large && last != nullptr && last->source == Source::Atlas) {
            run.source = Source::Atlas;
        } else {
            run.blended = !opaque || (!large && (last == nullptr || last->blended));
        }
    }
    if (last == nullptr || last->source != run.source || last->blended != run.blended || last->picture != run.picture) {
        _runs.push_back(run);
    }
    for (const auto& [position, uv, color] : patch.corners) {
        _vertices.push_back({position, uv, engine::Color32::From(color)});
    }
}

void Batch::NormaliseAtlasCoordinates() {
    const Vector2 size(Atlas::Shared().Width(), Atlas::Shared().Height());
    if (size == _atlasSize) {
        return;
    }
    // Walks the runs backwards, since each ends where the one after it begins. Picture coordinates
    // are left alone. If the atlas grows from 1024 to 2048 between two draws, the second
    // multiplies by 0.5.
    size_t end = _vertices.size();
    for (auto run = _runs.rbegin(); run != _runs.rend(); end = run++->firstVertex) {
        for (size_t i = run->firstVertex; run->source == Source::Atlas && i < end; ++i) {
            _vertices[i].uv *= _atlasSize / size;
        }
    }
    _atlasSize = size;
}

void Batch::Draw(engine::Canvas& canvas, engine::Texture& atlas) {
    NormaliseAtlasCoordinates();
    // The indices outlive Clear and are only ever extended: 12 of them cover 8 vertices, so the
    // next four start at 8.
    for (auto first = static_cast<uint32_t>(_indices.size() / 6 * 4); first < _vertices.size(); first += 4) {
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    for (size_t i = 0; i < _runs.size(); ++i) {
        const Run& run = _runs[i];
        // Each run passes its own slice of vertices, so its indices count from 0 and all runs
        // share the same list. A run of 8 vertices uses the first 12.
        const size_t count = (i + 1 < _runs.size() ? _runs[i + 1].firstVertex : _vertices.size()) - run.firstVertex;
        canvas.Draw({&_vertices[run.firstVertex], count}, {_indices.data(), count / 4 * 6},
                    {run.source == Source::Atlas ? &atlas : run.picture, run.blended});
    }
}

}  // namespace widgets
