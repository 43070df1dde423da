// Renders every widget headless into a PNG in the build folder (widget_gallery.png), so that
// what the toolkit draws can be looked at, and checks a few pixels that show real faults.

#include "engine/anim/ParticleEffect.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Engine::UI;
using Engine::Render::Color;

namespace
{

const Color kInk = Color::Rgb(0x2A1F3D);
const Color kCream = Color::Rgb(0xFFF8E8);

// Places a label by its top left corner, measured rightwards and down from the parent's top left.
// Anchor and pivot both sit at {0, 1}, the top left where y runs upwards, so y is negated: a pos
// of {50, 40} becomes an anchoredPosition of {50, -40}.
Label& Text(Widget& parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
            Color color = kCream, Label::HAlign align = Label::HAlign::Left)
{
    auto& l = parent.Add<Label>(name);
    l.anchorMin = l.anchorMax = {0, 1};
    l.pivot = {0, 1};
    l.anchoredPosition = {pos.x, -pos.y};
    l.sizeDelta = box;
    l.fontSize = size;
    l.color = color;
    l.horizontal = align;
    l.SetText(text);
    return l;
}

// Uses the same placement as Text, so a sprite and a label given the same pos share their top left
// corner.
Image& Sprite(Widget& parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
              Image::Type type = Image::Type::Simple)
{
    auto& img = parent.Add<Image>(name);
    img.anchorMin = img.anchorMax = {0, 1};
    img.pivot = {0, 1};
    img.anchoredPosition = {pos.x, -pos.y};
    img.sizeDelta = size;
    img.SetSprite(sprite);
    img.type = type;
    return img;
}

// Builds a button from two children: a sliced background that fills it and a bold, centred,
// shadowed label added after it, so that the text lies on top.
Button& ButtonAt(Widget& parent, const std::string& name, const std::string& sprite, const std::string& text,
                 Vec2 pos, Vec2 size, float fontSize = 44)
{
    auto& b = parent.Add<Button>(name);
    b.anchorMin = b.anchorMax = {0, 1};
    b.pivot = {0, 1};
    b.anchoredPosition = {pos.x, -pos.y};
    b.sizeDelta = size;
    auto& bg = b.Add<Image>("Background");
    bg.Stretch();
    bg.SetSprite(sprite);
    bg.type = Image::Type::Sliced;
    // The button's state tint goes to this image, which is how a disabled button turns grey.
    b.targetGraphic = &bg;
    auto& label = b.Add<Label>("Label");
    // The second and fourth insets differ, 12 against 4, so the text sits 4 units off the middle
    // of the button's height.
    label.Stretch(10, 12, 10, 4);
    label.fontSize = fontSize;
    label.bold = true;
    label.horizontal = Label::HAlign::Center;
    label.shadowColor = kInk.WithAlpha(0.8f);
    label.shadowOffset = {0, -3};
    label.SetText(text);
    return b;
}

// Joins the UI to a headless renderer. The renderer measures text for the layout and reports the
// screen size, and a frame's draw list comes back to it through the presenter. The test framework
// builds a new fixture for each test, so textures and raster counts do not carry over from one to
// the next.
struct Gallery : ::testing::Test
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    Engine::Render::SpriteCatalogue sprites;
    // Made in SetUp because it is given the filled catalogue. Members are destroyed in reverse
    // order, so standing below sprites makes it go before the catalogue it was given.
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // sprites and the renderer without checking them again.
        ASSERT_GT(sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites"), 100u);
        Engine::Render::SdlRendererOptions options;
        options.width = 1080;
        options.height = 1920;
        renderer = std::make_unique<Engine::Render::SdlRenderer>(options, sprites);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        ui.SetSprites(&sprites);
        ui.SetMeasurer(&renderer->Measurer());
        // Asked through a callback, not stored as a number, so that a Resize of the renderer
        // reaches the layout in the next frame.
        ui.SetScreenSizeSource([this] { return renderer->OutputSize(); });
        ui.SetPresenter([this](const Engine::Render::DrawList& list) { renderer->Render(list, Color::Rgb(0x2F2646)); });
    }

