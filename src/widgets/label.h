#pragma once

#include <functional>
#include <memory>
#include <string>

#include "widgets/localization.h"
#include "widgets/text/font.h"
#include "widgets/widget.h"

namespace widgets {

struct TextLayout;
struct TextStyle;

/// Text in one of the theme's styles, with markup (see "widgets/text/letter.h"). A width or height of 0 follows the
/// text. Within a given width it wraps, and within a given box it shrinks to fit, to 60% of its size, and then ends in
/// an ellipsis. Layout happens when it is needed, so sizes are up to date as soon as a text is set.
class Label : public Widget {
public:
    /// What the game adds to every label of a run.
    struct Hooks {
        /// Runs when a label starts; the place to choose its font.
        std::function<void(Label&)> started;
        /// Turns a text into the one that is laid out, as right-to-left preparation does.
        std::function<std::string(const std::string&)> prepare;
    };

    static void Describe(engine::Type<Label>& type);
    static Hooks& GameHooks();
    Label();
    ~Label() override;

    const std::string& Text() const;
    /// Replaces the key too.
    void SetText(const std::string& text);
    /// Shows the text of a key, in whatever the language is.
    void SetKey(const std::string& key);
    /// Empty when the text was set as it stands.
    const std::string& Key() const { return _key.key; }

    /// An unknown name is an `Error`.
    void SetStyle(const std::string& name);
    int FontSize() const;
    void SetFontSize(int size);
    const std::shared_ptr<const widgets::Font>& Font() const;
    void SetFont(std::shared_ptr<const widgets::Font> font, FontStyle style = FontStyle::Normal);
    /// Where the text lies in the box. Until it is set, at the pivot.
    void SetAlignment(widgets::Pivot alignment);
    /// 0 for no limit.
    void SetMaxLines(int lines);
    /// Switch it off for what players have written.
    void SetMarkup(bool markup);

    engine::Vector2 Size() const override;
    /// The room that the text itself takes, and the font size that it has come to.
    engine::Vector2 PrintedSize() const;
    int PrintedFontSize() const;
    /// What is drawn: without markup, and with a line feed wherever a line ends.
    std::string PrintedText() const;
    /// The middle of the end of the last line, in the object's own space.
    engine::Vector2 EndOfText() const;
    /// Whether some of the text is left out or a word is cut.
    bool Overflows() const;
    /// Reports characters that no font has, and an overflow unless the author has allowed it with `ellipsis`.
    void ReportFlaws() const;

    void Validate() const override;

protected:
    void OnStart() override;
    void Paint(Painter& painter) override;
    engine::Color DefaultColor() const override;

private:
    struct Cache;

    const TextStyle& Style() const;
    const TextLayout& LaidOut() const;
    void ShapeText() const;
    void Reset() const;
    engine::Vector2 Alignment() const { return FractionOf(_alignment.value_or(Pivot())); }

    mutable std::string _text;
    TextKey _key;
    std::string _style = "body";
    int _fontSize = 0;
    std::optional<widgets::Pivot> _alignment;
    int _maxLines = 0;
    bool _markup = true;
    bool _shrink = true;
    bool _ellipsis = false;
    std::optional<float> _shadow;
    std::optional<float> _outline;
    std::shared_ptr<const widgets::Font> _font;
    FontStyle _fontStyle = FontStyle::Normal;
    std::unique_ptr<Cache> _cache;
};

}  // namespace widgets
