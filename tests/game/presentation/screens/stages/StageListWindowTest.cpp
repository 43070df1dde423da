/*
 * Checks the map of stages in a started game: its pages, nodes, connecting lines, completion
 * counts and the marker on the next stage. Tests win a number of stages, let frames pass and read
 * the page widgets by path, or follow the window's own references to nodes and lines. A page's
 * nodes are brought up to date when the page is shown, so a test turns to a page before it reads
 * nodes there. The last test saves and builds the whole runtime again to see on which page the map
 * opens.
 */
#include "StartedGame.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/presentation/screens/stages/StageDetailsWindow.h"
#include "game/presentation/screens/stages/StageListLine.h"
#include "game/presentation/screens/stages/StageListWindow.h"

#include <cmath>

using Presentation::WindowType;
using Presentation::Screens::StageListLine;
using Presentation::Screens::StageListWindow;

namespace
{

// Mixes two ways in: Map() reaches the window's fields, while the path helpers read what the
// widgets show.
class StageListWindowTest : public Testing::StartedGame
{
protected:
    StageListWindow& Map() { return WindowOf<StageListWindow>(WindowType::StageList); }

    std::string Text(const std::string& path)
    {
        // Works on hidden pages too, as the tests read the count of a page that is not shown. A
        // missing label gives the fallback text.
        auto* label = dynamic_cast<Engine::UI::Label*>(Find(path));
        return label != nullptr ? label->Text() : "<none>";
    }

    // "locked", "open" or "done" by the groups a node shows.
    std::string NodeState(const std::string& node)
    {
        // The node has to exist, since the result of Find is used directly. Own flags are read, so
        // a node on a hidden page still has a state.
        const bool locked = Find(node + "/Locked")->ActiveSelf();
        const bool open = Find(node + "/Active")->ActiveSelf();
        const bool done = Find(node + "/Done")->ActiveSelf();
        if (locked && !open && !done)
        {
            return "locked";
        }
        // A finished node keeps its Active group and adds Done on top, so Done alone, or Locked
        // together with another group, is reported as mixed.
        if (open && !locked)
        {
            return done ? "done" : "open";
        }
        return "mixed";
    }

    // The marker is moved under the node it marks, so its parent tells which stage comes next.
    Engine::UI::Widget* IndicatorParent() { return Map().currentStageIndicator.Get()->Parent(); }
};

} // namespace

TEST_F(StageListWindowTest, PagesBindEveryStageInOrderWithALineBetweenConsecutiveNodes)
{
    const size_t stageCount = State::StageManager::Instance()->stages.size();
    ASSERT_GT(stageCount, 10u);
    // Runs on across the pages, so the stages must continue from one page to the next without a
    // gap or a repeat; the check after the loop shows that none is left over.
    size_t k = 0;
    for (const auto& world : Map().worlds)
    {
        ASSERT_NE(world.Get(), nullptr);
        const auto& nodes = world->stages;
        for (const auto& node : nodes)
        {
            ASSERT_NE(node->stage, nullptr);
            EXPECT_EQ(node->stage, &State::StageManager::Instance()->stages[k]) << "node " << k;
            ++k;
        }
        // n nodes, n - 1 lines, each from one node's centre to the next one's.
        auto* lines = world->lines.parent.Get();
        ASSERT_NE(lines, nullptr);
        // The page may be hidden at this point, so it is switched on before its lines are counted.
        world->GetNode().SetActive(true);
        EXPECT_EQ(lines->ChildCount(), nodes.size() - 1);
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
        {
            auto* line = lines->Child(i).GetComponent<Engine::UI::Widget>();
            auto* a = nodes[i]->GetNode().GetComponent<Engine::UI::Widget>();
            auto* b = nodes[i + 1]->GetNode().GetComponent<Engine::UI::Widget>();
            const float dx = b->anchoredPosition.x - a->anchoredPosition.x;
            const float dy = b->anchoredPosition.y - a->anchoredPosition.y;
            EXPECT_NEAR(line->anchoredPosition.x, (a->anchoredPosition.x + b->anchoredPosition.x) / 2, 1e-3);
            EXPECT_NEAR(line->anchoredPosition.y, (a->anchoredPosition.y + b->anchoredPosition.y) / 2, 1e-3);
            EXPECT_NEAR(line->sizeDelta.x, std::hypot(dx, dy), 1e-3);
            // Cosine and sine times the length must give back dx and dy. This checks the direction
            // without comparing angles, where 180 and -180 degrees would look different but mean
            // the same.
            EXPECT_NEAR(std::cos(line->rotation * 3.14159265f / 180) * std::hypot(dx, dy), dx, 1e-2);
            EXPECT_NEAR(std::sin(line->rotation * 3.14159265f / 180) * std::hypot(dx, dy), dy, 1e-2);
        }
    }
    EXPECT_EQ(k, stageCount);
}

