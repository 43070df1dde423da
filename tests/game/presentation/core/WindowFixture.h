#pragma once

#include "engine/core/UnobservedErrors.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/core/Window.h"
#include "game/presentation/core/WindowBackground.h"
#include "game/presentation/core/WindowManager.h"
#include "support/GameRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing
{

// A window that writes what happens to it into a shared log ("Shop:OnOpen", "Shop:SetData").
class StubWindow : public Presentation::Window
{
public:
    StubWindow(Presentation::WindowSettings settings, std::vector<std::string>* log)
        : Window(std::move(settings)), log(log)
    {
    }

    void SetData(std::shared_ptr<IData> data) override
    {
        lastData = data;
        Write("SetData");
        Window::SetData(std::move(data));
    }
    void Refresh() override { Write("Refresh"); }
    void OnOpen() override { Write("OnOpen"); }
    void OnClose() override { Write("OnClose"); }
    Engine::Task<> AnimationCustom(float duration, float startRatio, float endRatio,
                                   Engine::CancellationToken) override
    {
        Write("Custom(" + Number(duration) + "," + Number(startRatio) + "," + Number(endRatio) + ")");
        co_return;
    }
    void BackCustomBehaviour() override { Write("BackCustom"); }
    void BackgroundCustomBehaviour() override { Write("BackgroundCustom"); }

    std::shared_ptr<IData> lastData;

private:
    static std::string Number(float value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
        {
            text.pop_back();
        }
        return text;
    }
    void Write(const std::string& what)
    {
        if (log != nullptr)
        {
            log->push_back(GetNode().Name() + ":" + what);
        }
    }
    std::vector<std::string>* log;
};

// A headless world with a UI, a window manager that has built its stacks and started its loop, and
// a screen-sized root to hang windows under.
class WindowManagerFixture : public GameRuntimeTest
{
protected:
    void SetUp() override
    {
        GameRuntimeTest::SetUp();
        Presentation::Window::skipAnimation = false;
        ui = std::make_unique<Engine::UI::UiSystem>(*runtime);
        scene = &runtime->CreateScene("Main");
        root = &Engine::UI::UiSystem::CreateRoot(*scene, "Main");
        // The windows' canvases sit inside one root canvas, so they keep their own rectangles.
        root->MakeCanvas(0);
        manager = Presentation::WindowManager::Instance();
        manager->Init();
        manager->Link();
    }

    void TearDown() override
    {
        Presentation::Window::skipAnimation = false;
        ui.reset();
        GameRuntimeTest::TearDown();
    }

    // Adds and registers a stub window named `name` with settings.
    StubWindow& AddWindow(const std::string& name, Presentation::WindowSettings settings)
    {
        Engine::UI::Widget& widget = root->Add<Engine::UI::Widget>(name);
        widget.Stretch();
        auto& window = widget.GetNode().AddComponent<StubWindow>(std::move(settings), &log);
        manager->Register(window);
        return window;
    }

    // Adds the dim background and registers it.
    Presentation::WindowBackground& AddBackground()
    {
        Engine::UI::Widget& widget = root->Add<Engine::UI::Widget>("Dim");
        widget.Stretch();
        return widget.GetNode().AddComponent<Presentation::WindowBackground>();
    }

    // Runs frames until the manager is idle (at most `limit`); returns how many ran.
    int RunUntilIdle(int limit = 600)
    {
        int frames = 0;
        while (manager->IsBusy() && frames < limit)
        {
            Frames();
            ++frames;
        }
        return frames;
    }

    // The log so far, then cleared.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken = std::move(log);
        log.clear();
        return taken;
    }

    // The window names of a layer's stack, bottom first.
    std::vector<std::string> StackNames(Presentation::WindowLayer layer)
    {
        std::vector<std::string> names;
        for (const auto& instance : manager->Stack(layer).Instances())
        {
            names.push_back(instance.name);
        }
        return names;
    }

    std::unique_ptr<Engine::UI::UiSystem> ui;
    Engine::Scene* scene = nullptr;
    Engine::UI::Widget* root = nullptr;
    Presentation::WindowManager* manager = nullptr;
    std::vector<std::string> log;
};

// Settings of a window that opens and closes without animation.
inline Presentation::WindowSettings Plain(Presentation::WindowType type,
                                          Presentation::WindowLayer layer = Presentation::WindowLayer::Top)
{
    Presentation::WindowSettings settings;
    settings.windowType = type;
    settings.windowLayer = layer;
    settings.isAnimated = false;
    return settings;
}

} // namespace Testing
