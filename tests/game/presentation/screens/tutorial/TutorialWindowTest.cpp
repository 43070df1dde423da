#include "game/presentation/screens/tutorial/TutorialWindow.h"

#include "TutorialGame.h"
#include "engine/ui/Label.h"

#include <gmock/gmock.h>

using Engine::Render::Rect;
using Engine::UI::Vec2;
using Presentation::WindowType;
using Presentation::Tutorial::TutorialWindow;

namespace
{

TEST(TutorialWindowGeometry, AdvisorMovesFromTheCentreTowardTheSideOfItsAlignment)
{
    const Vec2 centre{0, 100};
    const Vec2 positive{300, 100};
    const Vec2 negative{-200, 40};
    struct Case
    {
        float align;
        Vec2 expected;
    };
    for (const Case& c : {Case{0, {0, 100}}, Case{0.5f, {150, 100}}, Case{1, {300, 100}}, Case{3, {300, 100}},
                          Case{-0.5f, {-100, 70}}, Case{-1, {-200, 40}}, Case{-2, {-200, 40}}})
    {
        const Vec2 at = TutorialWindow::AdvisorPosition(centre, positive, negative, c.align);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << "align " << c.align;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << "align " << c.align;
    }
}

// Whether a point lies in the box of two corners (edges included, as the drawn rectangles touch).
bool Inside(const TutorialWindow::Box& box, Vec2 p)
{
    const Rect r = box.Bounds();
    return r.w > 0 && r.h > 0 && p.x > r.x && p.x < r.XMax() && p.y > r.y && p.y < r.YMax();
}

TEST(TutorialWindowGeometry, FourRectanglesCoverTheWindowOnceExceptTheHole)
{
    const std::array<Vec2, 4> window{Vec2{-540, -960}, Vec2{-540, 960}, Vec2{540, 960}, Vec2{540, -960}};
    // Holes in the middle, touching an edge, and in a corner.
    const std::vector<Rect> holes{{-100, -50, 300, 120}, {-540, 200, 200, 200}, {340, 760, 200, 200}};
    for (const Rect& hole : holes)
    {
        const std::array<Vec2, 4> target{Vec2{hole.x, hole.y}, Vec2{hole.x, hole.YMax()},
                                         Vec2{hole.XMax(), hole.YMax()}, Vec2{hole.XMax(), hole.y}};
        const auto boxes = TutorialWindow::OverlayBoxes(window, target);
        for (float x = -535; x < 540; x += 10)
        {
            for (float y = -955; y < 960; y += 10)
            {
                int covering = 0;
                for (const auto& box : boxes)
                {
                    covering += Inside(box, {x, y}) ? 1 : 0;
                }
                const bool inHole = x > hole.x && x < hole.XMax() && y > hole.y && y < hole.YMax();
                ASSERT_EQ(covering, inHole ? 0 : 1)
                    << "at " << x << "," << y << " with a hole at " << hole.x << "," << hole.y;
            }
        }
    }
}

TEST(TutorialWindowGeometry, WithoutAHoleTheFirstRectangleCoversTheWindowAndTheOthersAreEmpty)
{
    const std::array<Vec2, 4> window{Vec2{-540, -960}, Vec2{-540, 960}, Vec2{540, 960}, Vec2{540, -960}};
    const auto boxes = TutorialWindow::OverlayBoxes(window, std::nullopt);
    EXPECT_EQ(boxes[0].Bounds(), (Rect{-540, -960, 1080, 1920}));
    for (size_t i = 1; i < boxes.size(); ++i)
    {
        EXPECT_TRUE(boxes[i].Bounds().Empty()) << i;
    }
}

TEST(TutorialWindowGeometry, ArrowStandsAboveTheMiddleOfTheTopEdge)
{
    const Vec2 at =
        TutorialWindow::ArrowPosition({Vec2{100, 200}, Vec2{100, 300}, Vec2{180, 300}, Vec2{180, 200}});
    EXPECT_FLOAT_EQ(at.x, 140);
    EXPECT_FLOAT_EQ(at.y, 300 + TutorialWindow::arrowRaise);
    // Without room above, below the bottom edge.
    const std::array<Vec2, 4> high{Vec2{100, 900}, Vec2{100, 950}, Vec2{180, 950}, Vec2{180, 900}};
    EXPECT_FALSE(TutorialWindow::ArrowBelow(high, 20, 1000));
    EXPECT_TRUE(TutorialWindow::ArrowBelow(high, 60, 1000));
    const Vec2 below = TutorialWindow::ArrowPositionBelow(high);
    EXPECT_FLOAT_EQ(below.x, 140);
    EXPECT_FLOAT_EQ(below.y, 900 - TutorialWindow::arrowRaise);
    // The advisor keeps clear of the hole: below the centre for a hole above it, else above.
    EXPECT_EQ(TutorialWindow::AdvisorHeight(0, 300.0f), TutorialWindow::advisorLow);
    EXPECT_EQ(TutorialWindow::AdvisorHeight(0, -300.0f), TutorialWindow::advisorHigh);
    EXPECT_EQ(TutorialWindow::AdvisorHeight(0, std::nullopt), TutorialWindow::advisorMiddle);
}

class TutorialWindowTest : public Testing::TutorialGame
{
protected:
    void Show(TutorialWindow::Data data)
    {
        Windows().CloseAll(WindowType::Tutorial);
        TutorialWindow::Open(std::move(data));
        Settle();
    }