TEST_F(StageListWindowTest, LinesBetweenVerticalOrStackedNodesStayFinite)
{
    auto& root = *Find("StageList");
    auto& a = root.Add<Engine::UI::Widget>("A");
    auto& b = root.Add<Engine::UI::Widget>("B");
    auto& line = root.Add<Engine::UI::Widget>("Line");
    // The height of 22 is there to show that linking changes only the length.
    line.sizeDelta = {1, 22};
    auto& link = line.GetNode().AddComponent<StageListLine>();
    struct Case
    {
        Engine::UI::Vec2 from, to;
        float length, rotation;
    };
    // Between nodes straight above each other dx is 0, and for two on the same spot dy is 0 as
    // well, so a plain slope would divide by zero. Up gives 90 degrees, down -90, and the same
    // spot a line of length 0 without rotation.
    for (Case c : {Case{{0, 0}, {0, 100}, 100, 90}, Case{{0, 100}, {0, 0}, 100, -90}, Case{{10, 10}, {10, 10}, 0, 0},
                   Case{{0, 0}, {-50, 0}, 50, 180}})
    {
        a.anchoredPosition = c.from;
        b.anchoredPosition = c.to;
        // One line is linked again for every case, so each link must replace the length and
        // rotation of the one before.
        link.LinkTo(a, b);
        EXPECT_FLOAT_EQ(line.sizeDelta.x, c.length);
        EXPECT_FLOAT_EQ(line.sizeDelta.y, 22);
        EXPECT_TRUE(std::isfinite(line.rotation));
        EXPECT_NEAR(line.rotation, c.rotation, 1e-3);
    }
}

TEST_F(StageListWindowTest, NodesAndCountsFollowTheStagesAndTheMarkerSitsOnTheNextStage)
{
    // A fresh player: the first page, stage 1 open, the rest locked, nothing done.
    EXPECT_EQ(Map().activeWorld, 0);
    EXPECT_EQ(NodeState("StageList/World-0/Path/Nodes/Node-0"), "open");
    EXPECT_EQ(NodeState("StageList/World-0/Path/Nodes/Node-1"), "locked");
    EXPECT_EQ(Text("StageList/World-0/Completion"), "0 / 12");
    EXPECT_EQ(Text("StageList/World-1/Completion"), "0 / 12");
    EXPECT_EQ(IndicatorParent(), Find("StageList/World-0/Path/Nodes/Node-0"));
    EXPECT_TRUE(Map().currentStageIndicator->ActiveSelf());
    // No loadout hero: the first hero's head.
    const std::string firstHero = State::HeroManager::Instance()->heroes.front().Id();
    EXPECT_EQ(Map().currentStageIndicatorIcon->Sprite(), "icon_hero_head_" + firstHero);

    // Winning while the map is open redraws it without changing the page shown.
    GiveLoadout();
    // Fourteen wins fill the 12 nodes of the first page and 2 of the second, which leaves the
    // third node there as the next stage.
    Win(14);
    Frames();
    EXPECT_EQ(NodeState("StageList/World-0/Path/Nodes/Node-0"), "done");
    EXPECT_EQ(NodeState("StageList/World-0/Path/Nodes/Node-11"), "done");
    EXPECT_EQ(Text("StageList/World-0/Completion"), "12 / 12");
    // The count of a page that is not shown is kept up to date as well, unlike its nodes.
    EXPECT_EQ(Text("StageList/World-1/Completion"), "2 / 12");
    EXPECT_EQ(Map().activeWorld, 0);
    // A page's nodes catch up when it is shown.
    Map().ActionGoRight();
    // Turning the page takes time, so enough frames pass for it to finish.
    Frames(40);
    EXPECT_EQ(NodeState("StageList/World-1/Path/Nodes/Node-1"), "done");
    EXPECT_EQ(NodeState("StageList/World-1/Path/Nodes/Node-2"), "open");
    EXPECT_EQ(NodeState("StageList/World-1/Path/Nodes/Node-3"), "locked");
    EXPECT_EQ(IndicatorParent(), Find("StageList/World-1/Path/Nodes/Node-2"));
    // With a loadout hero set, the marker shows that hero's head and no longer the first hero's.
    EXPECT_EQ(Map().currentStageIndicatorIcon->Sprite(),
              "icon_hero_head_" + State::ArenaManager::Instance()->hero->Id());

    // Every stage won: no stage to play next.
    Win(State::StageManager::Instance()->stages.size());
    EXPECT_FALSE(Map().currentStageIndicator->ActiveSelf());
}

