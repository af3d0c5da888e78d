/*
 * Checks that a Typeface opened from a file on disk behaves exactly like one built from the same
 * bytes in memory. Every font in the content is opened both ways, and cap height, shaped glyphs
 * and drawn pixels are compared. Input that is no font, or no file, must raise engine::Error.
 */
#include "widgets/text/font.h"

#include "engine/assets/content_files.h"
#include "support/engine_test.h"

namespace widgets {
namespace {

using FontTest = support::EngineTest;

void ExpectSameGlyphs(const std::vector<ShapedGlyph>& read, const std::vector<ShapedGlyph>& held) {
    // A failed assertion leaves only this helper; it keeps the loop from reading past the shorter
    // list.
    ASSERT_EQ(read.size(), held.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, held[i].id);
        EXPECT_EQ(read[i].cluster, held[i].cluster);
        EXPECT_EQ(read[i].advance, held[i].advance);
        EXPECT_EQ(read[i].x, held[i].x);
        EXPECT_EQ(read[i].y, held[i].y);
    }
}

TEST_F(FontTest, ReadFromTheDiskItShapesMeasuresAndDrawsAsFromItsBytes) {
    // Several scripts and a symbol in one text, so a font may lack some of them; both ways of
    // reading must then agree on that too.
    const std::u32string text = U"Wave 12, Ünter AV — 好的。مرحبا ★";
    const std::vector<std::string> files = engine::ContentFiles::List("fonts");
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string onDisk = engine::ContentFiles::DiskPath(path);
        ASSERT_FALSE(onDisk.empty()) << "the game's own fonts lie in files of their own";
        const Typeface read(Typeface::File{onDisk}, path);
        const Typeface held(engine::ContentFiles::Read(path), path);

        EXPECT_EQ(read.CapHeight(), held.CapHeight());
        const std::vector<ShapedGlyph> glyphs = read.Shape(text, 0, text.size(), false);
        ExpectSameGlyphs(glyphs, held.Shape(text, 0, text.size(), false));
        // A part from the middle: five characters from index 20, which end inside the Arabic word,
        // so the cut must be treated alike.
        ExpectSameGlyphs(read.Shape(text, 20, 5, true), held.Shape(text, 20, 5, true));
        for (const ShapedGlyph& glyph : glyphs) {
            // One plain look, and one that thickens, shifts and slants at once.
            for (const GlyphLook& look : {GlyphLook{.size = 20.0f},
                                          GlyphLook{.size = 44.0f, .spread = 0.5f, .shift = 0.25f, .slanted = true}}) {
                const Coverage drawn = read.Rasterise(glyph.id, look);
                const Coverage expected = held.Rasterise(glyph.id, look);
                EXPECT_EQ(drawn.width, expected.width);
                EXPECT_EQ(drawn.height, expected.height);
                EXPECT_EQ(drawn.left, expected.left);
                EXPECT_EQ(drawn.bottom, expected.bottom);
                EXPECT_EQ(drawn.pixels, expected.pixels);
            }
        }
    }
}

TEST_F(FontTest, AFileThatIsNoFontOrIsGoneIsAnError) {
    // Stands outside the expectations, as this path has to be found: the file exists and is merely
    // no font.
    const std::string picture = engine::ContentFiles::DiskPath("textures/effects/ScopeMask.png");
    EXPECT_THROW(Typeface(Typeface::File{picture}, "ScopeMask.png"), engine::Error);
    EXPECT_THROW(Typeface(Typeface::File{picture + ".gone"}, "gone"), engine::Error);
    EXPECT_THROW(engine::ContentFiles::DiskPath("fonts/NoSuchFont.ttf"), engine::Error);
}

}  // namespace
}  // namespace widgets
