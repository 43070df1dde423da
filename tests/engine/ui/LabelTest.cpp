#include "engine/ui/Label.h"

#include "engine/render/SpriteCatalogue.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine::UI;
using Kind = RichSpan::Kind;

namespace
{

TEST(RichText, ParsesTheTagsAndKeepsUnknownOnesAsText)
{
    const auto spans = ParseRichText("<voffset=-2.4><size=120%><sprite name=hard></size></voffset> 25<br>"
                                     "<#FF0000>red <s>old</s></color><b>x</b> <i>kept</i>");
    // Guards the fixed indices below, which go up to 5; the unknown <i> tag adds its text after
    // them.
    ASSERT_GE(spans.size(), 7u);
    EXPECT_EQ(spans[0].kind, Kind::Sprite);
    EXPECT_EQ(spans[0].text, "hard");
    EXPECT_FLOAT_EQ(spans[0].sizeScale, 1.2f);
    EXPECT_FLOAT_EQ(spans[0].verticalOffset, -2.4f);
    EXPECT_EQ(spans[1].text, " 25");
    // The closing tag brings the scale back from 1.2 to 1.
    EXPECT_FLOAT_EQ(spans[1].sizeScale, 1);
    EXPECT_EQ(spans[2].kind, Kind::LineBreak);
    EXPECT_EQ(spans[3].text, "red ");
    ASSERT_TRUE(spans[3].color);
    EXPECT_EQ(*spans[3].color, Engine::Render::Color::Rgb(0xFF0000));
    EXPECT_EQ(spans[4].text, "old");
    EXPECT_TRUE(spans[4].strikethrough);
    EXPECT_TRUE(spans[5].bold);
    EXPECT_EQ(StripRichText("<sprite name=life> 10 / 20"), " 10 / 20");
    // An unknown tag stays as written, and so does a known one whose value is no number.
    EXPECT_EQ(StripRichText("a <i>b</i> <size=x>c"), "a <i>b</i> <size=x>c");
    EXPECT_EQ(StripRichText("<size=50>big</size>\nnext"), "big\nnext");
}

struct LabelFixture : ::testing::Test
{
    Engine::Runtime runtime;
    // Built from runtime, so runtime has to be declared above it: members are made in that order
    // and destroyed in reverse.
    UiSystem ui{runtime};
    Engine::Render::SpriteCatalogue sprites;
    // Points into the widget tree, which ui holds; the fixture does not delete it.
    Label* label = nullptr;
    void SetUp() override
    {
        ui.GetScreen().SetSize({1080, 1920});
        // Twice as wide as it is tall, which the inline sprite test relies on.
        sprites.Add("life", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)");
        ui.SetSprites(&sprites);
        auto& canvas = ui.Root().Add<Widget>("Canvas");
        canvas.MakeCanvas();
        label = &canvas.Add<Label>("Label");
        label->sizeDelta = {400, 300};
        label->fontSize = 40;
    }
    void Frame() { ui.Frame(0.016f); }
};

TEST_F(LabelFixture, TextIsLaidOutOnceUntilItChanges)
{
    label->SetText("Hello world");
    Frame();
    // Taken as the starting point, so the checks below count just the layouts that come after the
    // first frame.
    const size_t first = label->LayoutCount();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(label->LayoutCount(), first);
    label->SetText("Hello world"); // same text
    Frame();
    EXPECT_EQ(label->LayoutCount(), first);
    label->SetText("Changed");
    Frame();
    EXPECT_EQ(label->LayoutCount(), first + 1);
    // A new box width can move the line breaks, so it costs one layout, as does the new font size
    // below.
    label->sizeDelta = {300, 300};
    Frame();
    EXPECT_EQ(label->LayoutCount(), first + 2);
    label->fontSize = 20;
    Frame();
    EXPECT_EQ(label->LayoutCount(), first + 3);
}

TEST_F(LabelFixture, WrapsWordsAndBreaksCjkAnywhere)
{
    // Approximate metrics: a Latin letter is 0.55 of the size, a CJK one the whole size.
    label->SetText("aaaa bbbb cccc dddd");
    Frame();
    const auto& pieces = label->Pieces();
    ASSERT_FALSE(pieces.empty());
    // Counts lines by watching the top of the pieces: a step down of more than 1 starts a new
    // line, while smaller differences within a line are ignored.
    float lines = 1, lastTop = pieces.front().box.y;
    for (const auto& p : pieces)
        if (p.box.y > lastTop + 1)
        {
            ++lines;
            lastTop = p.box.y;
        }
    EXPECT_EQ(lines, 2); // 19 letters x 22 = 418 > 400: the last word wraps
    // 15 characters x 40 = 600 without a single space, so the text fits the 400 wide box only if
    // it may break between characters.
    label->SetText("日本語のテキストを折り返します");
    float widest = 0;
    for (const auto& p : label->Pieces())
        widest = std::max(widest, p.box.x + p.box.w);
    EXPECT_LE(widest, 400.5f);
    // One line is 48 tall and two are 96, so more than 80 means that the text did wrap.
    EXPECT_GT(label->TextSize().y, 80);
}

TEST_F(LabelFixture, RunsCarryTheirScriptAndDirection)
{
    // Without wrapping each run stays in one piece, whatever its width.
    label->wrap = false;
    label->SetText("Hi Привет สวัสดี مرحبا 안녕");
    std::vector<std::pair<std::string, bool>> runs;
    // The spaces beside the right-to-left word run left to right in this text: runs of their own.
    for (const auto& p : label->Pieces())
        if (p.text.find_first_not_of(' ') != std::string::npos)
            runs.emplace_back(p.style.script, p.style.rightToLeft);
    // Five words in five scripts. Pieces of spaces were left out above, as they would add to the
    // count.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (std::pair<std::string, bool>{"Latn", false}));
    EXPECT_EQ(runs[1], (std::pair<std::string, bool>{"Cyrl", false}));
    EXPECT_EQ(runs[2], (std::pair<std::string, bool>{"Thai", false}));
    EXPECT_EQ(runs[3], (std::pair<std::string, bool>{"Arab", true}));
    EXPECT_EQ(runs[4], (std::pair<std::string, bool>{"Hang", false}));
    // Thai faces carry no Latin digits: a number before a Thai unit is a run of its own.
    label->SetText("23 ชม.");
    ASSERT_FALSE(label->Pieces().empty());
    EXPECT_EQ(label->Pieces().front().text.substr(0, 2), "23");
    EXPECT_EQ(label->Pieces().front().style.script, "Latn");
    const auto unit = std::find_if(label->Pieces().begin(), label->Pieces().end(),
                                   [](const auto& p) { return p.text.find("ชม") != std::string::npos; });
    ASSERT_NE(unit, label->Pieces().end());
    EXPECT_EQ(unit->style.script, "Thai");
    // A right-to-left text lays its runs out from the right.
    label->SetText("مرحبا abc");
    // Pieces are listed from left to right as drawn: "abc" comes last in the text but first here.
    const auto& p = label->Pieces();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].style.script, "Latn");
    EXPECT_LT(p[0].box.x, p[1].box.x);
}

