/*
 * Builds small widget trees and checks what UiSystem makes of them: the draw list it builds and
 * the widget a point hits. Tree, canvas order, groups and clipping must give the same answer in
 * both, so several tests compare drawing with hit testing on one tree. Layout runs before
 * BuildDrawList, since the vertices depend on the laid-out rectangles. Widget and hit positions
 * count y upwards from the bottom of the screen, while the draw list counts y downwards from the
 * top, so expected numbers are converted between the two.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/SpriteCatalogue.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine::UI;
using Engine::Render::DrawCommand;

namespace
{

struct UiSystemFixture : ::testing::Test
{
    // Declared before ui, which is constructed from it; members are built in this order and
    // destroyed in reverse, so the runtime outlives the UI.
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    void SetUp() override { ui.GetScreen().SetSize({1080, 1920}); }

    // Adds an image that fills its parent. Within one canvas, panels added later are drawn over
    // earlier ones and are hit first.
    Image& Panel(Widget& parent, const std::string& name, Color c)
    {
        auto& img = parent.Add<Image>(name);
        img.Stretch();
        img.color = c;
        return img;
    }
    // The colours of the drawn quads, in drawing order.
    std::vector<Color> DrawnColours()
    {
        ui.Layout();
        const auto& list = ui.BuildDrawList();
        std::vector<Color> out;
        // Clip commands are passed over. A quad is two triangles, six vertices, so a step of 6
        // reads one colour per quad: a command of 12 vertices gives two colours, even though both
        // quads share one command.
        for (const auto& cmd : list.Commands())
            if (cmd.kind == DrawCommand::Kind::Triangles)
                for (uint32_t i = 0; i < cmd.count; i += 6)
                    out.push_back(list.Vertices()[cmd.first + i].color);
        return out;
    }
};

const Color kRed = Color::Rgb(0xFF0000), kGreen = Color::Rgb(0x00FF00), kBlue = Color::Rgb(0x0000FF),
            kWhite = Color::White();

TEST_F(UiSystemFixture, NestedCanvasesDrawAndTakeHitsBySortingOrder)
{
    // Root canvas A (order 0) holds a window canvas W (order 10, own sorting) and a plain child;
    // a second root canvas B (order 5) sits deeper in the tree under a plain container.
    auto& a = ui.Root().Add<Widget>("A");
    a.MakeCanvas(0);
    auto& aBg = Panel(a, "Bg", kRed);
    auto& w = a.Add<Widget>("Window");
    w.Stretch();
    w.MakeCanvas(10, true);
    auto& wBg = Panel(w, "Bg", kGreen);
    auto& holder = ui.Root().Add<Widget>("Holder");
    auto& b = holder.Add<Widget>("B");
    b.MakeCanvas(5);
    auto& bBg = Panel(b, "Bg", kBlue);
    auto& plain = Panel(a, "AfterWindow", kWhite); // same canvas as A: drawn with A, under B
    // Short of the screen's edge, so that no panel hides the canvases under it.
    for (Image* panel : {&aBg, &wBg, &bBg, &plain})
        panel->Stretch(1, 1, 1, 1);

    // The canvas orders 0, 5 and 10 decide, not the tree: both panels of A come first, then B,
    // then the window, although B was added to the tree after the window.
    const auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_EQ(colours[0], kRed);
    EXPECT_EQ(colours[1], kWhite);
    EXPECT_EQ(colours[2], kBlue);
    EXPECT_EQ(colours[3], kGreen);
    EXPECT_EQ(ui.HitTest({540, 960}), &wBg);

    // The window now sorts at 1, still over A at 0 but under B at 5. Switching off B and then the
    // window uncovers the next canvas each time, down to the later of A's two panels.
    w.Canvas()->sortingOrder = 1;
    EXPECT_EQ(ui.HitTest({540, 960}), &bBg);
    b.SetActive(false);
    EXPECT_EQ(ui.HitTest({540, 960}), &wBg);
    w.SetActive(false);
    EXPECT_EQ(ui.HitTest({540, 960}), &plain);
    (void)aBg;
}

TEST_F(UiSystemFixture, CanvasesUnderAPlainOpaqueColourOverTheWholeScreenAreNotDrawn)
{
    auto& under = ui.Root().Add<Widget>("Under");
    under.MakeCanvas(0);
    Panel(under, "Bg", kRed);
    auto& over = ui.Root().Add<Widget>("Over");
    over.MakeCanvas(5);
    auto& cover = Panel(over, "Cover", kBlue);
    // Only the cover's quad is left in the list; the red panel is dropped altogether rather than
    // painted over.
    EXPECT_EQ(DrawnColours(), std::vector<Color>{kBlue});

    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    // Each case breaks one condition for hiding what lies below. A gap of a single unit on one
    // side is enough, and a turned rectangle of the same size leaves the screen's corners open.
    const Case cases[] = {
        {"see-through", [&] { cover.color = Color::Rgb(0x0000FF, 0.5f); }},
        {"faded by its group", [&] { cover.transitionTint = Color::Rgb(0xFFFFFF, 0.5f); }},
        {"short of the edge", [&] { cover.Stretch(0, 0, 0, 1); }},
        {"turned", [&] { cover.rotation = 10; }},
        {"a sprite, which may have holes", [&] { cover.SetSprite("ui_frame"); }},
    };
    for (const Case& c : cases)
    {
        c.change();
        const auto colours = DrawnColours();
        // Stops here on an empty list, because front() below needs at least one element. The lower
        // canvas is drawn first, so its red must be at the front whatever the cover adds after it.
        ASSERT_FALSE(colours.empty()) << c.what;
        EXPECT_EQ(colours.front(), kRed) << c.what << ": the canvas under it still shows";
        // Undoes every change a case can make, so that the next one starts from a plain full
        // cover; the check after it proves that the canvas below is hidden again.
        cover.color = kBlue;
        cover.transitionTint = kWhite;
        cover.Stretch();
        cover.rotation = 0;
        cover.SetSprite("");
        EXPECT_EQ(DrawnColours(), std::vector<Color>{kBlue}) << c.what;
    }
    over.SetActive(false);
    EXPECT_EQ(DrawnColours(), std::vector<Color>{kRed});
}

TEST_F(UiSystemFixture, GroupAlphaMultipliesDownAndBlockingLetsHitsThrough)
{
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    auto& under = Panel(canvas, "Under", kRed);
    auto& outer = canvas.Add<Widget>("Outer");
    outer.Stretch();
    outer.Group().alpha = 0.5f;
    auto& inner = outer.Add<Widget>("Inner");
    inner.Stretch();
    inner.Group().alpha = 0.5f;
    auto& top = Panel(inner, "Top", kWhite);

    auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 2u);
    // 0.5 of the outer group times 0.5 of the inner one. With ignoreParentGroups set below, only
    // the inner 0.5 is left.
    EXPECT_NEAR(colours[1].a, 0.25f, 1e-5f);
    EXPECT_EQ(ui.HitTest({10, 10}), &top);

    inner.Group().ignoreParentGroups = true;
    colours = DrawnColours();
    EXPECT_NEAR(colours[1].a, 0.5f, 1e-5f);

    // Not blocking: hits go to what lies below; a group of alpha 0 still blocks.
    inner.Group().ignoreParentGroups = false;
    // Set on the outer group alone, yet it reaches Top through the inner group, whose own setting
    // is unchanged.
    outer.Group().blocksRaycasts = false;
    ui.Layout();
    EXPECT_EQ(ui.HitTest({10, 10}), &under);
    outer.Group().blocksRaycasts = true;
    outer.Group().alpha = 0;
    colours = DrawnColours();
    // Top is left out of the list at alpha 0, so only Under is drawn, but the pointer still finds
    // Top.
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(ui.HitTest({10, 10}), &top);

    // Interactable false reaches the widgets below the group.
    outer.Group().interactable = false;
    EXPECT_FALSE(top.GroupsInteractable());
    EXPECT_TRUE(under.GroupsInteractable());
}

TEST_F(UiSystemFixture, ScrollViewClipsItsContentInDrawingAndHitTesting)
{
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    canvas.Canvas()->scaleWithScreen = false;
    auto& scroll = canvas.Add<ScrollView>("Scroll");
    scroll.pivot = {0, 0};
    scroll.anchorMin = scroll.anchorMax = {0, 0};
    scroll.anchoredPosition = {100, 100};
    scroll.sizeDelta = {400, 300};
    auto& content = scroll.Add<Widget>("Content");
    // Hung from the top edge of the view, which spans y 100 to 400: the content reaches from 400
    // down to -600, and the item in it from 400 down to -100.
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 1000};
    scroll.content = &content;
    auto& item = content.Add<Image>("Item");
    item.SetAnchors({0, 1}, {1, 1});
    item.pivot = {0.5f, 1};
    item.sizeDelta = {0, 500}; // taller than the view: its lower part is clipped

    ui.Layout();
    const auto& list = ui.BuildDrawList();
    // Records that a clip command was found at all; without it the rectangle check in the loop
    // could be skipped unnoticed.
    bool clipped = false;
    for (const auto& cmd : list.Commands())
        if (cmd.kind == DrawCommand::Kind::Clip && cmd.clipped)
        {
            clipped = true;
            // y down: the view spans 1920-400 .. 1920-100.
            EXPECT_EQ(cmd.clip, (Rect{100, 1520, 400, 300}));
        }
    EXPECT_TRUE(clipped);
    EXPECT_EQ(ui.HitTest({150, 350}), &item);
    // Below the view the item still extends, but the clip hides it from the pointer.
    EXPECT_EQ(ui.HitTest({150, 50}), nullptr);
    // The last command restores the unclipped state.
    EXPECT_EQ(list.Commands().back().kind, DrawCommand::Kind::Clip);
    EXPECT_FALSE(list.Commands().back().clipped);
}

TEST_F(UiSystemFixture, SlicedImageKeepsItsCornersAndUnknownSpritesDrawNothing)
{
    Engine::Render::SpriteCatalogue sprites;
    // The slice borders read left 20, top 10, right 20, bottom 30, in units of the 100 by 100
    // picture.
    sprites.Add(
        "frame",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" data-slice="20 10 20 30"/>)");
    ui.SetSprites(&sprites);
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    canvas.Canvas()->scaleWithScreen = false;
    auto& frame = canvas.Add<Image>("Frame");
    frame.SetSprite("frame");
    frame.type = Image::Type::Sliced;
    frame.sizeDelta = {400, 200};
    auto& missing = canvas.Add<Image>("Missing");
    missing.SetSprite("no_such_sprite");
    ui.Layout();
    const auto& list = ui.BuildDrawList();
    // The unknown sprite adds no command and no vertices: the nine pieces of six vertices, 54 in
    // all, belong to the frame alone.
    ASSERT_EQ(list.TriangleCommandCount(), 1u);
    const auto& v = list.Vertices();
    ASSERT_EQ(v.size(), 9u * 6u);
    // The top-left piece: 20 wide, 10 tall (top border), texture 0..0.2 by 0..0.1.
    const auto& tl = v[6 * 6]; // pieces go bottom row first
    // Vertex 2 of a piece is the corner diagonally opposite vertex 0, so their difference gives
    // the width and height of the piece.
    EXPECT_NEAR(v[6 * 6 + 2].pos.x - tl.pos.x, 20, 1e-3f);
    EXPECT_NEAR(v[6 * 6 + 2].pos.y - tl.pos.y, 10, 1e-3f);
    EXPECT_NEAR(v[6 * 6 + 2].uv.x, 0.2f, 1e-5f);
    EXPECT_NEAR(v[6 * 6 + 2].uv.y, 0.1f, 1e-5f);
    // The middle stretches: 400 - 40 wide.
    EXPECT_NEAR(v[4 * 6 + 2].pos.x - v[4 * 6].pos.x, 360, 1e-3f);
}

TEST_F(UiSystemFixture, APlainSpriteIsAFillOfItsColourTimesTheTintInEveryImageType)
{
    Engine::Render::SpriteCatalogue sprites;
    sprites.Add("dim",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" )"
                R"(data-slice="4 4 4 4"><rect width="16" height="16" fill="#804020"/></svg>)");
    ui.SetSprites(&sprites);
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    // The sprite is one rectangle of a single colour over its whole view box, so it can be drawn
    // without a texture, and slicing or filling must not change that.
    for (const Image::Type type : {Image::Type::Simple, Image::Type::Sliced, Image::Type::Filled})
    {
        auto& image = Panel(canvas, "Dim", Color{1, 0.5f, 1, 0.5f});
        image.SetSprite("dim");
        image.type = type;
        ui.Layout();
        const auto& list = ui.BuildDrawList();
        ASSERT_EQ(list.TriangleCommandCount(), 1u);
        EXPECT_EQ(list.Commands().back().texture.source, Engine::Render::TextureKey::Source::None);
        const Color drawn = list.Vertices().back().color;
        // The sprite's colour is multiplied by the tint channel by channel: red stays 128/255,
        // green is halved from 64/255, and the opaque fill takes the tint's alpha of 0.5.
        EXPECT_NEAR(drawn.r, 0x80 / 255.0f, 1e-5f);
        EXPECT_NEAR(drawn.g, 0x40 / 255.0f * 0.5f, 1e-5f);
        EXPECT_NEAR(drawn.a, 0.5f, 1e-5f);
        // Taken out of drawing so that the next image type again yields exactly one command.
        image.SetActive(false);
    }
}

TEST_F(UiSystemFixture, SafeAreaPanelKeepsClearOfASimulatedNotch)
{
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    auto& safe = canvas.Add<SafeAreaPanel>("Safe");
    auto& bar = safe.Add<Widget>("TopBar");
    bar.SetAnchors({0, 1}, {1, 1});
    // With its pivot on the top edge the bar grows downwards, so its height of 100 does not enter
    // into the top positions checked below.
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 100};
    ui.GetScreen().SimulateNotch(100, 50);
    // 100 off the top and 50 off the bottom leave 1920 - 150 = 1770, starting at y 50.
    EXPECT_EQ(ui.GetScreen().SafeArea(), (Rect{0, 50, 1080, 1770}));
    ui.Layout();
    EXPECT_NEAR(bar.WorldCorners()[2].y, 1920 - 100, 0.01f);
    EXPECT_NEAR(safe.WorldCorners()[0].y, 50, 0.01f);
    // Resized, the panel follows at once.
    ui.GetScreen().SetSize({540, 960});
    ui.Layout();
    EXPECT_NEAR(bar.WorldCorners()[2].y, 960 - 100, 0.01f);
    ui.GetScreen().SimulateNotch(0, 0);
    ui.Layout();
    EXPECT_NEAR(bar.WorldCorners()[2].y, 960, 0.01f);
}

} // namespace