    // Returns one pixel as 0xRRGGBB, without its alpha. Rows are stepped by pitch in bytes, since
    // a surface may pad them, and SDL unpacks the channels by the surface's own format. The
    // surface must have four bytes per pixel and x and y must lie inside it; neither is checked
    // here.
    uint32_t PixelAt(SDL_Surface* s, int x, int y)
    {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        uint32_t p = 0;
        // Copied byte by byte, as the row pointer is to bytes and reading it through a uint32_t
        // pointer would break the aliasing rules.
        std::memcpy(&p, row + x * 4, 4);
        uint8_t r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return (r << 16) | (g << 8) | b;
    }
};

// Fills a page of 1080 by 1920 from top to bottom at fixed coordinates. The pixel checks at the
// end repeat some of these numbers, so a widget that is moved here needs its check moved too.
TEST_F(Gallery, EveryWidgetDrawnHeadlessToPng)
{
    Widget& root = ui.Root();
    auto& canvas = root.Add<Widget>("Canvas");
    canvas.MakeCanvas();
    // Added first, so that everything after it is painted on top.
    Sprite(canvas, "Backdrop", "ui_frame_dark", {20, 20}, {1040, 1880}, Image::Type::Sliced);
    Text(canvas, "Title", "<b>Widget gallery</b>  <sprite name=hard> 120  <sprite name=soft> 4 500  <sprite name=orbs> 7",
         56, {50, 40}, {980, 80});

    // Buttons: sliced at several sizes, one disabled (grey tint).
    ButtonAt(canvas, "Blue", "ui_button_blue", "Play", {50, 140}, {300, 120});
    ButtonAt(canvas, "Green", "ui_button_green", "Upgrade", {370, 140}, {260, 100}, 40);
    ButtonAt(canvas, "Red", "ui_button_red", "Quit", {650, 140}, {170, 80}, 32);
    auto& disabled = ButtonAt(canvas, "Yellow", "ui_button_yellow", "Buy", {840, 140}, {190, 120});
    disabled.SetInteractable(false);

    // Sliced frames at several sizes.
    Sprite(canvas, "FrameSmall", "ui_frame_panel", {50, 290}, {120, 120}, Image::Type::Sliced);
    Sprite(canvas, "FrameWide", "ui_frame_panel", {190, 290}, {420, 120}, Image::Type::Sliced);
    Sprite(canvas, "FramePopup", "ui_frame_popup", {630, 290}, {400, 220}, Image::Type::Sliced);
    Text(canvas, "PopupTitle", "Settings", 44, {630, 300}, {400, 60}, kCream, Label::HAlign::Center);
    Sprite(canvas, "FrameTall", "ui_frame_panel", {50, 430}, {120, 300}, Image::Type::Sliced);

    // Toggles, a slider of whole numbers, a dropdown (opened).
    auto& toggle = canvas.Add<Toggle>("Toggle");
    // The same top left placement as in the helpers, written out because they create only labels,
    // images and buttons.
    toggle.anchorMin = toggle.anchorMax = toggle.pivot = {0, 1};
    toggle.anchoredPosition = {190, -430};
    toggle.sizeDelta = {96, 56};
    auto& offImg = toggle.Add<Image>("Off");
    offImg.Stretch();
    offImg.SetSprite("ui_toggle_off");
    auto& onImg = toggle.Add<Image>("On");
    onImg.Stretch();
    onImg.SetSprite("ui_toggle_on");
    // Only the On picture is tied to the state. The Off picture lies beneath it at the same size.
    toggle.graphic = &onImg;
    toggle.SetIsOn(true);
    Text(canvas, "ToggleLabel", "Music", 40, {300, 432}, {200, 56});
    Sprite(canvas, "Check", "ui_checkbox", {440, 430}, {56, 56});
    Sprite(canvas, "CheckMark", "ui_checkmark", {440, 430}, {56, 56});
    Text(canvas, "CheckLabel", "Sound", 40, {510, 432}, {120, 56});

    auto& slider = canvas.Add<Slider>("Slider");
    slider.anchorMin = slider.anchorMax = slider.pivot = {0, 1};
    slider.anchoredPosition = {190, -520};
    slider.sizeDelta = {420, 40};
    auto& track = slider.Add<Image>("Track");
    track.Stretch();
    track.SetSprite("ui_bar_bg");
    track.type = Image::Type::Sliced;
    auto& fill = slider.Add<Image>("Fill");
    fill.SetSprite("ui_bar_fill_green");
    fill.type = Image::Type::Sliced;
    fill.sizeDelta = {0, 0};
    auto& handle = slider.Add<Image>("Handle");
    handle.SetSprite("ui_slider_handle");
    handle.sizeDelta = {64, 64};
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // The maximum is set before the value, so that 7 is judged against 10. The text under the
    // slider is fixed and does not follow it.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.SetValue(7);
    Text(canvas, "SliderValue", "7 / 10", 36, {190, 570}, {420, 50});

    auto& dd = canvas.Add<Dropdown>("Dropdown");
    dd.anchorMin = dd.anchorMax = dd.pivot = {0, 1};
    dd.anchoredPosition = {190, -630};
    dd.sizeDelta = {420, 90};
    auto& ddBg = dd.Add<Image>("Background");
    ddBg.Stretch();
    ddBg.SetSprite("ui_button_plain");
    ddBg.type = Image::Type::Sliced;
    auto& ddCaption = dd.Add<Label>("Caption");
    // The inset of 70 on the right keeps long captions off the arrow, which takes 20 + 40 = 60
    // units from that edge.
    ddCaption.Stretch(28, 6, 70, 0);
    ddCaption.fontSize = 40;
    ddCaption.color = kInk;
    auto& arrow = dd.Add<Image>("Arrow");
    arrow.anchorMin = arrow.anchorMax = arrow.pivot = {1, 0.5f};
    arrow.anchoredPosition = {-20, 4};
    arrow.sizeDelta = {40, 40};
    arrow.SetSprite("ui_dropdown_arrow");
    // Caption and options are in place before SetValue, so that the chosen option has a text to
    // show and a label to show it in.
    dd.caption = &ddCaption;
    dd.options = {"English", "Русский", "日本語", "한국어"};
    dd.SetValue(1);
    dd.itemHeight = 70;

    // Texts in several scripts, and rich text.
    auto& column = canvas.Add<Widget>("Scripts");
    column.anchorMin = column.anchorMax = column.pivot = {0, 1};
    column.anchoredPosition = {640, -540};
    // The height starts at 0 because the fit below takes it from the stacked labels; the width
    // stays at 400.
    column.sizeDelta = {400, 0};
    auto& stack = column.SetLayout<VerticalLayout>();
    stack.spacing = 14;
    // The layout sets both sides of each label, so the {0, 0} and {400, 50} handed to Text below
    // are only starting values.
    stack.controlWidth = stack.controlHeight = stack.forceExpandWidth = true;
    column.SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    const std::pair<const char*, const char*> scripts[] = {
        {"Latin", "The quick brown fox jumps over the lazy dog."},
        {"Cyrillic", "Съешь же ещё этих мягких французских булок."},
        {"Japanese", "日本語のテキスト：敵を倒してください。"},
        {"Korean", "한국어 텍스트: 적을 물리치세요."},
        {"Thai", "ภาษาไทย: กรุณาเอาชนะศัตรู"},
        {"Arabic", "النص العربي: اهزم الأعداء"},
    };
    // Arabic reads from the right, so it is aligned there. The name is made a std::string for the
    // test because == on two const char pointers compares addresses, not letters.
    for (auto& [name, text] : scripts)
        Text(column, std::string("Text") + name, text, 38, {0, 0}, {400, 50}, kCream,
             std::string(name) == "Arabic" ? Label::HAlign::Right : Label::HAlign::Left);
    // Covers what plain labels do not: sprites between words, a colour nested in a size, a sprite
    // nested in a size and an offset, struck out text and a line break.
    Text(canvas, "Rich",
         "<sprite name=life> 120 / 150   <size=130%><#FFD23F>+25</color></size>\n"
         "<s>999</s> <#7FE3FF>499</color> <voffset=-2.4><size=120%><sprite name=hard></size></voffset>  "
         "<sprite name=st_freeze><sprite name=st_boost><sprite name=st_thorns>",
         34, {650, 370}, {380, 130});

    // A clipped scroll view of a vertical list, scrolled part way.
    auto& frame = Sprite(canvas, "ScrollFrame", "ui_frame_panel", {50, 900}, {560, 420}, Image::Type::Sliced);
    auto& scroll = frame.Add<ScrollView>("Scroll");
    scroll.Stretch(16, 16, 16, 16);
    auto& content = scroll.Add<Widget>("Content");
    // The content spans the width of the scroll view and hangs from its top edge. With the pivot
    // at the top as well, the height that the fit gives it grows downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& list = content.SetLayout<VerticalLayout>();
    list.spacing = 10;
    list.padding = {10, 10, 10, 10};
    list.controlWidth = true;
    list.forceExpandWidth = true;
    // Twelve rows of 96, eleven gaps of 10 and 20 of padding make 1152 + 110 + 20 = 1282 units,
    // far more than the 420 - 32 = 388 that the view shows, so there is something to clip and
    // scroll.
    content.SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    scroll.content = &content;
    const char* colours[] = {"Red", "Blue", "Cyan", "Green", "Purple", "Yellow", "Colorless"};
    for (int i = 0; i < 12; ++i)
    {
        auto& row = content.Add<Image>("Row" + std::to_string(i));
        row.SetSprite("ui_frame_panel");
        row.type = Image::Type::Sliced;
        // The width comes from the layout, while the height of 96 is the row's own.
        row.sizeDelta = {0, 96};
        auto& icon = row.Add<Image>("Icon");
        icon.anchorMin = icon.anchorMax = icon.pivot = {0, 0.5f};
        icon.anchoredPosition = {14, 0};
        icon.sizeDelta = {72, 72};
        icon.SetSprite(std::string("icon_cell_") + colours[i % 7]);
        auto& label = row.Add<Label>("Label");
        // The text starts at 100, clear of the icon, which ends at 14 + 72 = 86.
        label.Stretch(100, 0, 10, 0);
        label.fontSize = 36;
        label.color = kInk;
        label.SetText(std::string("Row ") + std::to_string(i + 1) + " · " + colours[i % 7]);
    }

    // Blocks with their selection glow, statuses, special blocks; fills; grey material.
    const char* statuses[] = {"Boost", "Drain", "Freeze", "Multi", "Mana", "Rock", "Stamina", "Thorns"};
    // One block for each of the seven colours. The status is picked by the same index, so the
    // eighth, Thorns, has no block here. Blocks are 120 wide and 140 apart; a badge starts 80 in
    // and is 48 wide, so it hangs 8 units over the block's right edge.
    for (int i = 0; i < 7; ++i)
    {
        Sprite(canvas, std::string("Block") + colours[i], std::string("icon_cell_") + colours[i],
               {50.0f + i * 140, 1350}, {120, 120});
        // Every other block gets the glow, so that blocks with and without it stand side by side.
        if (i % 2 == 0)
            Sprite(canvas, std::string("Glow") + colours[i], std::string("icon_cell_selected_") + colours[i],
                   {50.0f + i * 140, 1350}, {120, 120});
        Sprite(canvas, std::string("Status") + colours[i], std::string("icon_cell_status_") + statuses[i],
               {130.0f + i * 140, 1430}, {48, 48});
    }
    Sprite(canvas, "Stamina", "icon_cell_Stamina", {50, 1490}, {100, 100});
    Sprite(canvas, "Rock", "icon_cell_Rock", {160, 1490}, {100, 100});
    auto& grey = Sprite(canvas, "Grey", "icon_hero_sir_gawl", {270, 1490}, {100, 100});
    grey.material = Image::Material::Grey;
    Sprite(canvas, "HpBarBg", "ui_bar_bg", {390, 1510}, {300, 40}, Image::Type::Sliced);
    // This bar shows 60 percent by its width, 180 of 300, so the sliced ends keep their shape. The
    // two Filled images after it keep their full size and are cut by fillAmount.
    Sprite(canvas, "HpBar", "ui_bar_fill_red", {390, 1510}, {180, 40}, Image::Type::Sliced);
    auto& vertical = Sprite(canvas, "Vertical", "icon_hero_head_fennic", {705, 1490}, {100, 100}, Image::Type::Filled);
    vertical.fillMethod = Image::FillMethod::Vertical;
    vertical.fillAmount = 0.6f;
    auto& radial = Sprite(canvas, "Radial", "icon_weapon_background_Blue", {820, 1490}, {100, 100}, Image::Type::Filled);
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillAmount = 0.7f;
    auto& rotated = Sprite(canvas, "Rotated", "icon_weapon_eq_1", {935, 1490}, {100, 100});
    rotated.rotation = 20;

    // Portraits and icons of the content.
    const char* heroes[] = {"sir_gawl", "fennic", "liselle", "brosk", "umbrek", "mira", "torvald", "ysolde"};
    for (int i = 0; i < 8; ++i)
        Sprite(canvas, std::string("Hero") + heroes[i], std::string("icon_hero_head_") + heroes[i],
               {50.0f + i * 122, 1610}, {110, 110});
    const char* enemies[] = {"goblin", "bat", "slime", "skeleton", "imp", "frost_wisp", "witch", "golem", "lich", "demon_lord"};
    // The last head ends at 50 + 9 * 98 + 90 = 1022, inside the backdrop's right edge at 1060.
    for (int i = 0; i < 10; ++i)
        Sprite(canvas, std::string("Enemy") + enemies[i], std::string("icon_enemy_head_") + enemies[i],
               {50.0f + i * 98, 1730}, {90, 90});
    auto& fx = canvas.Add<Engine::Anim::ParticleEffect>("Sparks");
    fx.anchorMin = fx.anchorMax = {0, 1};
    fx.anchoredPosition = {970, -1420};
    fx.Play();

    // Two frames: the first lays out and opens the dropdown list, the second draws it all.
    ui.Frame(1.0f / 60);
    // Set only after a frame has given the content its height, since a normalized position is a
    // share of the hidden length: half of 1282 - 388 = 894 is 447 units.
    scroll.SetNormalizedPosition({0, 0.5f});
    dd.Show();
    ui.Frame(1.0f / 60);
    ui.Frame(1.0f / 60);

    const auto file = std::filesystem::path(RC_BINARY_DIR) / "widget_gallery.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    // Brings the picture to four bytes per pixel, as PixelAt requires.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    // The scroll view clips: just below its frame the backdrop shows, not a list row.
    const uint32_t belowScroll = PixelAt(rgba, 300, 1326);
    EXPECT_NE(belowScroll, 0xFFF8E8u);
    // A red block is red in its middle band, away from its white symbol.
    const uint32_t red = PixelAt(rgba, 50 + 20, 1350 + 60);
    EXPECT_GT((red >> 16) & 0xff, 150u);
    EXPECT_LT((red >> 8) & 0xff, 140u);
    // The grey copy has equal channels.
    const uint32_t g = PixelAt(rgba, 270 + 50, 1490 + 70);
    EXPECT_EQ((g >> 16) & 0xff, g & 0xff);
    SDL_FreeSurface(rgba);
    // Guards against a page that passes the colour checks while most of its sprites and texts are
    // absent.
    EXPECT_GT(renderer->CachedTextureCount(), 50u);
}