TEST_F(LabelFixture, InlineSpritesTakeTheirAspectAndTheTagSize)
{
    label->wrap = false;
    // 200% of size 40 is 80, and the sprite stands 1.05 times as tall: 84, and 168 wide by its
    // aspect of 2 to 1.
    label->SetText("<size=200%><sprite name=life></size> 7");
    Frame();
    const auto& p = label->Pieces();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0].sprite);
    EXPECT_NEAR(p[0].box.w / p[0].box.h, 2.0f, 0.01f);
    EXPECT_NEAR(p[0].box.h, 80 * 1.05f, 0.5f);
    EXPECT_FALSE(p[1].sprite);
    // The text after the sprite must start at its right edge or beyond; the margin allows for
    // float rounding.
    EXPECT_GE(p[1].box.x, p[0].box.x + p[0].box.w - 0.01f);
}

TEST_F(LabelFixture, FittedLabelInAColumnTakesItsPreferredSize)
{
    // Child 0 is the canvas that SetUp added.
    auto& column = ui.Root().Child(0)->Add<Widget>("Column");
    column.SetLayout<VerticalLayout>().spacing = 10;
    column.SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    auto& a = column.Add<Label>("A");
    a.fontSize = 20;
    a.SetText("abcd"); // 4 x 11 = 44 wide, 24 tall
    a.SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    auto& b = column.Add<Label>("B");
    b.fontSize = 20;
    b.SetText("ab");
    Frame();
    Frame();
    // The wider label decides the width: "abcd" takes 44, "ab" just 22.
    EXPECT_NEAR(column.Size().x, 44, 0.01f);
    // Two lines of 24 and the spacing of 10 make 58; b counts with its preferred height although
    // it has no fit mode of its own.
    EXPECT_NEAR(column.Size().y, 24 + 10 + 24, 0.01f);
}

} // namespace

