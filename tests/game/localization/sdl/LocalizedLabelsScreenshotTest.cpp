// Renders one rich-text localized label with an inline sprite in each of six scripts, headless with
// the SDL renderer, into a PNG in the build folder (localized_labels.png, one row per language), and
// checks what shows a fault: empty rows, a missing sprite, missing-text markers, clipped lines, and
// faces that cannot show the letters they are given.

#include "engine/render/Script.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/Utf8.h"
#include "engine/render/sdl/SdlFontLibrary.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/localization/FontconfigFontSource.h"
#include "game/localization/LocalizationFixture.h"
#include "game/localization/LocalizationLog.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationUtils.h"
#include "game/localization/RichTextFontKeeper.h"
#include "game/localization/RichTextLocalizedLabel.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace QOV::Localization;
using Engine::Render::Color;
using Engine::UI::Label;
using Engine::UI::Vec2;

const Color kBackdrop = Color::Rgb(0x2F2646);
const Color kCream = Color::Rgb(0xFFF8E8);
constexpr int kWidth = 1080;
constexpr int kRowHeight = 120;
constexpr int kTop = 20;
constexpr float kLabelX = 110;
constexpr float kLabelWidth = 950;
constexpr float kLabelHeight = 110;
// A status description: the status icon goes in as the parameter, as the battle screens do it.
constexpr const char* kTextId = "block_status_desc_freeze";
constexpr const char* kSprite = "st_freeze";

std::optional<std::string> ReadResource(const std::string& name)
{
    std::ifstream in(std::filesystem::path(RC_RESOURCE_DIR) / (name + ".json"));
    if (!in)
    {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code points of a family's face that fontconfig lists, or none when there is no such face.
class Coverage
{
public:
    explicit Coverage(const std::string& family)
    {
        const auto face = Engine::Render::SdlFontLibrary::FindFamily(family);
        if (!face)
        {
            return;
        }
        int count = 0;
        pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face->first.c_str()), face->second,
                                  nullptr, &count);
        if (pattern)
        {
            FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset);
        }
    }
    ~Coverage()
    {
        if (pattern)
        {
            FcPatternDestroy(pattern);
        }
    }
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    bool Found() const { return charset != nullptr; }
    // The code points of the text the face lacks (spaces aside), as U+XXXX.
    std::string Missing(const std::string& utf8, bool lettersOnly) const
    {
        std::string missing;
        size_t pos = 0;
        while (pos < utf8.size())
        {
            const char32_t cp = Engine::Render::DecodeUtf8(utf8, pos);
            if (cp == U' ' || (lettersOnly && Engine::Render::ScriptOf(cp) == Engine::Render::Script::Common))
            {
                continue;
            }
            if (!charset || !FcCharSetHasChar(charset, cp))
            {
                char code[16];
                std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(cp));
                missing += code;
            }
        }
        return missing;
    }

private:
    FcPattern* pattern = nullptr;
    FcCharSet* charset = nullptr; // owned by the pattern
};

class LocalizedLabelsScreenshotTest : public ::testing::Test
{
protected:
    Engine::Runtime runtime;
    Engine::UI::UiSystem ui{runtime};
    Engine::Render::SpriteCatalogue sprites;
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
    std::vector<std::string> problems;
    LocalizationLog::Sink previousSink;

    void SetUp() override
    {
        previousSink = LocalizationLog::SetSink(
            [this](LocalizationLog::Level level, const std::string& message)
            {
                if (level != LocalizationLog::Level::Info)
                {
                    problems.push_back(message);
                }
            });
        LocalizationUtils::SetLocaleSource([] { return std::vector<std::string>{"en_US.UTF-8"}; });
        LocalizationManager::Environment environment;
        environment.readResource = ReadResource;
        environment.fonts = std::make_shared<FontconfigFontSource>();
        environment.prefs = std::make_shared<LocalizationTesting::FakePrefs>();
        LocalizationManager::Configure(environment);

        ASSERT_GT(sprites.LoadFolder(std::filesystem::path(RC_SOURCE_DIR) / "assets/sprites"), 100u);
        Engine::Render::SdlRendererOptions options;
        options.width = kWidth;
        options.height = 2 * kTop + 6 * kRowHeight;
        renderer = std::make_unique<Engine::Render::SdlRenderer>(options, sprites);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        ui.SetSprites(&sprites);
        ui.SetMeasurer(&renderer->Measurer());
        ui.SetScreenSizeSource([this] { return renderer->OutputSize(); });
        ui.SetPresenter([this](const Engine::Render::DrawList& list) { renderer->Render(list, kBackdrop); });
    }

    void TearDown() override
    {
        LocalizationManager::Configure({});
        LocalizationUtils::SetLocaleSource({});
        renderer.reset();
        FontconfigFontSource::ReleaseLibrary();
        LocalizationLog::SetSink(previousSink);
    }

    // A label of the canvas at a pixel rectangle from the screen's top-left.
    static Label& AddLabel(Engine::UI::Widget& canvas, const std::string& name, float x, float y, Vec2 size)
    {
        auto& label = canvas.Add<Label>(name);
        label.anchorMin = label.anchorMax = label.pivot = {0, 1};
        label.anchoredPosition = {x, -y};
        label.sizeDelta = size;
        label.color = kCream;
        return label;
    }

