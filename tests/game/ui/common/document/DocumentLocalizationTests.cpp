/*
 * Checks how a document's "#key" labels are replaced by texts from a string table, when that
 * happens, and what is logged for keys without a translation. The fixture puts a document on an
 * object and registers a localisation system fed by two in-memory locale files; each test chooses
 * whether the system is initialised before or after the component is enabled. A fill comes from
 * enabling the component, from the table arriving or from a change of locale, and a listener
 * counts the completed ones. The last test builds the same components from authored content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/document/TextElements.h"
#include "engine/ui/document/UIDocument.h"
#include "game/common/TypeModule.h"
#include "game/scopes/GameTypes.h"
#include "game/ui/common/document/DocumentButtonView.h"
#include "game/ui/common/document/DocumentLocalization.h"
#include "tests/engine/localization/FakeStringTableLoader.h"

namespace Quorvane::UI::Common
{
namespace
{

using Engine::ELogLevel;
using Engine::Localization::LocaleSource;
using Engine::Localization::LocalizationSystem;
using Engine::UI::Document::Button;
using Engine::UI::Document::Label;
using Engine::UI::Document::UIDocument;
using Engine::UI::Document::VisualElement;

// "only.en" has no German counterpart and "nowhere", used by the window below, is in neither file.
// The text of "rank" itself starts with "#", so once filled that label looks like a key again.
const char* const EnglishFile = R"json({
    "code": "en", "name": "English (en)",
    "tables": {
        "Strings": { "title": "Kitchen", "ok": "OK", "only.en": "English only", "rank": "#1 Chef" },
        "Tutorial": { "tap": "Tap here" }
    }
})json";
const char* const GermanFile = R"json({
    "code": "de", "name": "Deutsch (de)",
    "tables": { "Strings": { "title": "Küche", "ok": "Gut", "rank": "#1 Koch" } }
})json";

// "##ok" covers repeated marks, and "Plain text" a label without a key. The nested row makes the
// search for keys go deeper than the root's children.
const char* const Window = R"({
  "name": "window",
  "children": [
    {"type": "Label", "name": "title", "text": "#title"},
    {"name": "row", "children": [
      {"type": "Button", "name": "ok", "text": "##ok"},
      {"type": "Label", "name": "plain", "text": "Plain text"},
      {"type": "Label", "name": "rank", "text": "#rank"},
      {"type": "Label", "name": "partial", "text": "#only.en"},
      {"type": "Label", "name": "missing", "text": "#nowhere"}
    ]}
  ]
})";

// A document on an object, and the localisation system on the runtime, not yet initialised.
class DocumentLocalizationTest : public ::testing::Test
{
protected:
    // The system is registered before any test adds the component, which takes it from the
    // runtime's services.
    DocumentLocalizationTest()
    {
        _runtime.GetServices().Set(&_system);
        _document.LoadFromJson(Window);
    }
    // Members are destroyed in reverse order, so _system goes before _runtime. Clearing the
    // service first keeps the runtime from holding a pointer to a destroyed system.
    ~DocumentLocalizationTest() override { _runtime.GetServices().Set<LocalizationSystem>(nullptr); }

    void InitializeSystem()
    {
        // Initialisation is asynchronous: the task is let go here and the runtime step below
        // carries it to its end. A failing assertion leaves only this helper, not the test that
        // called it.
        _system.Initialize().Forget();
        _runtime.Step(0.1f);
        ASSERT_TRUE(_system.IsInitialized());
    }

    // Counting its fills from its first enable on.
    DocumentLocalization& AddLocalization()
    {
        // Adding a component to an active object would enable it at once, and with the system
        // ready the first fill would be over before the listener is attached. Deactivating the
        // object first delays that enable until the listener is in place.
        _object.SetActive(false);
        auto& localization = _object.AddComponent<DocumentLocalization>();
        localization.OnCompleted().AddListener([this] { ++_fills; });
        _object.SetActive(true);
        return localization;
    }

    // Gives "?" when no text element has the name, so a lookup that fails can't pass for an empty
    // text.
    std::string TextOf(const char* name)
    {
        auto* element = _document.GetRootVisualElement().Q<Engine::UI::Document::TextElement>(name);
        return element != nullptr ? element->GetText() : "?";
    }

    // Compares whole messages, so a key that is merely part of another one isn't counted.
    int Warnings(const std::string& localeCode, const std::string& key)
    {
        const std::string message = "No " + localeCode + " translation for key: '" + key + "'";
        int count = 0;
        for (const std::string& logged : _log->Messages(ELogLevel::Warning))
        {
            count += logged == message ? 1 : 0;
        }
        return count;
    }

    // Declared first, so it captures from before the runtime exists until after the runtime is
    // destroyed. The references further down need _runtime to be constructed before them.
    Engine::ScopedLogCapture _log;
    Engine::Runtime _runtime;
    LocalizationSystem _system{std::make_shared<Engine::Localization::Testing::FakeLoader>(
        std::vector<LocaleSource>{{"en.json", EnglishFile}, {"de.json", GermanFile}})};
    Engine::SceneObject& _object = _runtime.GetSceneManager().CreateObject("Window");
    UIDocument& _document = _object.AddComponent<UIDocument>();
    int _fills = 0;
};

TEST_F(DocumentLocalizationTest, KeyedLabelsAreFilledOnceTheTableIsThereAndAgainOnALanguageChange)
{
    AddLocalization();
    // Enabled without a table, the component leaves the keys showing and reports no completion.
    EXPECT_EQ(TextOf("title"), "#title");
    EXPECT_EQ(_fills, 0);

    InitializeSystem();
    EXPECT_EQ(_fills, 1);
    EXPECT_EQ(TextOf("title"), "Kitchen");
    // Every leading "#" goes: "##ok" is the key "ok".
    EXPECT_EQ(TextOf("ok"), "OK");
    EXPECT_EQ(TextOf("plain"), "Plain text");
    EXPECT_TRUE(_document.GetRootVisualElement().IsRepaintPending());

    // Cleared so that the check at the end can only be met by the second fill.
    _document.GetRootVisualElement().ClearRepaintPending();
    // No runtime step follows: the fill has to happen within the call that selects the locale.
    ASSERT_TRUE(_system.SelectLocale("de"));
    EXPECT_EQ(_fills, 2);
    EXPECT_EQ(TextOf("title"), "Küche");
    EXPECT_EQ(TextOf("ok"), "Gut");
    // By now the label reads "#1 Chef", so the German text is found only if the key "rank" was
    // remembered from the first pass and not read again from the label.
    EXPECT_EQ(TextOf("rank"), "#1 Koch");
    EXPECT_TRUE(_document.GetRootVisualElement().IsRepaintPending());
}

TEST_F(DocumentLocalizationTest, AskingTwiceBeforeTheTableIsThereFillsOnceWhenItArrives)
{
    // Enabling has already asked for a fill once. The two calls below ask again, and disabling in
    // between must not cancel the pending one.
    DocumentLocalization& localization = AddLocalization();
    localization.SetEnabled(false);
    localization.OnTableChanged(nullptr);
    localization.OnTableChanged(nullptr);
    EXPECT_EQ(_fills, 0);

    InitializeSystem();
    EXPECT_EQ(_fills, 1);
    EXPECT_EQ(TextOf("title"), "Kitchen");
    // One warning for the absent key shows that the elements were gone through a single time, not
    // just that completion was reported once.
    EXPECT_EQ(Warnings("en", "nowhere"), 1);
}

TEST_F(DocumentLocalizationTest, AMissingKeyIsLoggedOncePerFillAndTheLabelKeepsItsText)
{
    InitializeSystem();
    AddLocalization();
    // Enabled once a locale is selected: filled at once.
    EXPECT_EQ(_fills, 1);
    EXPECT_EQ(TextOf("partial"), "English only");
    EXPECT_EQ(TextOf("missing"), "#nowhere");
    EXPECT_EQ(Warnings("en", "nowhere"), 1);
    // "only.en" exists in English, so "nowhere" is the only key to be reported.
    EXPECT_EQ(_log->Messages(ELogLevel::Warning).size(), 1u);

    ASSERT_TRUE(_system.SelectLocale("de"));
    // No falling back on English: the German fill leaves the English text where it is.
    EXPECT_EQ(TextOf("partial"), "English only");
    EXPECT_EQ(Warnings("de", "only.en"), 1);
    EXPECT_EQ(Warnings("de", "nowhere"), 1);

    // Going through English to German again repeats the warnings: they are counted per fill, not
    // once per key.
    ASSERT_TRUE(_system.SelectLocale("en"));
    ASSERT_TRUE(_system.SelectLocale("de"));
    EXPECT_EQ(Warnings("en", "nowhere"), 2);
    EXPECT_EQ(Warnings("de", "nowhere"), 2);
    // The four fills run en, de, en, de. English lacks one key and German two, so 1 + 2 + 1 + 2 =
    // 6.
    EXPECT_EQ(_log->Count(ELogLevel::Warning), 6);
}

TEST_F(DocumentLocalizationTest, ADisabledLocalizationIgnoresChangesAndReEnablingKeepsEachElementsFirstKey)
{
    InitializeSystem();
    DocumentLocalization& localization = AddLocalization();
    ASSERT_EQ(TextOf("rank"), "#1 Chef");

    // The locale changes while the component is off, so the English texts stay until the next
    // enable.
    localization.SetEnabled(false);
    ASSERT_TRUE(_system.SelectLocale("de"));
    EXPECT_EQ(TextOf("title"), "Kitchen");
    EXPECT_EQ(_fills, 1);

    // "#nowhere" and "#1 Chef" are met again: neither is indexed twice nor under a second key.
    _log->Clear();
    localization.SetEnabled(true);
    EXPECT_EQ(_fills, 2);
    EXPECT_EQ(TextOf("title"), "Küche");
    EXPECT_EQ(TextOf("rank"), "#1 Koch");
    // The exact list rules out double indexing. Had "#1 Chef" been taken for a new key, there
    // would be a third warning, for '1 Chef'; had "#nowhere" been indexed again, its warning would
    // appear twice.
    EXPECT_EQ(_log->Messages(ELogLevel::Warning),
              (std::vector<std::string>{"No de translation for key: 'only.en'",
                                        "No de translation for key: 'nowhere'"}));

    // Elements added later are indexed by the next enable; released ones are skipped.
    auto& row = *_document.GetRootVisualElement().Q("row");
    // The new label carries its key as text and is not filled yet; only the next pass over the
    // document can find it.
    row.Add(std::make_shared<Label>("#title")).SetName("late");
    row.Remove(*row.Q("missing"));
    localization.SetEnabled(false);
    localization.SetEnabled(true);
    EXPECT_EQ(TextOf("late"), "Küche");
    // The one warning is from the previous enable. The removed label adds none in this fill,
    // though its key still has no translation.
    EXPECT_EQ(Warnings("de", "nowhere"), 1);
}

TEST_F(DocumentLocalizationTest, WithoutADocumentEnablingIsLoggedAsAnError)
{
    // With the system ready, the missing document is the only thing that can stop the fill.
    InitializeSystem();
    Engine::SceneObject& bare = _runtime.GetSceneManager().CreateObject("Bare");
    bare.AddComponent<DocumentLocalization>();
    EXPECT_TRUE(_log->Contains(ELogLevel::Error, "The document localisation of 'Bare' has no UIDocument"));
}

// Content authors the table, another object's document and a button name; the game's registration
// reads them.
TEST_F(DocumentLocalizationTest, ContentAuthorsTheTableTheDocumentAndTheButton)
{
    // This test has its own registry, filled by the game's registration, so the type names in the
    // JSON resolve the way they do for game content.
    Engine::Data::TypeRegistry registry{Quorvane::Common::TypeModuleName};
    Engine::Content::ComponentTypes types(registry);
    Quorvane::RegisterGameTypes(types);
    std::vector<Engine::Content::ContentError> errors;
    Engine::Content::ParsedContent parsed =
        Engine::Content::ContentParser(types, "Ui/Tutorial.template", errors).ParseTemplate(R"({
          "components": [
            {"$type": "UI.Common.DocumentLocalization", "StringTable": {"TableName": "Tutorial"}, "Document": "Hud"},
            {"$type": "UI.Common.UILayout"}
          ],
          "children": [{"name": "Hud", "components": [
            {"$type": "Engine.UI.Document.UIDocument",
             "Root": {"Children": [{"Type": "Button", "Name": "next", "Text": "#tap"}]}},
            {"$type": "UI.Common.DocumentButtonView", "ButtonName": "next"}
          ]}]
        })");
    // The message reads errors.front() only when the assertion fails, and then the list has an
    // entry.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    const Engine::Content::Template source(std::move(parsed.Document));
    // Has to come before Instantiate: the component is enabled there and fills at once, and no
    // step follows that could do it later.
    InitializeSystem();

    Engine::SceneObject& instance = Engine::Content::Instantiate(source);
    Engine::SceneObject& hud = *instance.FindChild("Hud");
    EXPECT_EQ(instance.GetComponent<DocumentLocalization>()->GetStringTable().GetTableName(), "Tutorial");
    EXPECT_EQ(hud.GetComponent<DocumentButtonView>()->GetButtonName(), "next");
    // "tap" is only in the "Tutorial" table, so this text also proves that the authored table name
    // is used for the lookup.
    EXPECT_EQ(hud.GetComponent<UIDocument>()->GetRootVisualElement().Q<Button>("next")->GetText(),
              "Tap here");
}

}  // namespace
}  // namespace Quorvane::UI::Common