namespace
{

TEST_F(LabelFixture, LinesBreakByEachScriptsRulesAndRightToLeftDigitsStayInOrder)
{
    // Approximate metrics: a CJK character is 40 wide; 5 fit a line of 200.
    label->sizeDelta = {200, 300};
    // Four characters take 160, and "10" needs 44 more: 204 > 200, so the number moves to the next
    // line whole instead of being cut after its 1. There 44 + 3 x 40 = 164, and one more character
    // again makes 204.
    label->SetText("攻撃力が10回上がる");
    Frame();
    std::string line;
    // Negative until the first piece is seen, so that piece does not close an empty line.
    float top = -1;
    std::vector<std::string> lines;
    for (const auto& p : label->Pieces())
    {
        if (top >= 0 && p.box.y > top + 1)
        {
            lines.push_back(line);
            line.clear();
        }
        top = p.box.y;
        line += p.text;
    }
    // The last line has no piece after it to close it, so it is added here.
    lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"攻撃力が", "10回上が", "る"}));

    // Arabic with a number: the number is its own left-to-right run between the two words.
    label->sizeDelta = {800, 300};
    label->SetText("الضرر 25 نقطة");
    Frame();
    std::vector<std::pair<std::string, bool>> runs;
    for (const auto& p : label->Pieces())
        if (p.text.find_first_not_of(' ') != std::string::npos)
            runs.emplace_back(p.text, p.style.rightToLeft);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NE(runs[0].first.find("نقطة"), std::string::npos); // the last word is drawn leftmost
    // An exact match: the digits keep their order, and the spaces around them are not part of this
    // run.
    EXPECT_EQ(runs[1], (std::pair<std::string, bool>{"25", false}));
    EXPECT_TRUE(runs[2].second);
}

TEST_F(LabelFixture, ShrinksToFitItsBoxDownToItsSmallestSize)
{
    label->wrap = false;
    label->sizeDelta = {220, 60};
    label->SetText("Уровень 10 из 10"); // 16 letters x 22 = 352 units at full size
    Frame();
    // Shrinking has to be asked for: until minFontScale is lowered, the text stays at full size
    // and runs over.
    EXPECT_FALSE(label->FitsBox());
    label->minFontScale = 0.5f;
    Frame();
    EXPECT_TRUE(label->FitsBox());
    // 220 / 352 = 0.625 is the largest scale that fits the width, so the result lies between the
    // allowed 0.5 and that.
    EXPECT_LT(label->FitScale(), 0.65f);
    EXPECT_GE(label->FitScale(), 0.5f);
    // Wrapped text shrinks until its lines fit the height; a short text keeps its size.
    label->wrap = true;
    label->sizeDelta = {220, 100};
    // At full size a line of 220 holds two words (9 x 22 = 198), so six words need three lines,
    // 144 tall in a box of 100.
    label->SetText("aaaa bbbb cccc dddd eeee ffff");
    Frame();
    EXPECT_TRUE(label->FitsBox());
    EXPECT_LT(label->FitScale(), 1);
    label->SetText("ok");
    // The scale is worked out anew for each text: 44 by 48 fits, so nothing of the earlier
    // shrinking remains.
    EXPECT_EQ(label->FitScale(), 1);
}

} // namespace