    Engine::UI::Widget& Dark(size_t i) { return *Overlay().overlays[i]; }
    bool Shown(const Engine::Ref<Engine::UI::Widget>& widget)
    {
        return widget.Get() != nullptr && widget->ActiveInHierarchy();
    }
    // The widget that takes a press at a widget's centre.
    Engine::UI::Widget* HitAt(const Engine::UI::Widget& widget)
    {
        const Vec2 p = PointOf(widget);
        return ui->HitTest({p.x, ui->GetScreen().Height() - p.y});
    }
    // Whether a press at a widget's centre lands on the dark cover.
    bool Covered(const Engine::UI::Widget& widget)
    {
        const Engine::UI::Widget* cover = Overlay().Rect()->Find("Cover");
        for (const Engine::UI::Widget* at = HitAt(widget); at != nullptr; at = at->Parent())
        {
            if (at == cover)
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TutorialWindowTest, AFreshGameGreetsWithTheFirstTextOverTheDarkenedMap)
{
    ASSERT_TRUE(OverlayOpen());
    TutorialWindow& overlay = Overlay();
    ASSERT_NE(overlay.data, nullptr);
    ASSERT_TRUE(overlay.data->advisor);
    EXPECT_EQ(overlay.data->advisor->textId, "tutorial_menu_1");
    EXPECT_TRUE(Shown(overlay.advisorGroup));
    EXPECT_TRUE(Shown(overlay.advisorButton));
    EXPECT_TRUE(overlay.arrows.empty());
    // Pictures other than the record's are greyed.
    EXPECT_EQ(overlay.advisorIcons[0]->material, Engine::UI::Image::Material::Normal);
    EXPECT_NE(overlay.advisorIcons[1]->material, Engine::UI::Image::Material::Normal);
    // The whole map lies under the cover: a press on a node lands on the dark part.
    Engine::UI::Widget* node = Presentation::WindowManager::Instance()
                                   ->GetWindow(WindowType::StageList)
                                   .Rect()
                                   ->Find("World-0/Path/Nodes/Node-0");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(Covered(*node));
    // The back key is ignored; the continue button completes the step.
    Windows().PressBack();
    Settle();
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(Tutorial().Phase(), State::TutorialPhase::Start);
    // Pressed twice before the overlay has closed, it completes one step.
    overlay.ActionAdvisorPressed();
    overlay.ActionAdvisorPressed();
    Settle();
    EXPECT_EQ(Tutorial().Phase(), State::TutorialPhase::Battle1);
    EXPECT_EQ(Tutorial().Step(), 0);
    EXPECT_EQ(Overlay().data->advisor->textId, "tutorial_menu_2");
}

TEST_F(TutorialWindowTest, ARecordShowsOnlyItsParts)
{
    // No advisor: nothing of him shows; an advisor without an action has no continue button.
    Show({});
    EXPECT_FALSE(Shown(Overlay().advisorGroup));
    TutorialWindow::Data speech;
    speech.advisor = TutorialWindow::Advisor{nullptr, -1, 1, "tutorial_menu_2"};
    Show(std::move(speech));
    EXPECT_TRUE(Shown(Overlay().advisorGroup));
    EXPECT_FALSE(Shown(Overlay().advisorButton));
    EXPECT_EQ(Overlay().advisorIcons[1]->material, Engine::UI::Image::Material::Normal);
    // Without an overlay nothing is dark.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Dark(i).LocalRect().Empty()) << i;
    }
}

TEST_F(TutorialWindowTest, ACoverWithoutAHoleTakesEveryPressForItsAction)
{
    int presses = 0;
    TutorialWindow::Data data;
    data.overlay = TutorialWindow::Overlay{[&presses] { ++presses; }, nullptr};
    Show(std::move(data));
    Engine::UI::Widget& window = *Overlay().Rect();
    EXPECT_FLOAT_EQ(Dark(0).Size().x, window.Size().x);
    EXPECT_FLOAT_EQ(Dark(0).Size().y, window.Size().y);
    Tap(window);
    EXPECT_EQ(presses, 1);
}

TEST_F(TutorialWindowTest, TheHoleAndTheArrowFollowTheirTargetAndTheArrowGoesWithIt)
{
    Engine::UI::Widget& map = *Windows().GetWindow(WindowType::StageList).Rect();
    auto& target = map.Add<Engine::UI::Widget>("TestTarget");
    target.anchorMin = target.anchorMax = {0.5f, 0.5f};
    target.sizeDelta = {200, 100};
    int presses = 0;
    TutorialWindow::Data data;
    data.overlay = TutorialWindow::Overlay{[&presses] { ++presses; }, &target};
    data.arrow = TutorialWindow::Arrow{&target};
    Show(std::move(data));
    ASSERT_EQ(Overlay().arrows.size(), 1u);
    // A press in the hole reaches the screen below, not the cover; beside it, the cover.
    EXPECT_FALSE(Covered(target));
    EXPECT_TRUE(Covered(*map.Find("World-0/Path/Nodes/Node-0")));
    Tap(target);
    EXPECT_EQ(presses, 0);
    // The target moves: the hole and the arrow move with it.
    target.anchoredPosition = {150, -300};
    Frames(3);
    const auto corners = target.WorldCorners();
    const Vec2 arrowAt = Overlay().arrows.front()->WorldPosition();
    EXPECT_NEAR(arrowAt.x, (corners[1].x + corners[2].x) / 2, 0.5f);
    EXPECT_NEAR(arrowAt.y, corners[1].y + TutorialWindow::arrowRaise, 0.5f);
    EXPECT_FALSE(Covered(target));
    Tap(target);
    EXPECT_EQ(presses, 0);
    // Hidden, then gone: no arrow, and the cover closes over the whole window.
    target.SetActive(false);
    Frames(3);
    EXPECT_TRUE(Overlay().arrows.empty());
    EXPECT_FLOAT_EQ(Dark(0).Size().y, Overlay().Rect()->Size().y);
    target.SetActive(true);
    Frames(3);
    EXPECT_EQ(Overlay().arrows.size(), 1u);
    target.Destroy();
    Frames(3);
    EXPECT_TRUE(Overlay().arrows.empty());
    EXPECT_FLOAT_EQ(Dark(0).Size().y, Overlay().Rect()->Size().y);
}

} // namespace
