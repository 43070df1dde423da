/*
 * Drives a loading screen whose visibility follows the component's active state. Awake registers
 * the overlay with SceneManager, and OnEnable and OnDisable pass the state to Show. The widgets
 * sit in a separate root held by Ref, so they may be missing until SetView and are destroyed in
 * OnDestroy.
 */
#include "game/presentation/core/LoaderDisplay.h"

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/core/SceneManager.h"

#include <cmath>

namespace Presentation
{

namespace
{
// Above the windows, below the start-up display.
constexpr int overlaySortingOrder = 29000;
} // namespace

LoaderDisplay::View LoaderDisplay::BuildView(Engine::Scene& scene)
{
    using Engine::Render::Color;
    using Engine::UI::Image;

    View look;
    Engine::UI::Widget& screen = Engine::UI::UiSystem::CreateRoot(scene, "LoaderDisplay");
    screen.MakeCanvas(overlaySortingOrder);
    look.screen = &screen;

    // The dim takes every press while a scene loads.
    auto& dim = screen.Add<Image>("Dim");
    dim.Stretch();
    dim.color = Color::Rgb(0x0c0818, 0.7f);
    dim.raycastTarget = true;

    auto& panel = screen.Add<Image>("Panel");
    panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.SetSize({300, 300});
    panel.type = Image::Type::Sliced;
    panel.SetSprite("ui_frame_dark");
    auto& track = panel.Add<Image>("Track");
    track.Stretch(50, 50, 50, 50);
    track.SetSprite("orbs");
    track.color = Color::Rgb(0xffffff, 0.25f);
    auto& ring = panel.Add<Image>("Ring");
    ring.Stretch(50, 50, 50, 50);
    ring.SetSprite("orbs");
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillAmount = 0.25f;
    look.ring = &ring;

    screen.SetActive(false);
    return look;
}

void LoaderDisplay::SetView(View look)
{
    view = std::move(look);
    // OnEnable may have run before there was a screen to show, so the current state is applied
    // here.
    Show(GetNode().ActiveInHierarchy());
}

void LoaderDisplay::Awake()
{
    if (auto* scenes = SceneManager::Instance())
    {
        scenes->Register(*this);
    }
}

void LoaderDisplay::OnEnable()
{
    Show(true);
}

void LoaderDisplay::Update()
{
    // The ring grows and shrinks as it goes round.
    turn = std::fmod(turn + static_cast<float>(GetNode().GetRuntime().Clock().UnscaledDeltaTime()) * turnsPerSecond,
                     1.0f);
    if (auto* ring = view.ring.Get())
    {
        // The fill runs from 0.15 at turn 0 to 0.85 at turn 0.5 and back. The cosine and the
        // rotation both repeat after a whole turn, so the wrap of turn at 1 shows no jump.
        ring->fillAmount = 0.15f + 0.7f * (0.5f - 0.5f * std::cos(turn * 2.0f * 3.14159265f));
        ring->rotation = -turn * 360.0f;
    }
}

void LoaderDisplay::OnDisable()
{
    Show(false);
}

void LoaderDisplay::OnDestroy()
{
    if (auto* screen = view.screen.Get())
    {
        screen->Destroy();
    }
}

void LoaderDisplay::Show(bool shown)
{
    if (auto* screen = view.screen.Get())
    {
        screen->SetActive(shown);
    }
}

} // namespace Presentation
