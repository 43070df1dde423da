#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine::Render;

namespace
{

// The text cut at every break opportunity.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at : LineBreakOffsets(text))
    {
        out.push_back(text.substr(start, at - start));
        start = at;
    }
    out.push_back(text.substr(start));
    return out;
}

TEST(LineBreaker, BreaksEachScriptByItsRulesAndNeverPartsANumber)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        // Thai has no spaces between words: the dictionary finds them.
        {"สวัสดีครับยินดีต้อนรับ", {"สวัสดี", "ครับ", "ยินดี", "ต้อนรับ"}},
        // Japanese may break between most characters, but not inside "10" nor between it and its unit.
        {"攻撃力が10回上がる", {"攻", "撃", "力", "が", "10回", "上", "が", "る"}},
        {"残り25%", {"残", "り", "25%"}},
        // Russian breaks after spaces; a number keeps the word after it.
        {"Наносит 12 урона врагу", {"Наносит ", "12 урона ", "врагу"}},
        {"Every 3 turns", {"Every ", "3 turns"}},
        {"Ходов между атаками: 3", {"Ходов ", "между ", "атаками: ", "3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Words(c.text), c.words) << c.text;
    EXPECT_TRUE(LineBreakOffsets("").empty());
}

TEST(LineBreaker, RightToLeftTextKeepsItsDigitsLeftToRight)
{
    // "damage 25 points": Arabic words right to left, the number inside them left to right.
    const std::string text = "الضرر 25 نقطة";
    const BidiLevels bidi = ResolveBidi(text);
    ASSERT_TRUE(bidi.rightToLeft);
    ASSERT_EQ(bidi.levels.size(), text.size());
    const size_t digits = text.find("25");
    EXPECT_EQ(bidi.levels[0] % 2, 1);
    EXPECT_EQ(bidi.levels[digits] % 2, 0);
    EXPECT_EQ(bidi.levels[digits + 1], bidi.levels[digits]);
    EXPECT_EQ(bidi.levels.back() % 2, 1);
    // Runs of levels 1, 2, 1 show the last word leftmost and the first rightmost.
    EXPECT_EQ(VisualOrder({1, 2, 1}), (std::vector<int>{2, 1, 0}));
    // A left-to-right text with an Arabic word keeps its order around it.
    EXPECT_EQ(VisualOrder({0, 1, 0}), (std::vector<int>{0, 1, 2}));
    const BidiLevels latin = ResolveBidi("Level 10");
    EXPECT_FALSE(latin.rightToLeft);
    for (uint8_t level : latin.levels)
        EXPECT_EQ(level, 0);
}

} // namespace
