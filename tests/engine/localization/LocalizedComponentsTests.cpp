/*
 * Runs the localised text and sprite components on a runtime with three in-memory locale files and
 * checks what the label or image shows after each step. The fixture sets a localisation system on
 * the runtime's services; the tests create their objects first, then call Initialize to read the
 * tables, then switch locale. English is both the start-up and the fallback locale, so text or
 * sprites missing elsewhere come from it. A component acts on a locale switch only while enabled,
 * and catches up when enabled again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/localization/LocalizationTestSupport.h"

namespace Engine::Localization
{
namespace
{

const char* const EnglishFile = R"json({
    "code": "en", "name": "English (en)",
    "tables": {
        "Strings": { "ui.ok": "OK", "ui.progress": "{0}% of {1}", "ui.only.en": "Only here" },
        "Tutorial": { "tutorial.tap": "Tap here" }
    }
})json";
// German lacks ui.only.en, so asking for that key while German is selected has to reach the
// English text.
const char* const GermanFile = R"json({
    "code": "de", "name": "Deutsch (de)",
    "tables": { "Strings": { "ui.ok": "Gut", "ui.progress": "{0} % von {1}" } }
})json";
// A locale that can be selected but translates nothing; the sprite test uses it as the locale
// without an entry.
const char* const FrenchFile = R"json({"code": "fr", "name": "Français (fr)", "tables": {}})json";

// Value is public so that a test can change the number without the text component being told.
class Counter final : public Component, public IFormatArgumentSource
{
public:
    FormatArg GetFormatArg() const override { return Value; }
    int Value = 0;
};

class LocalizedComponentsTest : public ::testing::Test
{
protected:
    LocalizedText& MakeText(const std::string& name)
    {
        SceneObject& object = runtime.GetSceneManager().CreateObject(name);
        // A recognisable starting text: a label that still reads "authored" was never written by
        // LocalizedText.
        object.AddComponent<UI::TextLabel>().SetText("authored");
        return object.AddComponent<LocalizedText>();
    }

    ScopedLogCapture log;
    Runtime runtime;
    // Declared after the runtime so that it goes first: its destructor still writes to the
    // runtime's services.
    Testing::RuntimeLocalization localization{
        runtime, {{"en.json", EnglishFile}, {"de.json", GermanFile}, {"fr.json", FrenchFile}}};
};

// The component's object must have a TextLabel, since the lookup result is used unchecked.
std::string LabelOf(const Component& component)
{
    return component.GetComponent<UI::TextLabel>()->GetText();
}

TEST_F(LocalizedComponentsTest, TextFollowsTheSelectedLocaleWhileEnabledAndFormatsItsArguments)
{
    LocalizedText& ok = MakeText("ok");
    ok.SetEntry({"", "ui.ok"});
    LocalizedText& progress = MakeText("progress");
    auto& done = progress.GetSceneObject().AddComponent<Counter>();
    auto& total = progress.GetSceneObject().AddComponent<Counter>();
    done.Value = 45;
    total.Value = 100;
    // The position in the list is the placeholder index: done fills {0} and total fills {1}.
    progress.SetArguments({&done, &total});
    progress.SetEntry({"Strings", "ui.progress"});
    // No locale is selected before the tables are read: the authored texts stay.
    EXPECT_EQ(LabelOf(ok), "authored");

    localization.Initialize();
    EXPECT_EQ(LabelOf(ok), "OK");
    EXPECT_EQ(LabelOf(progress), "45% of 100");

    // A new value alone does not rewrite the label; RefreshString formats the text again.
    done.Value = 46;
    EXPECT_EQ(LabelOf(progress), "45% of 100");
    progress.RefreshString();
    EXPECT_EQ(LabelOf(progress), "46% of 100");

    // While disabled, the component misses the switch to German and keeps "OK" until enabling it
    // applies the selected locale.
    ok.SetEnabled(false);
    localization.System().SelectLocale("de");
    EXPECT_EQ(LabelOf(progress), "46 % von 100");
    EXPECT_EQ(LabelOf(ok), "OK");
    ok.SetEnabled(true);
    EXPECT_EQ(LabelOf(ok), "Gut");

    // A missing translation falls back on the fallback locale; a gone argument formats empty.
    ok.SetEntry({"", "ui.only.en"});
    EXPECT_EQ(LabelOf(ok), "Only here");
    // The destroyed counter is still in the argument list. Only {1} turns empty, so the pattern's
    // trailing space stays in the result.
    DestroyImmediate(total);
    progress.RefreshString();
    EXPECT_EQ(LabelOf(progress), "46 % von ");
}

TEST_F(LocalizedComponentsTest, TextKeepsTheLabelWhenNothingResolves)
{
    LocalizedText& text = MakeText("text");
    localization.Initialize();
    text.SetEntry({"", "ui.nowhere"});
    EXPECT_EQ(LabelOf(text), "authored");
    // A default entry names nothing to look up and, like an unknown key, leaves the label as it
    // was.
    text.SetEntry({});
    EXPECT_EQ(LabelOf(text), "authored");
    text.SetEntry({"Tutorial", "tutorial.tap"});
    EXPECT_EQ(LabelOf(text), "Tap here");

    // Without a system on the runtime the text is left alone.
    runtime.GetServices().Set<LocalizationSystem>(nullptr);
    // The entry is stored even though no text can be resolved, as the last check confirms.
    text.SetEntry({"", "ui.ok"});
    text.RefreshString();
    EXPECT_EQ(LabelOf(text), "Tap here");
    EXPECT_EQ(text.GetEntry(), (LocalizedString{"", "ui.ok"}));
}

TEST_F(LocalizedComponentsTest, SpriteTakesTheSelectedLocalesEntryOrTheFallbackAndTellsItsListeners)
{
    const auto sprite = [](const char* name)
    {
        Sprite::Settings settings;
        settings.Name = name;
        return std::make_shared<const Sprite>(settings);
    };
    const auto english = sprite("en.png");
    const auto german = sprite("de.png");
    SceneObject& banner = runtime.GetSceneManager().CreateObject("banner");
    // The image sits on a child, so LocalizedSprite on the banner has to find it below its own
    // object.
    auto& image = banner.CreateChild("picture").AddComponent<UI::Image>();
    auto& localized = banner.AddComponent<LocalizedSprite>();
    localized.SetEntries({{"en", Content::AssetRef<Sprite>("en.png", english)},
                          {"de", Content::AssetRef<Sprite>("de.png", german)}});
    std::vector<std::string> updates;
    localized.OnAssetUpdated().AddListener([&](const std::shared_ptr<const Sprite>& s)
                                           { updates.push_back(s->GetName()); });

    localization.Initialize();
    EXPECT_EQ(image.GetSprite(), english);
    localization.System().SelectLocale("de");
    EXPECT_EQ(image.GetSprite(), german);
    // French has no entry here, so English is shown again and the listeners hear of it as of any
    // other change.
    localization.System().SelectLocale("fr");
    EXPECT_EQ(image.GetSprite(), english);
    EXPECT_EQ(updates, (std::vector<std::string>{"en.png", "de.png", "en.png"}));

    localized.SetEnabled(false);
    localization.System().SelectLocale("de");
    EXPECT_EQ(image.GetSprite(), english);
    localized.SetEnabled(true);
    EXPECT_EQ(image.GetSprite(), german);
    // Three updates came before the disabling, and catching up with German adds one.
    EXPECT_EQ(updates.size(), 4u);
}

}  // namespace
}  // namespace Engine::Localization
