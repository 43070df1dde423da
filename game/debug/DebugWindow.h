#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Widget.h"
#include "game/content/tables/BlockColor.h"
#include "game/content/tables/BlockStatus.h"
#include "game/debug/DebugShortcuts.h"
#include "game/presentation/core/Window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Debugs
{

// The look of the console: its font (a TrueType file, found on first use) and its size in points at a
// 720-pixel-wide screen.
struct DebugSkin
{
    std::function<std::string()> findFontFile;
    float fontSize = 14;
};

// The developer console (Debug, on the Debug layer): pages of buttons that change the game's state
// through the managers' own and debug operations, drawn with the immediate-mode GUI over the screens.
// Each GUI pass lays out the controls again and acts on the control pressed in that pass.
class DebugWindow : public Presentation::Window
{
public:
    // One page: its name and the operation that draws it.
    struct Category
    {
        std::string name;
        std::function<void()> draw;
    };
    // A control laid out by the last pass: its path ("Currency/Soft/Add 100", a box's path ends
    // in its text), its screen rectangle, whether it is a button and whether it could be pressed.
    struct Control
    {
        std::string path;
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
        bool button = true;
        bool enabled = true;
    };

    // The window's settings.
    static Presentation::WindowSettings Settings();
    // Builds the console under the windows' root and returns it (its area: `boundingBox`).
    static DebugWindow& Build(Engine::UI::Widget& parent, std::optional<DebugSkin> skin);
    // The skin's font size on a screen `screenWidth` pixels wide.
    static int SkinFontSize(float screenWidth, float skinFontSize, float multiplier);

    DebugWindow() : Window(Settings()) {}

    // The screen area of the console.
    Engine::Ref<Engine::UI::Widget> boundingBox;
    // The font and its size; none: the GUI's built-in look.
    std::optional<DebugSkin> skin;
    // Scale of the skin's font size.
    float fontSizeMultiplier = 2;
    // The colour and status painted onto the grid.
    Content::BlockColor brushColor = Content::BlockColor::Colorless;
    Content::BlockStatus brushStatus = Content::BlockStatus::None;
    // The pages, once start-up has completed.
    std::vector<Category> categories;
    // The page shown.
    int categoryIndex = 0;
    // The scroll position shared by the pages (x, y).
    float categoryScroll[2] = {0, 0};
    // The console's area in the current pass.
    ScreenRect fullRect;
    // Whether start-up has completed.
    bool ready = false;

    // One GUI pass (the GUI host runs it while the console is shown).
    void Gui();
    // The controls of the last pass.
    const std::vector<Control>& Controls() const { return controls; }
    // The control of the last pass at `path`, or null.
    const Control* FindControl(const std::string& path) const;

    void OnOpen() override;
    void OnClose() override;

protected:
    void OnDestroy() override;

private:
    Engine::Task<> WaitUntilReady();
    void BuildCategories();

    void CurrencyPage();
    void WeaponsPage();
    void HeroesPage();
    void StagesPage();
    void ShopPage();
    void BattlePage();
    void TutorialPage();
    void Brush();
    void Grid();

    // A button that reports a press; recorded under the page's path.
    bool Button(const std::string& label, float width = 0, float height = 0);
    // Records the control just laid out.
    void Record(const std::string& label, bool button);
    // A framed text that cannot be pressed.
    void Box(const std::string& text, float width = 0);
    // Fills the last control with `color` (when given) and writes `text` in black over it.
    void DrawBlockOverLast(const std::optional<Content::BlockColor>& color, const std::string& text,
                           bool whiteBackground);
    // One amount's row: a box with its text, then "Reset" (to 0), an add button and a double
    // button; a width of 0 is the control's natural width.
    struct AmountRow
    {
        std::string box;
        float boxWidth;
        float resetWidth;
        const char* add;
        int addAmount;
        float addWidth;
        const char* twice;
        float twiceWidth;
    };
    void AmountControls(const AmountRow& row, int amount, const std::function<void(int)>& change);
    void Space(float pixels);
    // Queues a save after a change of saved state.
    void Changed();

    std::vector<Control> controls;
    std::string path;
    bool enabledFlag = true;
    bool scrollReset = false;
    int passId = 0;
    std::optional<std::string> fontFile;
};

} // namespace Debugs
