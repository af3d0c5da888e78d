/*
 * Opens a font from memory or from a file, shapes text with HarfBuzz and turns glyphs into
 * coverage with FreeType. Shaping answers glyph ids and distances in ems, and the ids then go to
 * `Rasterise` with a size in pixels. Though const, `Shape`, `CapHeight` and `Rasterise` write to
 * the typeface's one buffer or glyph slot, so calls on the same typeface must not overlap.
 */
#include "widgets/text/font.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace widgets {
namespace {

// FreeType measures in 64ths of a pixel: 1.5 pixels are 96.
constexpr float SubpixelsPerPixel = 64.0f;
constexpr float UsualCapHeight = 0.7f;  // ems
// In 16.16 fixed point, 0x3600 is about 0.21, so a point moves right by that share of its height,
// a lean of some 12 degrees.
constexpr FT_Matrix Slant{0x10000, 0x3600, 0, 0x10000};

FT_Pos ToSubpixels(float pixels) {
    return std::lround(pixels * SubpixelsPerPixel);
}

uint32_t NextId() {
    static uint32_t last = 0;
    return ++last;
}

Coverage CoverageOf(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& bitmap = slot.bitmap;
    // The last value is the bottom edge from the baseline: a top of 10 with 12 rows gives -2.
    Coverage coverage{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), slot.bitmap_left,
                      slot.bitmap_top - static_cast<int>(bitmap.rows)};
    // Rows are stored from the bottom up, while FreeType's begin at the top. Each is copied alone,
    // as the pitch may exceed the width.
    for (int row = coverage.height - 1; row >= 0; --row) {
        const uint8_t* start = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        coverage.pixels.insert(coverage.pixels.end(), start, start + bitmap.width);
    }
    return coverage;
}

/// Reads for FreeType from the file that the stream holds open. A count of 0 only asks whether it may go there.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) {
        return offset <= stream->size ? 0 : 1;
    }
    const auto file = static_cast<int>(stream->descriptor.value);
    unsigned long done = 0;
    // A read may bring less than was asked or be interrupted, so it goes on from where it stopped.
    // At the end of the file or on another error the short count tells FreeType of the failure.
    while (done < count) {
        const ssize_t read = ::pread(file, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (read > 0) {
            done += static_cast<unsigned long>(read);
        } else if (read == 0 || errno != EINTR) {
            break;
        }
    }
    return done;
}

}  // namespace

struct Typeface::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
    /// For a typeface read from a file on the disk.
    FT_StreamRec stream{};
    int file = -1;

    // Runs for a half-opened typeface too, so the constructors can throw without tidying up. The
    // font goes first, as it may hold a reference to the face. The library then takes the face
    // with it, and the file closes last because the face reads from it.
    ~Handles() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        FT_Done_FreeType(library);
        if (file >= 0) {
            ::close(file);
        }
    }
};

Typeface::Typeface(std::string bytes, std::string_view name) : Typeface(engine::HoldBytes(std::move(bytes)), name) {}

Typeface::Typeface(std::shared_ptr<const std::string_view> bytes, std::string_view name)
    : _bytes(std::move(bytes)), _handles(std::make_unique<Handles>()), _id(NextId()) {
    // Neither library copies these bytes, so `_bytes` must hold them for as long as the handles
    // are used.
    const std::string_view font = *_bytes;
    if (FT_Init_FreeType(&_handles->library) != 0 ||
        FT_New_Memory_Face(_handles->library, reinterpret_cast<const FT_Byte*>(font.data()),
                           static_cast<FT_Long>(font.size()), 0, &_handles->face) != 0 ||
        !FT_IS_SCALABLE(_handles->face)) {
        throw engine::Error("{} is not a scalable font", name);
    }
    hb_blob_t* blob = hb_blob_create(font.data(), font.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    _handles->font = hb_font_create(face);
    // The font keeps its own reference to the face, and the face to the blob, so the local ones
    // are given up here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Typeface::Typeface(const File& file, std::string_view name) : _handles(std::make_unique<Handles>()), _id(NextId()) {
    _handles->file = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status{};
    if (_handles->file < 0 || ::fstat(_handles->file, &status) != 0 || !S_ISREG(status.st_mode)) {
        throw engine::Error("Cannot read {}: {}", name, std::strerror(errno));
    }
    // FreeType keeps the pointer to the stream, which is why it lives in the handles and not on
    // the stack.
    FT_StreamRec& stream = _handles->stream;
    stream.size = static_cast<unsigned long>(status.st_size);
    stream.descriptor.value = _handles->file;
    stream.read = ReadAt;
    FT_Open_Args arguments{};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = &stream;
    if (FT_Init_FreeType(&_handles->library) != 0 ||
        FT_Open_Face(_handles->library, &arguments, 0, &_handles->face) != 0 || !FT_IS_SCALABLE(_handles->face)) {
        throw engine::Error("{} is not a scalable font", name);
    }
    // Shaping reads each table that it needs, whole, when it first needs it.
    hb_face_t* face = hb_ft_face_create_referenced(_handles->face);
    _handles->font = hb_font_create(face);
    hb_face_destroy(face);
}

Typeface::~Typeface() = default;

bool Typeface::Has(char32_t code) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_handles->font, code, &glyph) != 0;
}