TEST_F(Gallery, FontsComeFromTheFallbackChainPerScript)
{
    // The cast is not checked at run time: it holds only while the renderer's measurer is an
    // SdlFontLibrary.
    auto& fonts = static_cast<Engine::Render::SdlFontLibrary&>(renderer->Measurer());
    Engine::Render::TextStyle style;
    style.pixelSize = 32;
    EXPECT_EQ(fonts.FamilyFor(style, "Hello"), "Roboto");
    // Matched by a part of the name, so the exact family that serves the script may differ.
    EXPECT_NE(fonts.FamilyFor(style, "日本語").find("CJK"), std::string::npos);
    EXPECT_NE(fonts.FamilyFor(style, "한국어").find("CJK"), std::string::npos);
    EXPECT_NE(fonts.FamilyFor(style, "ภาษาไทย").find("Thai"), std::string::npos);
    EXPECT_NE(fonts.FamilyFor(style, "مرحبا").find("Arabic"), std::string::npos);
    // An unknown family must end at the same default as an unset one, not at an empty name.
    style.family = "No Such Family";
    EXPECT_EQ(fonts.FamilyFor(style, "Hello"), "Roboto");
    // Shaped Arabic is narrower than its letters one by one (they join).
    style.family = "Roboto";
    // Script and direction are set before both measurements, so that the joining of the letters is
    // what tells the widths apart.
    style.script = "Arab";
    style.rightToLeft = true;
    float separate = 0;
    for (const char* letter : {"ب", "ي", "ت"})
        separate += fonts.Measure(style, letter).width;
    EXPECT_LT(fonts.Measure(style, "بيت").width, separate);
}

