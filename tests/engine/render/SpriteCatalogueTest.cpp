/*
 * Builds sprite catalogues from SVG text written in the tests, from temporary folders and from the
 * game's own assets, and checks what the catalogue reports. ParseHeader and PlainColor are called
 * on text alone, while ids, sizes and file contents go through Add, LoadFolder, IdAt, Find and At.
 * The folder tests rewrite files between calls, so a width serves as a mark of which version or
 * which file was read. The last test is a check on the assets rather than on the class.
 */
#include "engine/render/SpriteCatalogue.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

using Engine::Render::SliceBorder;
using Engine::Render::SpriteCatalogue;
using Engine::Render::Vec2;

namespace
{

// ParseHeader writes its results through the two reference arguments, so a root it can't use still
// has to give a defined size and border.
TEST(SpriteCatalogue, ReadsSizeAndSliceBordersFromTheSvgRoot)
{
    struct Case
    {
        const char* svg;
        Vec2 size;
        SliceBorder border;
    };
    // The attribute's second and fourth numbers change places in the initialiser: "10 20 30 40" is
    // expected as {10, 40, 30, 20}. With no usable size the result is 64 by 64: data-width must
    // not be taken for width, and a height of -3 is refused. A data-slice of two numbers gives no
    // border. The third case has a child with its own width, which must not replace the root's 12.
    const Case cases[] = {
        {R"(<svg xmlns="x" width="96" height="48" data-slice="10 20 30 40"/>)", {96, 48}, {10, 40, 30, 20}},
        {R"(<svg xmlns="x" viewBox="0 0 128 64"/>)", {128, 64}, {}},
        {R"(<svg xmlns="x" width="12px" height="8px"><rect width="1"/></svg>)", {12, 8}, {}},
        {R"(<svg xmlns="x" data-width="5" height="-3" data-slice="1 2"/>)", {64, 64}, {}},
        {"not an svg", {64, 64}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.svg);
        // Fresh for each case, so a result left over from the case before can't pass as this
        // one's.
        Vec2 size;
        SliceBorder border;
        SpriteCatalogue::ParseHeader(c.svg, size, border);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(border, c.border);
    }
    SpriteCatalogue catalogue;
    EXPECT_TRUE(catalogue.Add("a", "<svg/>"));
    EXPECT_FALSE(catalogue.Add("a", "<svg/>")); // the first one wins
    // Ids are compared with their case: "a" is there, "A" is not.
    EXPECT_FALSE(catalogue.Find("A"));
}

// A folder's sprite is read on the first ask for it; listing the ids reads none.
TEST(SpriteCatalogue, AFoldersSpriteIsReadWhenFirstAskedForAndNotWhenItsIdIsListed)
{
    // The process id keeps test runs going on at the same time out of each other's folder;
    // remove_all clears what an earlier run with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("sprite-catalogue-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the new text is in the
    // file before the catalogue is asked again.
    const auto write = [&](int width)
    { std::ofstream(folder / "icon.svg") << R"(<svg xmlns="x" width=")" << width << R"(" height="8"/>)"; };
    write(10);
    SpriteCatalogue catalogue;
    ASSERT_EQ(catalogue.LoadFolder(folder), 1u);
    EXPECT_EQ(catalogue.IdAt(0), "icon");
    // Rewritten between the listing and the first At: a size of 20 shows that LoadFolder did not
    // keep the 10 it could have read.
    write(20);
    EXPECT_EQ(catalogue.At(0).size, (Vec2{20, 8}));
    write(30);
    EXPECT_EQ(catalogue.At(0).size, (Vec2{20, 8})); // read once
    std::filesystem::remove_all(folder);
}

// Sub-folders count, hidden ones and other files do not; of two files of one name the first in
// path order (folder by folder) is kept.
TEST(SpriteCatalogue, AFoldersSvgFilesAreFoundInItsSubFoldersInPathOrder)
{
    const auto folder = std::filesystem::temp_directory_path() / ("sprite-folders-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    for (const char* sub : {"a", "a/deep", ".hidden"})
        std::filesystem::create_directories(folder / sub);
    const auto write = [&](const char* file, int width)
    { std::ofstream(folder / file) << R"(<svg xmlns="x" width=")" << width << R"(" height="8"/>)"; };
    // Each file has its own width, so a size tells which of the two icon.svg files was kept.
    write("icon.svg", 1);
    write("a/icon.svg", 2);
    write("a-b.svg", 3);
    write("a/deep/star.svg", 4);
    write(".hidden/ghost.svg", 5);
    write("notes.txt", 6);
    // The link gives star.svg a second path, link/star.svg; its id must still count once.
    std::filesystem::create_symlink(folder / "a/deep", folder / "link");
    SpriteCatalogue catalogue;
    // Six files give three ids: icon is there twice, ghost lies in a hidden folder and notes.txt
    // is no SVG.
    ASSERT_EQ(catalogue.LoadFolder(folder), 3u);
    // Paths are compared part by part, so folder "a" comes before "a-b.svg". Compared as plain
    // strings the order would differ, since '-' sorts before '/'.
    EXPECT_EQ(catalogue.IdAt(0), "star"); // a/deep/ before a/icon.svg before a-b.svg before icon.svg
    EXPECT_EQ(catalogue.IdAt(1), "icon");
    EXPECT_EQ(catalogue.At(1).size, (Vec2{2, 8}));
    EXPECT_EQ(catalogue.IdAt(2), "a-b");
    EXPECT_FALSE(catalogue.Find("ghost"));
    // A folder that does not exist counts as an empty one and raises no exception.
    EXPECT_EQ(catalogue.LoadFolder(folder / "missing"), 0u);
    std::filesystem::remove_all(folder);
}

TEST(SpriteCatalogue, OnlyOneOpaqueRectangleOverTheWholeSpriteIsPlain)
{
    struct Case
    {
        const char* body;
        // The colour expected as 0xRRGGBB, or nothing where the sprite must not count as plain.
        std::optional<uint32_t> plain;
    };
    // Each refused case breaks one condition: a row left uncovered, an offset, rounded corners,
    // opacity, a gradient fill, a second shape, or a shape that is no rectangle. The gradient case
    // uses the delimiter R"x( because its text contains )" and would end an ordinary raw string
    // early.
    const Case cases[] = {
        {R"(<defs></defs><rect width="16" height="16" fill="#0c0814"/>)", 0x0c0814},
        {R"(<rect x="0" y="0" width="16" height="16" fill="#FFFFFF"/>)", 0xffffff},
        {R"(<rect width="16" height="15" fill="#ffffff"/>)", std::nullopt},
        {R"(<rect x="1" width="16" height="16" fill="#ffffff"/>)", std::nullopt},
        {R"(<rect width="16" height="16" rx="2" fill="#ffffff"/>)", std::nullopt},
        {R"(<rect width="16" height="16" fill="#ffffff" opacity="0.5"/>)", std::nullopt},
        {R"x(<rect width="16" height="16" fill="url(#g)"/>)x", std::nullopt},
        {R"(<rect width="16" height="16" fill="#ffffff"/><rect width="2" height="2" fill="#000000"/>)",
         std::nullopt},
        {R"(<circle r="8" fill="#ffffff"/>)", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        const std::string svg =
            std::string(R"(<svg xmlns="x" width="16" height="16" viewBox="0 0 16 16">)") + c.body + "</svg>";
        const auto plain = SpriteCatalogue::PlainColor(svg, {16, 16});
        // Stops here when just one side has a value, so the expected colour can be dereferenced
        // below.
        ASSERT_EQ(plain.has_value(), c.plain.has_value());
        if (plain)
        {
            EXPECT_EQ(*plain, Engine::Render::Color::Rgb(*c.plain));
        }
    }
    // A view box other than the sprite's size scales the rectangle.
    EXPECT_FALSE(SpriteCatalogue::PlainColor(
        R"(<svg width="16" height="16" viewBox="0 0 32 32"><rect width="16" height="16" fill="#ffffff"/></svg>)",
        {16, 16}));
    SpriteCatalogue catalogue;
    // RC_SOURCE_DIR comes from the build. The lower bound makes a wrong or empty folder fail here,
    // before the ids below are looked up.
    ASSERT_GT(catalogue.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites"), 100u);
    // Find's result is dereferenced directly, so both ids have to stay in the assets folder.
    EXPECT_TRUE(catalogue.At(*catalogue.Find("ui_white")).plain);
    EXPECT_FALSE(catalogue.At(*catalogue.Find("ui_frame_panel")).plain);
}

// One check over the game's sprites: every family the screens build ids for is complete, and
// every sliceable sprite's borders fit inside it.
TEST(SpriteCatalogue, TheGamesSpritesAreCompleteAndWellFormed)
{
    SpriteCatalogue catalogue;
    ASSERT_GT(catalogue.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites"), 150u);
    std::vector<std::string> wanted{"hard", "soft", "orbs", "shard", "life", "stamina", "time", "ad",
                                    "icon_hard", "icon_soft", "icon_orbs", "icon_eq_random", "icon_hero_random", "icon_shard_random", "shop_bg_hero", "shop_bg_other",
                                    "icon_cell_Stamina", "icon_cell_Rock", "hero_attack_kill", "attack_enemy_wait",
                                    "attack_enemy_dmg", "attack_enemy_move", "icon_hero_empty", "icon_weapon_empty",
                                    "icon_weapon_empty_bg", "ui_frame_panel", "ui_frame_popup", "ui_button_blue",
                                    "ui_bar_bg", "fx_spark"};
    // Seven colours times nine families add 63 ids; a new colour needs a sprite in each family.
    for (const char* colour : {"Colorless", "Red", "Blue", "Cyan", "Green", "Purple", "Yellow"})
        for (const char* family : {"icon_cell_", "icon_cell_selected_", "icon_weapon_background_",
                                   "icon_weapon_mana_normal_", "icon_weapon_mana_change_", "icon_enemy_hp_normal_",
                                   "icon_enemy_hp_change_", "bg_obj_", "hero_attack_"})
            wanted.push_back(std::string(family) + colour);
    for (const char* status : {"Boost", "Drain", "Freeze", "Multi", "Mana", "Rock", "Stamina", "Thorns"})
        wanted.push_back(std::string("icon_cell_status_") + status);
    for (const char* tag : {"st_boost", "st_drain", "st_freeze", "st_multi", "st_mana", "st_thorns"})
        wanted.push_back(tag);
    for (int i = 0; i < 3; ++i)
        wanted.push_back("icon_cell_background_" + std::to_string(i));
    // EXPECT rather than ASSERT, so one run names all the missing sprites.
    for (const auto& id : wanted)
        EXPECT_TRUE(catalogue.Contains(id)) << id;
    for (size_t i = 0; i < catalogue.Count(); ++i)
    {
        // The files are read here, one At call at a time; the loop above checked ids alone.
        const auto& s = catalogue.At(static_cast<uint32_t>(i));
        SCOPED_TRACE(s.id);
        // Without this attribute an SVG keeps its proportions when it is rasterised at another
        // shape, and would not fill a stretched box.
        EXPECT_NE(s.svg.find("preserveAspectRatio=\"none\""), std::string::npos);
        // The small margin lets two borders meet exactly, as 16 + 16 in a sprite 32 wide, but not
        // overlap.
        EXPECT_LT(s.border.left + s.border.right, s.size.x + 0.01f);
        EXPECT_LT(s.border.top + s.border.bottom, s.size.y + 0.01f);
    }
}

} // namespace
