/*
 * Builds the mock ad popup in code and plays out its result. LoadTemplate hands out a builder, and
 * calling that creates a canvas with a shade, a frame, an empty option container and a close
 * button, and records the view for Current. Show has to follow, as it stores the close action and
 * adds one toggle per option. The close button leads to OnClose, which runs the ticked options'
 * actions, then the close action, and destroys the node.
 */
#include "game/services/ads/MockAdView.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/screens/popups/ScreenKit.h"

namespace QOV::Ads
{

namespace Kit = Presentation::Screens::Kit;

namespace
{
constexpr float optionHeight = 130;
constexpr float optionGap = 30;

Engine::Ref<MockAdView>& LastView()
{
    // One slot for the whole program: building another view overwrites it, so Current knows just
    // the newest one.
    static Engine::Ref<MockAdView> view;
    return view;
}

// A row-wide toggle: a switch at its left and the option's text beside it.
Engine::UI::Toggle& MakeToggle(Engine::UI::Widget& container, const std::string& name)
{
    auto& toggle = container.Add<Engine::UI::Toggle>(name);
    auto& back = toggle.Add<Engine::UI::Image>("Background");
    back.Stretch();
    back.SetSprite("ui_frame_popup");
    back.type = Engine::UI::Image::Type::Sliced;
    back.color = Kit::backdrop;
    auto& off = Kit::AddImage(toggle, "Off", "ui_toggle_off", {0, 0.5f}, {20, 0}, {170, 90});
    // The same place and size as "Off", so that the two images stand for one switch.
    auto& on = Kit::AddImage(toggle, "On", "ui_toggle_on", {0, 0.5f}, {20, 0}, {170, 90});
    toggle.targetGraphic = &off;
    toggle.graphic = &on;
    // Show finds this caption by the name "Label" to set the option's text; renaming it would
    // leave the options without their text.
    auto& caption = Kit::AddLabel(toggle, "Label", {0, 0.5f}, {220, 0}, {560, optionHeight - 10}, 36);
    caption.horizontal = Engine::UI::Label::HAlign::Left;
    return toggle;
}

// Builds the view as a top-level canvas of the persistent scene, so that no scene change removes it.
MockAdView* BuildView()
{
    auto* ui = Engine::UI::UiSystem::Current();
    if (ui == nullptr)
    {
        // MockAdClient::ShowVideoAd turns this null into a failed-to-show event.
        return nullptr;
    }
    auto& root = Engine::UI::UiSystem::CreateRoot(ui->GetRuntime().PersistentScene(), "MockAdView");
    root.MakeCanvas(0, true);
    auto& view = root.GetNode().AddComponent<MockAdView>();
    // The whole screen takes the taps, so that nothing behind the ad can be pressed.
    auto& shade = root.Add<Engine::UI::Image>("Shade");
    shade.Stretch();
    shade.color = Engine::Render::Color::Black().WithAlpha(0.75f);
    shade.raycastTarget = true;
    auto& frame = Kit::AddPopupFrame(root, {900, 840});
    auto& label = Kit::AddLabel(frame, "AdId", {0.5f, 1}, {0, -60}, {780, 200}, 56);
    label.bold = true;
    view.AdIdLabel = &label;
    auto& options = frame.Add<Engine::UI::Widget>("Options");
    Kit::Place(options, {0.5f, 1}, {0, -300}, {800, 600});
    view.toggleContainer = &options;
    view.toggleElementTemplate = MakeToggle;
    // The button's handler holds a Ref, not a plain pointer, and checks it on each press, so a
    // press after the view has gone does nothing.
    Engine::Ref<MockAdView> self = &view;
    view.closeButton = &Kit::AddCloseButton(frame,
                                            [self]
                                            {
                                                if (MockAdView* live = self.Get())
                                                {
                                                    live->OnClose();
                                                }
                                            });
    LastView() = &view;
    return &view;
}
} // namespace

MockAdView::Template MockAdView::LoadTemplate(const std::string& resourcePath)
{
    if (resourcePath == "MockAdClient/MockAdView")
    {
        // The builder is returned without being called, so each call of the template makes a new
        // view.
        return BuildView;
    }
    return nullptr;
}

MockAdView* MockAdView::Current()
{
    MockAdView* view = LastView().Get();
    // A view already marked for destruction counts as gone, even if its object can still be
    // reached.
    return view != nullptr && !view->IsDestroying() ? view : nullptr;
}

Engine::UI::Widget* MockAdView::Root() const
{
    return GetNode().GetComponent<Engine::UI::Widget>();
}

void MockAdView::Show(const std::string& adId, std::function<void()> onClose,
                      const std::vector<Option>& onCloseOptions)
{
    // Stored before the early return below, so closing still reports back when no toggles can be
    // made.
    onCloseAction = std::move(onClose);
    if (AdIdLabel != nullptr)
    {
        Kit::FontLabelOf(*AdIdLabel).SetLabelText("Mock Ad:\n" + adId);
    }
    if (toggleContainer == nullptr || !toggleElementTemplate)
    {
        return;
    }
    for (const auto& [text, action] : onCloseOptions)
    {
        const size_t index = toggleElements.size();
        auto& toggle = toggleElementTemplate(*toggleContainer, "Option-" + std::to_string(index));
        // Rows step down by 130 + 30 = 160: option 0 sits at 0, option 1 at -160 and option 2 at
        // -320.
        Kit::Place(toggle, {0.5f, 1}, {0, -static_cast<float>(index) * (optionHeight + optionGap)},
                   {800, optionHeight});
        if (auto* caption = dynamic_cast<Engine::UI::Label*>(toggle.Find("Label")))
        {
            Kit::FontLabelOf(*caption).SetLabelText(text);
        }
        toggleElements.emplace_back(&toggle);
        onCloseActions[&toggle] = action;
    }
}

void MockAdView::OnClose()
{
    if (closed)
    {
        return;
    }
    // Set before any action runs, so that an action that closes the view again returns at the
    // check above instead of running everything twice.
    closed = true;
    for (const auto& ref : toggleElements)
    {
        const Engine::UI::Toggle* toggle = ref.Get();
        if (toggle == nullptr || !toggle->IsOn())
        {
            continue;
        }
        if (auto it = onCloseActions.find(toggle); it != onCloseActions.end() && it->second)
        {
            // Runs ahead of the close action, so a ticked reward is raised before the ad's closed
            // event.
            it->second();
        }
    }
    if (onCloseAction)
    {
        onCloseAction();
    }
    GetNode().Destroy();
}

} // namespace QOV::Ads
