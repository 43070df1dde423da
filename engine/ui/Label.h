#pragma once

#include "engine/render/SpriteCatalogue.h"
#include "engine/render/TextMeasurer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace Engine::UI
{

// A rich-text label: text with inline sprites, sizes, vertical offsets, colours and strikes
// (see ParseRichText), wrapped into its rectangle and aligned. Each run of one script is shaped
// with that script and direction; a text whose first letter is right-to-left lays its runs out
// from the right. The laid-out text is kept until the text, the size or the scale changes.
class Label : public Widget
{
public:
    enum class HAlign
    {
        Left,
        Center,
        Right
    };
    enum class VAlign
    {
        Top,
        Middle,
        Bottom
    };

    explicit Label(std::string name = "Label");

    // Sets the text (rich text tags included).
    Label& SetText(std::string value);
    const std::string& Text() const { return text; }
    // The text as shown, without tags.
    std::string PlainText() const { return StripRichText(text); }

    std::string fontFamily = "Roboto";
    float fontSize = 36;
    bool bold = false;
    Color color = Color::White();
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1;
    // Outline-like shadow drawn below the text (offset in units, and colour); off when clear.
    Vec2 shadowOffset{0, -3};
    Color shadowColor = Color::Clear();
    // A text too big for the rectangle is drawn smaller, down to this fraction of its size (wrapped
    // text shrinks until its lines fit the height); 1 never shrinks.
    float minFontScale = 1;

    Vec2 PreferredSize() const override;
    void OnPopulate(DrawContext& context) override;

    // How many times the text has been laid out (measured) so far.
    size_t LayoutCount() const { return layoutCount; }
    // The size of the laid-out text in units.
    Vec2 TextSize();
    // Whether the laid-out text fits its rectangle: its width, and the height of its lines when
    // they wrap to more than one.
    bool FitsBox();
    // The fraction of the font size the text is drawn at (below 1 when it was shrunk to fit).
    float FitScale();

    // One placed piece: a shaped run or an inline sprite, in units from the rectangle's top-left
    // (y down).
    struct Placed
    {
        bool sprite = false;
        std::string text; // the run, or the sprite name
        Render::TextStyle style;
        Color color;
        Rect box;
    };
    // The placed pieces (laid out first when needed).
    const std::vector<Placed>& Pieces();

private:
    struct Key
    {
        std::string text;
        float width = -1;
        float height = -1;
        float minScale = 1;
        float pixelScale = 0;
        float fontSize = 0;
        std::string family;
        bool wrap = true;
        bool bold = false;
        float lineSpacing = 1;
        int horizontal = 0;
        bool operator==(const Key&) const = default;
    };
    void Relayout(Render::TextMeasurer& measurer, const Render::SpriteCatalogue* sprites, float width,
                  float pixelScale, bool wrapLines, std::vector<Placed>& outPlaced, Vec2& outSize);
    Key MakeKey(float width, float height, float pixelScale, bool wrapLines) const;
    bool Fits(float width, float height) const;
    Vec2 UnwrappedSize();
    bool EnsureLayout(float width, float pixelScale);

    std::string text;
    Key cached;
    std::vector<Placed> placed;
    Vec2 textSize{0, 0};
    float fitScale = 1;
    size_t lineCount = 0;
    size_t layoutCount = 0;
    bool valid = false;
    // The unwrapped size, kept apart from the drawn layout.
    Key preferredKey;
    Vec2 preferredSize{0, 0};
    bool preferredValid = false;
};

} // namespace Engine::UI
