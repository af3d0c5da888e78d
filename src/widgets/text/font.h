#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

/// A glyph as shaping places it. Lengths are in ems.
struct ShapedGlyph {
    uint32_t id = 0;
    /// The index of the first character that it stands for.
    uint32_t cluster = 0;
    float advance = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

/// How a glyph is to be rasterised. Lengths are in screen pixels.
struct GlyphLook {
    float size = 0.0f;
    /// How much the strokes are thickened, for outlines and for bold in a typeface that has none.
    float spread = 0.0f;
    /// The fraction of a pixel by which the glyph is moved to the right.
    float shift = 0.0f;
    bool slanted = false;
};

/// Coverage, one byte to a pixel, bottom row first. `left` and `bottom` are measured from the pen.
struct Coverage {
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
    std::vector<uint8_t> pixels;
};

/// One font file: it shapes text and rasterises glyphs. Bytes that are no scalable font are an `Error`.
class Typeface {
public:
    Typeface(std::string bytes, std::string_view name);
    /// Reads from bytes that are shared, such as those of a mapped file, and holds them.
    Typeface(std::shared_ptr<const std::string_view> bytes, std::string_view name);
    /// A font file on the disk.
    struct File {
        std::string path;
    };
    /// Keeps the file open and reads from it only what it uses, when it uses it: the tables that it shapes with, and
    /// each glyph as it is rasterised. Mapped, every part of a file that is read holds the pages around it as well,
    /// which for a large font whose glyphs are drawn here and there is most of it.
    Typeface(const File& file, std::string_view name);
    ~Typeface();

    /// Differs between all the typefaces of a run.
    uint32_t Id() const { return _id; }
    bool Has(char32_t code) const;
    /// In ems.
    float CapHeight() const;

    /// Shapes `count` characters of `text` from `first`; the rest is context for joining.
    std::vector<ShapedGlyph> Shape(std::span<const char32_t> text, size_t first, size_t count, bool rightToLeft) const;
    /// The one glyph that an icon font draws for the whole of `name`.
    std::optional<uint32_t> FindIcon(std::string_view name) const;
    Coverage Rasterise(uint32_t glyph, const GlyphLook& look) const;

private:
    struct Handles;

    std::shared_ptr<const std::string_view> _bytes;
    std::unique_ptr<Handles> _handles;
    uint32_t _id;
};

enum class FontStyle { Normal, Bold, Italic };

/// The typefaces that a label draws from. Each character comes from the first that has it.
struct Font {
    struct Face {
        std::shared_ptr<const Typeface> regular;
        /// Without one, bold is made by thickening.
        std::shared_ptr<const Typeface> bold;
        /// Brings a fallback to the apparent size and weight (in ems of thickening) of the first face.
        float scale = 1.0f;
        float weight = 0.0f;
        /// How far it is raised to line up with the first face, in ems.
        float lift = 0.0f;
    };

    std::string name;
    /// Never empty.
    std::vector<Face> faces;

    const Face* FaceFor(char32_t code) const;
};

}  // namespace widgets