// Uses the renderer's raster count as the measure: frames that change nothing must not raise it,
// and a change must raise it only for what changed.
TEST_F(Gallery, TextAndSpritesAreRasterisedOnceWhileUnchanged)
{
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    Text(canvas, "T", "Cached text", 40, {10, 10}, {500, 60});
    Sprite(canvas, "S", "icon_cell_Red", {10, 100}, {100, 100});
    ui.Frame(1.0f / 60);
    const size_t first = renderer->RasterCount();
    // At least two, one for the label and one for the sprite.
    EXPECT_GE(first, 2u);
    for (int i = 0; i < 10; ++i)
        ui.Frame(1.0f / 60);
    EXPECT_EQ(renderer->RasterCount(), first);
    static_cast<Label*>(ui.Find("UI/Canvas/T"))->SetText("Changed text");
    ui.Frame(1.0f / 60);
    // Exactly one more: the new text. The sprite beside it must come from the cache.
    EXPECT_EQ(renderer->RasterCount(), first + 1);
    // While its size changes every frame (a popup growing in), a sprite is rasterised in coarse
    // steps only; once it holds still it gets one raster of its exact size.
    Widget* s = ui.Find("UI/Canvas/S");
    const size_t beforeGrowing = renderer->RasterCount();
    for (int i = 1; i <= 30; ++i)
    {
        // The scale runs from 0.5 + 1/60, about 0.517, up to 1.0 at i = 30, so each of the thirty
        // frames asks for a new size.
        s->scale = {0.5f + i / 60.0f, 0.5f + i / 60.0f};
        ui.Frame(1.0f / 60);
    }
    // The scale repeats here for the first time, which is what lets the sprite count as holding
    // still.
    ui.Frame(1.0f / 60);
    // Thirty sizes may cost six rasters at most, the final exact one included.
    EXPECT_LE(renderer->RasterCount() - beforeGrowing, 6u);
}

TEST_F(Gallery, HeadlessSurfaceResizesAndTheLayoutFollows)
{
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    auto& corner = Sprite(canvas, "Corner", "icon_cell_Green", {0, 0}, {108, 192});
    // A frame at the old size comes first, so that the next one has to replace a finished layout.
    ui.Frame(1.0f / 60);
    renderer->Resize(540, 960);
    ui.Frame(1.0f / 60);
    EXPECT_EQ(renderer->OutputSize(), (Vec2{540, 960}));
    const auto c = corner.WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their x distance is the width: 108 * 540 / 1080
    // = 54. The new size halves both sides, so the scale is 0.5 whichever side it is taken from.
    EXPECT_NEAR(c[2].x - c[0].x, 54, 0.01f); // a tenth of the width at either size
    const auto file = std::filesystem::path(RC_BINARY_DIR) / "gallery_resized.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    // At half scale this is the point {18, 60} of the tile in canvas units.
    const uint32_t green = PixelAt(shot, 9, 30); // the tile, beside its symbol
    EXPECT_GT((green >> 8) & 0xff, (green >> 16) & 0xff);
    SDL_FreeSurface(shot);
    // Leaves only the gallery picture in the build folder for people to look at.
    std::filesystem::remove(file);
}

} // namespace
