/*
 * Pushes made-up SDL events through SdlPlatform and reads a rendered frame back from a PNG. The
 * fixture opens the platform headless and turns each callback into a word in one list, so a test
 * can compare both which callbacks ran and their order. SDL's event queue belongs to the process,
 * which is how events pushed by the static helpers reach PumpEvents.
 */
#include "app/SdlPlatform.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace App;

namespace
{
class SdlPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an unopened
        // platform.
        ASSERT_TRUE(platform.Open(true, error)) << error;
        handlers.quit = [this] { seen.push_back("quit"); };
        handlers.back = [this] { seen.push_back("back"); };
        handlers.paused = [this](bool paused) { seen.push_back(paused ? "paused" : "resumed"); };
        handlers.focused = [this](bool focused) { seen.push_back(focused ? "focus" : "blur"); };
    }

    static void PushWindowEvent(Uint8 kind)
    {
        // Zeroed, so the window id stays 0 and the event names no real window.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }

    static void PushKey(SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    SdlPlatform platform;
    PlatformEventHandlers handlers;
    std::vector<std::string> seen;
};
} // namespace

TEST_F(SdlPlatformTest, PlatformEventsBecomeBackPauseFocusAndQuit)
{
    platform.PumpEvents(handlers); // whatever the driver queued at start
    seen.clear();
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_ESCAPE, 1); // a held key repeats: not another back press
    PushKey(SDLK_a);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED); // restoring a window that was not minimised: no resume
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    platform.PumpEvents(handlers);
    // Ten events give six callbacks: the repeated Escape, the letter key, the second minimise and
    // the second restore add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"back", "paused", "resumed", "blur", "focus", "quit"}));
}

TEST_F(SdlPlatformTest, HeadlessDrawsAPortraitFrameAndSavesItAsPng)
{
    SDL_Point size = platform.OutputSize();
    EXPECT_EQ(size.x, 540);
    EXPECT_EQ(size.y, 960);

    const auto blue = Engine::Render::Color::Rgb(0x336699);
    // Left empty, so the clear colour alone fills the picture.
    Engine::Render::DrawList frame;
    platform.Renderer().Render(frame, blue);
    // The process id keeps test runs at the same time from sharing a file.
    auto file = std::filesystem::temp_directory_path() /
                ("runechain-platform-test-" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(platform.SaveScreenshot(file, frame, blue, error)) << error;

    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loader chooses the pixel format from the file; converting gives one 32-bit value per
    // pixel for the check below.
    SDL_Surface* loaded = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // The file holds the frame as drawn, not an empty surface.
    const auto* pixels = static_cast<const uint32_t*>(loaded->pixels);
    // The pitch is in bytes, so dividing by 4 gives pixels per row. Row 480, column 270 is the
    // middle of the picture, and the mask drops alpha.
    EXPECT_EQ(pixels[480 * (loaded->pitch / 4) + 270] & 0xffffffu, 0x336699u);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
}
