#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/presentation/core/PoolManager.h"
#include "game/presentation/core/Window.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Presentation::Tutorial
{

// The tutorial overlay (Tutorial): the one window through which each tutorial step speaks. It shows
// an advisor with a speech text (and optionally a continue button), an arrow over one element of
// the screen below, and a dark cover over the whole screen with a hole around one element, so that
// only that element can be pressed. The arrow and the hole follow their targets every frame.
class TutorialWindow : public Window
{
public:
    using Vec2 = Engine::UI::Vec2;

    // The advisor: a character with a speech text, placed between the centre and a side.
    struct Advisor
    {
        // Run by the continue button; without one no continue button shows.
        std::function<void()> action;
        // -1 to 1: 0 the centre, positive toward the first side slot, negative toward the other;
        // beyond ±1 counts as ±1.
        float align = 0;
        // The advisor picture shown in colour (the others are greyed).
        int icon = 0;
        // The speech text's id.
        std::string textId;
    };

    // An arrow above one element of the screen below.
    struct Arrow
    {
        // The element pointed at; a target that is gone shows no arrow.
        Engine::Ref<Engine::UI::Widget> target;
    };

    // The dark cover with an optional hole.
    struct Overlay
    {
        // Run on a press on the dark part (may be empty).
        std::function<void()> action;
        // The element left uncovered; without one the whole screen is dark.
        Engine::Ref<Engine::UI::Widget> target;
    };

    // The open record: each part is optional.
    class Data : public Window::IData
    {
    public:
        std::optional<Advisor> advisor;
        std::optional<Arrow> arrow;
        std::optional<Overlay> overlay;
    };

    // One dark rectangle of the cover, as two opposite corners in the window's local space.
    struct Box
    {
        Vec2 from{0, 0};
        Vec2 to{0, 0};
        // The rectangle spanned by the two corners.
        Engine::Render::Rect Bounds() const;
    };

    // The template id of the arrow.
    static constexpr const char* arrowBlueprintId = "tutorial_arrow";
    // World units by which the arrow stands above its target's top edge.
    static constexpr float arrowRaise = 10;

    // Heights of the advisor above the window's centre: over the lower half (a hole that reaches
    // above the centre), over the upper half (a hole wholly below it), or just below the middle
    // (no hole, so that the top of the screen he talks about stays in view).
    static constexpr float advisorLow = -520;
    static constexpr float advisorHigh = 420;
    static constexpr float advisorMiddle = -60;
    // The advisor's width.
    static constexpr float advisorWidth = 760;

    // The window's settings.
    static WindowSettings Settings();
    // Builds the overlay under the windows' root, registers the arrow template and returns it.
    static TutorialWindow& Build(Engine::UI::Widget& parent);
    // Asks the window manager to open the overlay with a record.
    static void Open(Data data);

    // Where the advisor stands: the centre moved toward the side of align's sign by |align|, at most
    // the whole way.
    static Vec2 AdvisorPosition(Vec2 centre, Vec2 positiveSide, Vec2 negativeSide, float align);
    // The four dark rectangles for a window's corners and, when there is a hole, the target's
    // corners (both bottom-left, top-left, top-right, bottom-right, in the window's local space):
    // around a target they lie in a pinwheel and leave exactly the target's box uncovered; without a
    // target the first covers the window and the others are empty.
    static std::array<Box, 4> OverlayBoxes(const std::array<Vec2, 4>& window,
                                           const std::optional<std::array<Vec2, 4>>& target);
    // The advisor's height for a hole whose top edge is at `targetTopY`: low when the hole reaches
    // above the window's centre, else high; in the middle without a hole.
    static float AdvisorHeight(float windowCentreY, std::optional<float> targetTopY);
    // Where the arrow stands for a target's world corners: above the middle of its top edge.
    static Vec2 ArrowPosition(const std::array<Vec2, 4>& targetCorners);
    // Whether an arrow of `arrowHeight` above the target would reach past `topY` (world units), so
    // that it stands below the middle of the target's bottom edge instead, pointing up.
    static bool ArrowBelow(const std::array<Vec2, 4>& targetCorners, float arrowHeight, float topY);
    // Where the arrow stands below a target: the middle of its bottom edge lowered as far.
    static Vec2 ArrowPositionBelow(const std::array<Vec2, 4>& targetCorners);

    TutorialWindow() : Window(Settings()) {}

    // The advisor's group, speech label, the speech's tail and continue button.
    Engine::Ref<Engine::UI::Widget> advisorGroup;
    Engine::Ref<QOV::Localization::RichTextLocalizedLabel> advisorLabel;
    Engine::Ref<Engine::UI::Widget> advisorTail;
    Engine::Ref<Engine::UI::Widget> advisorButton;
    // [0] the side for positive align, [1] the centre, [2] the side for negative align.
    std::array<Engine::Ref<Engine::UI::Widget>, 3> advisorSlots;
    // The advisor pictures; the one of the record's icon is in colour.
    std::vector<Engine::Ref<Engine::UI::Image>> advisorIcons;
    // The material of the greyed pictures.
    Engine::UI::Image::Material grayMaterial = Engine::UI::Image::Material::Grey;
    // The four rectangles of the dark cover.
    std::array<Engine::Ref<Engine::UI::Widget>, 4> overlays;
    // The arrows shown in this frame.
    std::vector<Engine::Ref<Engine::UI::Widget>> arrows;
    // The pool of the arrow template (taken on the first record).
    PoolManager::Pool<Engine::UI::Widget>* arrowPool = nullptr;
    // The record being shown.
    std::shared_ptr<Data> data;

    // Keeps the record, takes the arrow pool and shows the advisor.
    void SetData(std::shared_ptr<IData> data) override;
    // Shows or hides the advisor as the record says.
    void Refresh() override;
    // Places the arrow and the cover before the first frame is drawn.
    void OnOpen() override;
    // Gives the arrows back.
    void OnClose() override;
    // The back key is ignored while the overlay is on top.
    void BackCustomBehaviour() override;
    // A press on the dark part: runs the overlay's action.
    void ActionOverlayPressed();
    // The continue button: runs the advisor's action, once per record and not while the window
    // manager is busy.
    void ActionAdvisorPressed();
    // Places the arrow and the four dark rectangles by the targets' places now.
    void FollowTargets();

protected:
    void LateUpdate() override;

private:
    void ReleaseArrows();
    bool advisorActionTaken = false;
    void PlaceAdvisor(const Engine::UI::Widget* target);
};

} // namespace Presentation::Tutorial
