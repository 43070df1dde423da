// A frame's own work with 500 widgets (update, layout, draw list). Whole frames of the game's own
// screens, rasterised, are measured by bench/screens.

#include "engine/anim/Tweens.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

using namespace Engine::UI;

namespace
{

// Times the CPU side of one UI frame on a screen built in code, with fixed steps of 1/60 s.
// BuildScreen hangs the widgets under the UiSystem root and starts scale tweens on some of them;
// the benchmark drives those tweens from a hook in the runtime's loop, so that a single Step
// covers them too. One step is taken before the timed loop, which keeps the first pass over the
// new tree out of the result.
const char* kColours[] = {"Red", "Blue", "Cyan", "Green", "Purple", "Yellow", "Colorless"};

// A busy screen: a 7x7 grid of cells (background, block, glow, status, label: 5 widgets each), a
// scrolled list of 50 rows (frame, icon, label, button and its image: 5 each), a header with
// labels. About 500 widgets in all.
void BuildScreen(UiSystem& ui, Engine::Anim::Tweens& tweens)
{
    auto& canvas = ui.Root().Add<Widget>("Canvas");
    canvas.MakeCanvas();
    auto& grid = canvas.Add<Widget>("Grid");
    grid.anchorMin = grid.anchorMax = {0.5f, 0};
    grid.pivot = {0.5f, 0};
    grid.sizeDelta = {1000, 1000};
    auto& layout = grid.SetLayout<GridLayout>();
    // Seven cells of 140 and six gaps of 3 take 998 units, so seven columns, and the seven rows
    // that 49 cells make, fit the grid's 1000 x 1000.
    layout.cellSize = {140, 140};
    layout.spacing = {3, 3};
    layout.constraint = GridLayout::Constraint::FixedColumnCount;
    layout.constraintCount = 7;
    for (int i = 0; i < 49; ++i)
    {
        auto& cell = grid.Add<Image>("Slot-" + std::to_string(i));
        cell.SetSprite("icon_cell_background_" + std::to_string(i % 3));
        auto& block = cell.Add<Image>("Block");
        block.Stretch(6, 6, 6, 6);
        block.SetSprite(std::string("icon_cell_") + kColours[i % 7]);
        auto& glow = cell.Add<Image>("Glow");
        glow.Stretch();
        glow.SetSprite(std::string("icon_cell_selected_") + kColours[i % 7]);
        // Glow is active in 10 cells (0, 5, ... 45) and Status in 13 (0, 4, ... 48). The others
        // stay in the tree as inactive children.
        glow.SetActive(i % 5 == 0);
        auto& status = cell.Add<Image>("Status");
        status.anchorMin = status.anchorMax = {1, 0};
        status.sizeDelta = {48, 48};
        status.SetSprite("icon_cell_status_Boost");
        status.SetActive(i % 4 == 0);
        auto& damage = cell.Add<Label>("Damage");
        damage.Stretch();
        damage.fontSize = 36;
        damage.horizontal = Label::HAlign::Center;
        damage.SetText(i % 6 == 0 ? std::to_string(i * 3) : "");
        // Seven cells (0, 7, ... 42) get a tween, so the timed frames include widgets whose scale
        // changes.
        if (i % 7 == 0)
            tweens.Scale(cell, {1.1f, 1.1f}, 0.5f)->SetLoops(-1, Engine::Anim::Tween::LoopType::Yoyo);
    }
    auto& scroll = canvas.Add<ScrollView>("List");
    scroll.anchorMin = {0, 0.55f};
    scroll.anchorMax = {1, 0.9f};
    scroll.sizeDelta = {-40, 0};
    auto& content = scroll.Add<Widget>("Content");
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& column = content.SetLayout<VerticalLayout>();
    column.spacing = 8;
    // Rows give their width as 0 and rely on the column to set it.
    column.controlWidth = column.forceExpandWidth = true;
    // The height comes from the rows: 50 of 110 and 49 gaps of 8 make 5892 units to scroll.
    content.SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    scroll.content = &content;
    for (int i = 0; i < 50; ++i)
    {
        auto& row = content.Add<Image>("Row" + std::to_string(i));
        row.SetSprite("ui_frame_panel");
        row.type = Image::Type::Sliced;
        row.sizeDelta = {0, 110};
        auto& icon = row.Add<Image>("Icon");
        icon.anchorMin = icon.anchorMax = icon.pivot = {0, 0.5f};
        icon.sizeDelta = {90, 90};
        icon.anchoredPosition = {10, 0};
        icon.SetSprite("icon_hero_head_sir_gawl");
        auto& label = row.Add<Label>("Label");
        // The icon ends 100 units from the left edge (10 + 90) and the button begins 200 from the
        // right (10 + 190), so these insets leave 20 units free on both sides of the label.
        label.Stretch(120, 0, 220, 0);
        label.fontSize = 40;
        label.color = Engine::Render::Color::Rgb(0x2A1F3D);
        label.SetText("Hero " + std::to_string(i) + " <sprite name=life> 120");
        auto& button = row.Add<Button>("Upgrade");
        button.anchorMin = button.anchorMax = button.pivot = {1, 0.5f};
        button.sizeDelta = {190, 90};
        button.anchoredPosition = {-10, 0};
        auto& bg = button.Add<Image>("Background");
        bg.Stretch();
        bg.SetSprite("ui_button_green");
        bg.type = Image::Type::Sliced;
        button.targetGraphic = &bg;
    }
    auto& header = canvas.Add<Widget>("Header");
    header.anchorMin = {0, 1};
    header.anchorMax = {1, 1};
    header.pivot = {0.5f, 1};
    header.sizeDelta = {0, 160};
    header.SetLayout<HorizontalLayout>().spacing = 20;
    for (int i = 0; i < 3; ++i)
    {
        auto& amount = header.Add<Label>("Amount" + std::to_string(i));
        amount.sizeDelta = {300, 100};
        amount.fontSize = 48;
        amount.SetText("<sprite name=soft> " + std::to_string(1000 * (i + 1)));
    }
}

// Counts w itself and everything below it, active or not, and skips null children. BuildScreen's
// own widgets and the root make 504.
size_t CountWidgets(Widget& w)
{
    size_t n = 1;
    for (size_t i = 0; i < w.ChildCount(); ++i)
        if (Widget* c = w.Child(i))
            n += CountWidgets(*c);
    return n;
}

void BM_UiFrameOwnWork(benchmark::State& state)
{
    Engine::Runtime runtime;
    UiSystem ui{runtime};
    Engine::Render::SpriteCatalogue sprites;
    sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites");
    ui.SetSprites(&sprites);
    ui.GetScreen().SetSize({540, 960});
    Engine::Anim::Tweens tweens;
    // The hook holds tweens by reference, so the runtime must not step once tweens is gone; the
    // last step is the one in the timed loop.
    runtime.Loop().AddHook(Engine::FrameStage::Tweens, [&] { tweens.Update(1.0f / 60, 1.0f / 60); });
    BuildScreen(ui, tweens);
    runtime.Step(1.0 / 60);
    state.counters["widgets"] = static_cast<double>(CountWidgets(ui.Root()));
    for (auto _ : state)
    {
        // Input, update, tweens, layout and the draw list: the whole frame but the rasteriser.
        runtime.Step(1.0 / 60);
        benchmark::DoNotOptimize(ui.Draws().Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(ui.Draws().Vertices().size());
}
BENCHMARK(BM_UiFrameOwnWork)->Unit(benchmark::kMicrosecond);

} // namespace
