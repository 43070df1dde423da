/*
 * Drives the battle grid's view with presses and moves aimed at cell positions, then reads the
 * outcome from the arena's current chain, the recorded sounds and the slots' widgets. The battle
 * must start before the view is initialised, because Init takes that battle's grid. Test
 * coordinates count from zero while cell texts and slot names count from one, so (0, 1) reads back
 * as "1x2".
 */
#include "game/presentation/screens/battle/CellGrid.h"

#include "BattleScreenFixture.h"
#include "game/presentation/screens/battle/CellSlot.h"

using namespace Presentation::Battle;
using namespace State;

namespace
{

class CellGridTest : public Testing::BattleScreenFixture
{
protected:
    CellGrid* grid = nullptr;
    bool locked = false;
    std::vector<std::string> sounds;

    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        Start({{"goblin", BlockColor::Red}});
        grid = &canvas->Add<CellGrid>("Grid");
        // Four columns by five rows, which gives the 20 slots the first test counts.
        grid->sizeDelta = {4 * CellSlot::Size, 5 * CellSlot::Size};
        grid->Build();
        grid->playSound = [this](const std::string& id) { sounds.push_back(id); };
        // The lambda captures the fixture, so a test can flip locked after set-up and the grid
        // sees the new value at its next query.
        grid->Init(Grid(), [this] { return locked; });
        Frames(1);
    }
    // Looked up afresh on each call, so a later move aims at where the slot is then, even if the
    // grid has zoomed since the press.
    Engine::Render::Vec2 Center(int row, int col) { return grid->GetSlot(At(row, col))->WorldPosition(); }
    std::vector<std::string> ChainText() const
    {
        std::vector<std::string> out;
        for (const Cell* cell : arena->Grid().CurrentChain().Cells())
        {
            out.push_back(cell->ToString());
        }
        return out;
    }
};

} // namespace

TEST_F(CellGridTest, BuildsAViewPerCellNamedByItsPlace)
{
    ASSERT_EQ(grid->Slots().size(), 20u);
    EXPECT_EQ(grid->Slots()[0]->Name(), "Slot-1x1");
    // Slots run row by row: with four columns, index 7 is row 7 / 4 = 1 and column 7 % 4 = 3,
    // named 2x4 counting from one.
    EXPECT_EQ(grid->Slots()[7]->Name(), "Slot-2x4");
    EXPECT_NE(grid->Find("Move/Zoom/Cells/Slot-5x4"), nullptr);
    // The top-left cell sits above and left of the bottom-right one (rows count down the screen).
    EXPECT_LT(Center(0, 0).x, Center(4, 3).x);
    // World y grows upward, so the top row has the larger value.
    EXPECT_GT(Center(0, 0).y, Center(4, 3).y);
}

TEST_F(CellGridTest, DraggingBackOverThePreviousCellTakesTheLastCellBack)
{
    Put(1, 1, BlockColor::Red, BlockStatus::Boost);
    grid->PointerDown(Center(0, 0));
    EXPECT_TRUE(grid->ChainMode());
    grid->PointerMove(Center(0, 1));
    grid->PointerMove(Center(1, 1));
    // (0, 1) is the last cell but one of the three-cell chain, so moving onto it removes (1, 1)
    // and leaves two. The three moves make the three sounds expected below; the press adds none.
    grid->PointerMove(Center(0, 1));
    EXPECT_EQ(ChainText(), (std::vector<std::string>{"1x1", "1x2"}));
    // An extension, a buffed extension, and the step back onto a plain block.
    EXPECT_EQ(sounds, (std::vector<std::string>{"combat_artifact", "combat_artifact_buff", "combat_artifact"}));
    grid->PointerUp();
    EXPECT_FALSE(grid->ChainMode());
    EXPECT_EQ(ChainText(), (std::vector<std::string>{"1x1", "1x2"}));
    // The chain's views: dots on both cells, a link line on the second only, the end labels on the last.
    EXPECT_TRUE(grid->GetSlot(At(0, 0))->lineStatic->ActiveSelf());
    EXPECT_FALSE(grid->GetSlot(At(0, 0))->lineDynamic->ActiveSelf());
    EXPECT_TRUE(grid->GetSlot(At(0, 1))->lineDynamic->ActiveSelf());
    EXPECT_TRUE(grid->GetSlot(At(0, 1))->attackEndGroup->ActiveSelf());
    EXPECT_EQ(grid->GetSlot(At(0, 1))->attackEndMult->Text().back(), 'x');
}