float Typeface::CapHeight() const {
    // The top of the glyph's box in the font's units, as its outline records it. Shaping's own extents would read
    // every outline of a font that is read in parts.
    FT_Face face = _handles->face;
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(_handles->font, U'H', &glyph) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return UsualCapHeight;
    }
    // Unscaled metrics need no size to be set first. A top of 1434 in a font of 2048 units to the
    // em gives 0.7.
    return static_cast<float>(face->glyph->metrics.horiBearingY) / face->units_per_EM;
}

std::vector<ShapedGlyph> Typeface::Shape(std::span<const char32_t> text, size_t first, size_t count,
                                         bool rightToLeft) const {
    // Optional ligatures would let neither a line nor the caret fall between their letters.
    constexpr hb_feature_t NoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)};
    hb_buffer_t* buffer = _handles->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text is passed as context and only `count` characters from `first` are shaped.
    // Arabic letters thus join rightly at the ends of the range, and clusters are indices into the
    // whole text.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), first,
                        static_cast<int>(count));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    // Fills in only what is still unset, here the script. The language was set above, or it would
    // be taken from the process's locale.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_handles->font, buffer, &NoLigatures, 1);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    // The font keeps HarfBuzz's default scale, which is the units of the em: an advance of 1024 of
    // 2048 is 0.5.
    const auto ems = [this](hb_position_t units) { return static_cast<float>(units) / _handles->face->units_per_EM; };
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(length);
    for (unsigned i = 0; i < length; ++i) {
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, ems(places[i].x_advance), ems(places[i].x_offset),
                          ems(places[i].y_offset)});
    }
    return glyphs;
}

std::optional<uint32_t> Typeface::FindIcon(std::string_view name) const {
    const std::u32string letters(name.begin(), name.end());
    const std::vector<ShapedGlyph> glyphs = Shape(letters, 0, letters.size(), false);
    // A name is an icon if the font joins all its letters into one glyph, by a feature other than
    // `liga`, which `Shape` turns off. A single letter is one glyph anyway and does not count, and
    // glyph 0 stands for a missing character.
    if (letters.size() < 2 || glyphs.size() != 1 || glyphs[0].id == 0) {
        return std::nullopt;
    }
    return glyphs[0].id;
}

Coverage Typeface::Rasterise(uint32_t glyph, const GlyphLook& look) const {
    FT_Face face = _handles->face;
    // A width of 0 means the same as the height, and a resolution of 0 means 72 dpi, at which a
    // point is a pixel.
    if (FT_Set_Char_Size(face, 0, ToSubpixels(look.size), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
        return {};
    }
    FT_Outline* outline = &face->glyph->outline;
    if (look.slanted) {
        FT_Outline_Transform(outline, &Slant);
    }
    // Thickening grows an outline up and to the right only.
    const FT_Pos spread = ToSubpixels(look.spread);
    // For a spread of 1.5 pixels the outline grows by 192 subpixels and moves back by 96, which
    // leaves 96 more on every side. The shift is applied before rendering, so fractions of a pixel
    // count.
    FT_Outline_Embolden(outline, 2 * spread);
    FT_Outline_Translate(outline, ToSubpixels(look.shift) - spread, -spread);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }
    return CoverageOf(*face->glyph);
}

const Font::Face* Font::FaceFor(char32_t code) const {
    // The order of `faces` is the order of preference, and only the regular typeface is asked. The
    // pointer returned leads into that list and holds until the list changes.
    const auto found = std::ranges::find_if(faces, [code](const Face& face) { return face.regular->Has(code); });
    return found == faces.end() ? nullptr : &*found;
}

}  // namespace widgets
