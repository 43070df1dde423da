/*
 * Checks how label components put localized texts, sizes and fonts into a text element. A label
 * keeps an id and parameters, and a refresh fetches the text from the service, formats it and
 * writes it to the element together with the size and font. Most tests give the label a fake
 * element and look at what was written; the last one uses the engine's own label. Nodes are built
 * in a real scene because log messages contain their paths and the forced refresh searches the
 * scene for labels.
 */
#include "game/localization/LocalizedLabel.h"

#include "LocalizationFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/localization/RichTextFontKeeper.h"
#include "game/localization/RichTextLocalizedLabel.h"
#include "game/localization/WorldTextLocalizedLabel.h"

namespace LocalizationTesting
{
namespace
{

using Level = LocalizationLog::Level;
using QOV::Localization::Support::RichText::RichTextFontKeeper;

// A text element that remembers what the label wrote.
class FakeRichText final : public IRichTextElement
{
public:
    // A text that is in no resource, so a test can tell an element the label left alone from one
    // it wrote to.
    std::string text = "authored";
    FontRef font;
    float fontSize = 12;
    bool autoFontSizing = false;
    bool autoContainerSizing = false;
    // Counts every SetFont call, even one with the font already held, so needless writes show up.
    int fontChanges = 0;

    std::string GetText() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    FontRef GetFont() const override { return font; }
    void SetFont(FontRef value) override
    {
        font = std::move(value);
        ++fontChanges;
    }
    float GetFontSize() const override { return fontSize; }
    void SetFontSize(float size) override { fontSize = size; }
    bool AutoFontSizing() const override { return autoFontSizing; }
    bool AutoContainerSizing() const override { return autoContainerSizing; }
};

class LocalizedLabelTest : public LocalizationFixture
{
protected:
    // Declared before the runtime and therefore destroyed after it, because the labels in the
    // scene hold this element's address.
    FakeRichText element;
    Engine::Runtime runtime;
    // Initialised from runtime, so it must stay below it.
    Engine::Scene& scene = runtime.CreateScene("Scene");