TEST_F(CellGridTest, AVerticalLinkIsRotatedAQuarterTurn)
{
    grid->PointerDown(Center(0, 0));
    grid->PointerMove(Center(1, 0));
    grid->PointerUp();
    const CellSlot& second = *grid->GetSlot(At(1, 0));
    // The absolute value accepts a quarter turn either way. The line's length stays in sizeDelta.x
    // because the widget is rotated, not resized.
    EXPECT_NEAR(std::fabs(second.lineDynamic->rotation), 90.0f, 0.01f);
    EXPECT_NEAR(second.lineDynamic->sizeDelta.x, CellSlot::Size, 0.01f);
}

TEST_F(CellGridTest, PressOnTheLastCellContinuesAndAPressElsewhereLiftedStillKeepsTheChain)
{
    ASSERT_TRUE(grid->DrawChain({{0, 0}, {0, 1}}));
    // This cell ends the drawn chain, so the press resumes it and the move adds a third cell
    // instead of starting over.
    grid->PointerDown(Center(0, 1));
    grid->PointerMove(Center(0, 2));
    grid->PointerUp();
    EXPECT_EQ(ChainText(), (std::vector<std::string>{"1x1", "1x2", "1x3"}));
    Frames(90);  // past the double-tap window
    grid->PointerDown(Center(4, 3));
    grid->PointerUp();
    EXPECT_EQ(ChainText(), (std::vector<std::string>{"1x1", "1x2", "1x3"}));
}

TEST_F(CellGridTest, TwoPressesWithinTheWindowClearTheChain)
{
    ASSERT_TRUE(grid->DrawChain({{0, 0}, {0, 1}}));
    // Separates the drawing from the taps, so only the two presses below fall close together.
    Frames(90);
    grid->PointerDown(Center(3, 3));
    grid->PointerUp();
    // Ten frames stay within the double-tap window, whereas the 90 used elsewhere exceed it.
    Frames(10);
    grid->PointerDown(Center(3, 3));
    grid->PointerUp();
    EXPECT_TRUE(ChainText().empty());
}

TEST_F(CellGridTest, PressesAreIgnoredWhileAReplayRuns)
{
    locked = true;
    grid->PointerDown(Center(0, 0));
    grid->PointerMove(Center(0, 1));
    EXPECT_FALSE(grid->ChainMode());
    grid->PointerUp();
    EXPECT_TRUE(ChainText().empty());
    // The lock also makes DrawChain refuse, not just the pointer calls.
    EXPECT_FALSE(grid->DrawChain({{0, 0}, {0, 1}}));
}

TEST_F(CellGridTest, ZoomsInWhileDrawingAndBackAfter)
{
    grid->PointerDown(Center(0, 0));
    Frames(30);
    // The zoom has to reach its target within 30 frames, as the comparison allows only float
    // rounding.
    EXPECT_FLOAT_EQ(grid->CurrentZoom(), 1.5f);
    grid->PointerUp();
    Frames(30);
    EXPECT_FLOAT_EQ(grid->CurrentZoom(), 1.0f);
}

TEST_F(CellGridTest, AStageStartedAgainWhileShownRebindsTheViewsToTheNewCells)
{
    // Starting a battle rebuilds the grid's cells; the views let go of the old ones first (ASan
    // finds a view that still touches them), whether the grid is shown or not.
    Put(0, 0, BlockColor::Red, BlockStatus::None);
    // Leaves a one-cell chain on the old cells, so the restart happens while the views have
    // something to let go of.
    grid->PointerDown(Center(0, 0));
    grid->PointerUp();
    arena->AttemptStage(*stage);
    Frames(1);
    for (CellSlot* slot : grid->Slots())
    {
        // Compares pointers, not coordinates: a view still bound to an old cell of the same row
        // and column would fail.
        EXPECT_EQ(slot->GetCell(), At(slot->GetCell()->row, slot->GetCell()->col));
    }
    // Repeats the restart while the grid is hidden; it must have the new cells once shown again
    // and one frame has passed.
    grid->SetActive(false);
    arena->AttemptStage(*stage);
    grid->SetActive(true);
    Frames(1);
    // Set after the restart because that rebuilds the cells; two red neighbours give a link that
    // can be drawn.
    Put(1, 1, BlockColor::Red, BlockStatus::None);
    Put(1, 2, BlockColor::Red, BlockStatus::None);
    grid->PointerDown(Center(1, 1));
    grid->PointerMove(Center(1, 2));
    grid->PointerUp();
    EXPECT_EQ(ChainText(), (std::vector<std::string>{"2x2", "2x3"}));
}