    // How many pixels of a rectangle pass a test.
    template <typename Test> static int Count(SDL_Surface* shot, int x0, int y0, int w, int h, Test test)
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min(shot->h, y0 + h); ++y)
        {
            const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
            for (int x = std::max(0, x0); x < std::min(shot->w, x0 + w); ++x)
            {
                uint32_t pixel = 0;
                std::memcpy(&pixel, row + x * 4, 4);
                uint8_t r, g, b, a;
                SDL_GetRGBA(pixel, shot->format, &r, &g, &b, &a);
                count += test(r, g, b) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(LocalizedLabelsScreenshotTest, EveryScriptRendersReadablyWithItsSprite)
{
    const std::vector<std::string> languages = {"en", "ru", "ja", "ko", "th", "vi"};
    struct Row
    {
        std::string lang;
        Label* label = nullptr;
        std::string fontFamily;
    };
    std::vector<Row> rows;
    // Each row lives in a scene of its own: switching the language refreshes the labels of the
    // active scene, as the game does, and leaves the rows already shown in their languages.
    for (size_t i = 0; i < languages.size(); ++i)
    {
        const std::string& lang = languages[i];
        Engine::Scene& scene = runtime.CreateScene("Row-" + lang);
        auto& canvas = Engine::UI::UiSystem::CreateRoot(scene, "Canvas");
        // The screen is as wide as the reference resolution: a unit is a pixel.
        canvas.MakeCanvas().matchWidthOrHeight = 0;
        const float y = kTop + static_cast<float>(i) * kRowHeight;
        auto& tag = AddLabel(canvas, "Lang", 20, y + 12, {80, kLabelHeight});
        tag.vertical = Label::VAlign::Top;
        tag.fontSize = 30;
        tag.color = Color::Rgb(0x9A8FB8);
        tag.SetText(lang);
        auto& label = AddLabel(canvas, "Text", kLabelX, y, {kLabelWidth, kLabelHeight});
        label.vertical = Label::VAlign::Top; // the placed pieces are then where they are drawn
        auto& localized = label.GetNode().AddComponent<RichTextLocalizedLabel>(label);
        localized.SetLocalizationId(kTextId);
        localized.SetLocalizationParams({std::string("<sprite name=") + kSprite + ">"});
        localized.SetReferenceSize(44);

        runtime.SetActiveScene(scene);
        LocalizationManager::SwitchTo(lang);
        ASSERT_EQ(LocalizationManager::CurrentLangId(), lang);
        LocalizationManager::ForceRefreshLabels();
        ui.Frame(1.0f / 60);
        auto* keeper = LocalizationManager::GetFontKeeper<Support::RichText::RichTextFontKeeper>("richtext");
        ASSERT_TRUE(keeper && keeper->Font()) << lang;
        rows.push_back({lang, &label, keeper->Font()->family});
    }
    ui.Frame(1.0f / 60);

    const auto file = std::filesystem::path(RC_BINARY_DIR) / "localized_labels.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr);
    SDL_Surface* shot = converted.get();

    auto& fonts = static_cast<Engine::Render::SdlFontLibrary&>(renderer->Measurer());
    std::set<std::string> texts;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        Label& label = *row.label;
        const std::string text = label.Text();
        SCOPED_TRACE(row.lang + ": " + text);
        texts.insert(text);
        EXPECT_EQ(text.find("#ARGH"), std::string::npos);
        EXPECT_EQ(text.find("#FOARGH"), std::string::npos);
        EXPECT_NE(text.find("<sprite name=st_freeze>"), std::string::npos)
            << "the parameter was not formatted in";

        // The label carries the language's rich-text font, and that font has the language's letters.
        EXPECT_EQ(label.fontFamily, row.fontFamily);
        const Coverage languageFont(row.fontFamily);
        ASSERT_TRUE(languageFont.Found()) << row.fontFamily;
        EXPECT_EQ(languageFont.Missing(label.PlainText(), true), "") << row.fontFamily << " lacks letters";

        // Every run is drawn with a face that has each of its code points (no boxes), and the text
        // fits its box (no clipped line).
        const int x0 = static_cast<int>(kLabelX);
        const int y0 = kTop + static_cast<int>(i) * kRowHeight;
        const auto corners = label.WorldCorners();
        ASSERT_FLOAT_EQ(corners[2].x - corners[0].x, kLabelWidth) << "units are not pixels";
        int spritesDrawn = 0;
        for (const Label::Placed& piece : label.Pieces())
        {
            EXPECT_LE(piece.box.x + piece.box.w, kLabelWidth)
                << "\"" << piece.text << "\" runs out of the box";
            if (piece.sprite)
            {
                EXPECT_EQ(piece.text, kSprite);
                // The icon's ice-blue disc shows inside its box.
                const int w = static_cast<int>(piece.box.w);
                const int h = static_cast<int>(piece.box.h);
                const int ice =
                    Count(shot, x0 + static_cast<int>(piece.box.x), y0 + static_cast<int>(piece.box.y), w, h,
                          [](int r, int g, int b) { return r < 160 && g > 190 && b > 220; });
                EXPECT_GT(ice, w * h / 4) << "the sprite is not drawn";
                ++spritesDrawn;
                continue;
            }
            const std::string family = fonts.FamilyFor(piece.style, piece.text);
            const Coverage face(family);
            EXPECT_EQ(face.Missing(piece.text, false), "")
                << "\"" << piece.text << "\" drawn with " << family;
        }
        EXPECT_EQ(spritesDrawn, 1);
        EXPECT_LE(label.TextSize().y, kLabelHeight) << "the text overflows its box";

        // The row has ink: enough light text pixels in the label's rectangle.
        const int ink = Count(shot, x0, y0, static_cast<int>(kLabelWidth), static_cast<int>(kLabelHeight),
                              [](int r, int g, int b) { return r > 200 && g > 200 && b > 180; });
        EXPECT_GT(ink, 1500) << "the row is (nearly) empty";
    }
    EXPECT_EQ(texts.size(), rows.size()) << "two languages show the same text";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