    // A label component on a new node under the scene's root "Popup".
    template <typename T, typename... Args> T& Add(const std::string& name, Args&&... args)
    {
        // The first label creates the root and later ones share it. A label added as "Title" thus
        // gets the path "Scene/Popup/Title", which the expected messages contain.
        Engine::Node* popup = scene.Find("Popup");
        Engine::Node& root = popup ? *popup : scene.AddRoot("Popup");
        return root.AddChild(name).AddComponent<T>(std::forward<Args>(args)...);
    }
    // One frame is enough for a newly added component to start.
    void Step() { runtime.StepFrames(1, 1.0 / 60.0); }
};

TEST_F(LocalizedLabelTest, ShowsTextsWithAndWithoutParameters)
{
    auto& label = Add<RichTextLocalizedLabel>("Title", &element);
    label.SetLocalizationId("greet");
    Step();                            // the label shows its text when its node starts
    EXPECT_EQ(element.text, "Hi {0}"); // no parameters: the text as it stands

    label.RefreshParams({"Ann"});
    EXPECT_EQ(element.text, "Hi Ann");

    label.Refresh("hello"); // keeps the parameters; a text without placeholders ignores them
    EXPECT_EQ(element.text, "Hello");
    EXPECT_EQ(label.LocalizationParams(), (std::vector<std::string>{"Ann"}));

    static_cast<ILocalizedLabel&>(label).Refresh("greet"); // through the interface, a literal is an id
    EXPECT_EQ(element.text, "Hi Ann");

    // The text needs two arguments and gets one, so the placeholder replaces it. The warning names
    // the parameters and the node's path, so that the label can be found in the scene.
    label.Refresh("pair", {"one"});
    EXPECT_EQ(element.text, "#FOARGH");
    EXPECT_EQ(Count(Level::Warning,
                    "[RichTextLocalizedLabel] Couldnt format (LocalizedText) with { one } at "
                    "(Scene/Popup/Title) -> Index (zero based) must be greater than or equal to zero "
                    "and less than the size of the argument list."),
              1);

    label.Refresh("brace", {"one"});
    EXPECT_EQ(element.text, "#FOARGH");

    // A missing id shows a different placeholder from a failed format, and the warning gives the
    // id.
    label.Refresh("nope", {});
    EXPECT_EQ(element.text, "#ARGH");
    EXPECT_EQ(Count(Level::Warning, "[RichTextLocalizedLabel] Couldnt find id (nope) at (Scene/Popup/Title)"),
              1);
}

TEST_F(LocalizedLabelTest, ExplicitTextsStayUntilAnIdOrAClearingRefresh)
{
    auto& label = Add<RichTextLocalizedLabel>("Label", &element);
    label.Refresh("hello");
    // An explicit text hides the id without erasing it: "hello" is still remembered and comes back
    // at the clearing refresh below.
    label.RefreshExplicit("x");
    EXPECT_EQ(label.Text(), "x");
    label.Refresh();
    label.Refresh(false);
    EXPECT_EQ(element.text, "x");
    EXPECT_TRUE(label.IsExplicitlySet());
    label.Refresh(true);
    EXPECT_EQ(element.text, "Hello");

    label.RefreshExplicit("y");
    // New parameters also end the explicit text, even though "Hello" has no placeholder to put
    // them in.
    label.RefreshParams({"a"});
    EXPECT_EQ(element.text, "Hello");
    label.RefreshExplicit("z");
    label.Refresh("greet", {"Bo"});
    EXPECT_EQ(element.text, "Hi Bo");
}

TEST_F(LocalizedLabelTest, UnsetIdKeepsTheElementsText)
{
    // No id is set before the first frame, so starting the label logs its path and writes nothing.
    Add<LocalizedLabel>("Label", &element);
    Step();
    EXPECT_EQ(element.text, "authored");
    EXPECT_EQ(Count(Level::Info, "[LocalizedLabel] Unset localization id at: Scene/Popup/Label"), 1);
}

TEST_F(LocalizedLabelTest, SizeFactorsScaleTheReferenceSize)
{
    auto& label = Add<LocalizedLabel>("Label", &element);
    label.SetReferenceSize(40);
    label.Refresh("big");
    // 40 x 1.25 = 50.
    EXPECT_EQ(element.fontSize, 50);
    label.Refresh("small");
    EXPECT_EQ(element.fontSize, 36); // 40 x 0.9 in single precision is 36, not 35
    EXPECT_TRUE(label.IsReferenceSizeMatched());
    label.Refresh("nope");
    EXPECT_EQ(element.fontSize, 36); // a missing id leaves the size
    EXPECT_FLOAT_EQ(label.CurrentSizeMod(), 0.9f);

    // The factor is still 0.9 from "small", so the expected size is 36 and 45 does not match.
    // Matching works backwards from the element: 45 / 0.9 gives a reference size of 50.
    element.fontSize = 45;
    EXPECT_FALSE(label.IsReferenceSizeMatched());
    label.MatchReferenceSizeToCurrent();
    EXPECT_FLOAT_EQ(label.ReferenceSize(), 50);

    // A second label on the same element, with its own reference size. Without container sizing,
    // "big" would set 40 x 1.25 = 50.
    auto& rich = Add<RichTextLocalizedLabel>("Rich", &element);
    rich.SetReferenceSize(40);
    element.autoContainerSizing = true;
    element.fontSize = 20;
    rich.Refresh("big");
    EXPECT_EQ(element.fontSize, 20); // an element that sizes its container keeps its size
    // With automatic font sizing the current size says nothing about the reference, so it counts
    // as matched at 20. Matching must then leave 40 alone and not derive 20 / 1.25 = 16.
    element.autoFontSizing = true;
    EXPECT_TRUE(rich.IsReferenceSizeMatched());
    rich.MatchReferenceSizeToCurrent();
    EXPECT_FLOAT_EQ(rich.ReferenceSize(), 40);
}

TEST_F(LocalizedLabelTest, FontsComeFromTheServiceOrTheRichTextKeeper)
{
    auto& plain = Add<LocalizedLabel>("Plain", &element);
    plain.Refresh("hello");
    EXPECT_EQ(element.font, LocalizationManager::CurrentFont());
    plain.Refresh();
    EXPECT_EQ(element.fontChanges, 1); // the same font is not set again

    FakeRichText richElement;
    auto& rich = Add<RichTextLocalizedLabel>("Rich", &richElement);
    rich.Refresh("hello");
    auto* keeper = LocalizationManager::GetFontKeeper<RichTextFontKeeper>("richtext");
    ASSERT_TRUE(keeper && keeper->Font());
    // The rich text label takes the keeper's font object, not the service's current font, although
    // both are named after Roboto.
    EXPECT_EQ(richElement.font, keeper->Font());
    // This writes to the element directly, without an id lookup, so markup in the text arrives
    // unchanged.
    rich.SetLabelText("123 <sprite name=shard>");
    EXPECT_EQ(richElement.text, "123 <sprite name=shard>");

    // Without a plain font the element gets the built-in one; without a keeper font it keeps its own.
    fonts->installed = {};
    LocalizationManager::SwitchTo("de");
    plain.Refresh();
    EXPECT_EQ(element.font->name, "Arial.ttf");
    // Emptying the installed list does not affect the keeper, whose fonts are loaded as assets
    // that FakeFonts always supplies. Its font has to be taken away by hand.
    keeper->SetFont(nullptr);
    FontRef own = richElement.font;
    rich.Refresh();
    EXPECT_EQ(richElement.font, own);

    Add<WorldTextLocalizedLabel>("World", nullptr).Refresh("hello"); // no element: nothing happens
}

TEST_F(LocalizedLabelTest, ForceRefreshReachesEveryLiveLabel)
{
    auto& label = Add<RichTextLocalizedLabel>("Label", &element);
    label.Refresh("hello");
    FakeRichText inactiveElement;
    auto& inactive = Add<LocalizedLabel>("Hidden", &inactiveElement);
    inactive.Refresh("hello");
    // Deactivated after its first refresh, so it holds the English text and would stay behind if
    // the search skipped inactive nodes.
    inactive.GetNode().SetActive(false);
    LocalizationManager::SwitchTo("de");
    // Switching the language does not touch labels already shown; they change at their next
    // refresh.
    EXPECT_EQ(element.text, "Hello");
    LocalizationManager::ForceRefreshLabels();
    EXPECT_EQ(element.text, "Hallo");
    EXPECT_EQ(inactiveElement.text, "Hallo"); // inactive labels of the scene too

    EXPECT_EQ(LocalizationUtils::GetAllSceneLocalizedLabels().size(), 2u);
    EXPECT_EQ(LocalizationUtils::GetPath(&label.GetNode()), "Scene/Popup/Label");
    EXPECT_EQ(LocalizationUtils::GetPath(nullptr), "null");
}

TEST_F(LocalizedLabelTest, DrivesTheEnginesRichTextLabel)
{
    Engine::Node& node = scene.AddRoot("Title");
    auto& text = node.AddComponent<Engine::UI::Label>();
    text.fontSize = 40;
    // Built from the engine's label itself and not from an element pointer, on the same node as
    // that label.
    auto& label = node.AddComponent<RichTextLocalizedLabel>(text);
    label.SetReferenceSize(40);
    label.Refresh("small");
    EXPECT_EQ(text.Text(), "Small");
    // 40 x 0.9 = 36, the same result as with the fake element.
    EXPECT_EQ(text.fontSize, 36);
    label.SetLabelText("12 <sprite name=shard>");
    EXPECT_EQ(text.Text(), "12 <sprite name=shard>");
    auto* keeper = LocalizationManager::GetFontKeeper<RichTextFontKeeper>("richtext");
    ASSERT_TRUE(keeper);
    auto font = std::make_shared<Font>();
    // The engine's label is given a family name, not the font object, so the font needs its family
    // set here; the fonts from FakeFonts carry just a name.
    font->family = "Noto Sans CJK JP";
    keeper->SetFont(font);
    label.Refresh();
    EXPECT_EQ(text.fontFamily, "Noto Sans CJK JP");
}

} // namespace
} // namespace LocalizationTesting