TEST_F(StageListWindowTest, TheArrowsLeafThroughThePagesAndANodeOpensItsStage)
{
    // The first page has no left arrow at all and the last no right one: they are missing from the
    // tree, not just hidden.
    EXPECT_EQ(Find("StageList/World-0/Left"), nullptr);
    ASSERT_NE(Find("StageList/World-0/Right"), nullptr);
    const size_t pages = Map().worlds.size();
    EXPECT_EQ(Find("StageList/World-" + std::to_string(pages - 1) + "/Right"), nullptr);

    dynamic_cast<Engine::UI::Button*>(Find("StageList/World-0/Right"))->Press();
    Frames(40);
    EXPECT_EQ(Map().activeWorld, 1);
    // The page that was left must be switched off, or two pages would be shown on top of each
    // other.
    EXPECT_FALSE(Find("StageList/World-0")->ActiveSelf());
    EXPECT_TRUE(Find("StageList/World-1")->ActiveSelf());
    dynamic_cast<Engine::UI::Button*>(Find("StageList/World-1/Left"))->Press();
    Frames(40);
    EXPECT_EQ(Map().activeWorld, 0);
    EXPECT_TRUE(Find("StageList/World-0")->ActiveSelf());
    EXPECT_FALSE(Find("StageList/World-1")->ActiveSelf());

    // Thirteen wins open the stage at index 13. After the 12 nodes of the first page, that is
    // Node-1 on the second.
    Win(13);
    Map().ActionGoRight();
    Frames(40);
    dynamic_cast<Engine::UI::Button*>(Find("StageList/World-1/Path/Nodes/Node-1"))->Press();
    Settle();
    ASSERT_TRUE(Windows().IsOpen(WindowType::StageDetails));
    auto& popup = WindowOf<Presentation::Screens::StageDetailsWindow>(WindowType::StageDetails);
    EXPECT_EQ(popup.stage, &State::StageManager::Instance()->stages[13]);
    // The page that holds the stage is its chapter.
    EXPECT_EQ(popup.chapter, 1);
}

TEST_F(StageListWindowTest, ARestartedGameOpensOnTheLastPageWithAnOpenStage)
{
    Win(25);
    // Written out now because the game is torn down next, and the second start can only know what
    // was saved.
    State::SaveManager::Instance()->ForceSave();
    // A second start on the same preferences.
    ui.reset();
    runtime.reset();
    // Clears the state that outlives the runtime, as the end of a process would, while the saved
    // preferences stay.
    ResetProcessState();
    State::SaveManager::ResetForTests();
    Bootstrap::StateSnapshot::ResetForTests();
    runtime = std::make_unique<Engine::Runtime>();
    ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
    // Sprites and registrations have to be in place before the start scene loads and builds its
    // windows.
    ui->SetSprites(&sprites);
    Bootstrap::GameComposition::Register(*runtime);
    runtime->SetActiveScene(runtime->LoadScene(Bootstrap::GameComposition::startScene));
    // Stops as soon as startup completes and gives up after 120 frames. If it never completes, the
    // checks below fail.
    for (int frame = 0; frame < 120 && State::InitManager::Current() != State::InitPhase::Completed; ++frame)
    {
        Frames();
    }
    Settle();
    EXPECT_TRUE(State::StageManager::Instance()->stages[24].Done());
    // With 12 stages on each of the first two pages, the 25th win is Node-0 of the page at index
    // 2. The next open stage is Node-1 there, so the map must open on that page and not on the
    // first.
    EXPECT_EQ(Map().activeWorld, 2);
    EXPECT_TRUE(Find("StageList/World-2")->ActiveSelf());
    EXPECT_FALSE(Find("StageList/World-0")->ActiveSelf());
    EXPECT_EQ(IndicatorParent(), Find("StageList/World-2/Path/Nodes/Node-1"));
}
