/*
 * Checks the localisation system from loading its files to texts that follow the selected locale.
 * Initialize asks a loader for sources, builds the locales, picks a startup locale and completes
 * on a later frame; from then on locales can be selected and keys looked up. Most tests use a
 * fixture that does this with an English and a German file, while those about timing, cancellation
 * or early subscriptions create their own system. Lookups try the selected locale first and then
 * the fallback, and the captured log shows which translations were reported as absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/localization/FakeStringTableLoader.h"

namespace Engine::Localization
{
namespace
{

// Holds the keys that the German file lacks and the format samples, including "ui.broken", whose
// placeholder index is too high for the single argument a test passes.
const char* const EnglishFile = R"json({
    "code": "en", "name": "English (en)",
    "tables": {
        "Strings": {
            "ui.button.ok": "OK", "ui.only.en": "English only", "ui.hint": "Score {0}",
            "ui.time": "{0:D2}:{1:D2}", "ui.braces": "{{{0}}}", "ui.broken": "Needs {1}"
        },
        "Tutorial": { "tutorial.tap": "Tap here" }
    }
})json";
// Deliberately incomplete: without "ui.only.en" and the Tutorial table, lookups in German have to
// fall back to English.
const char* const GermanFile = R"json({
    "code": "de", "name": "Deutsch (de)",
    "tables": { "Strings": { "ui.button.ok": "Gut", "ui.hint": "Punkte {0}", "ui.blank": "" } }
})json";

using Testing::FakeLoader;

// English comes first, which matters because the first loaded locale is used when the configured
// fallback was not loaded.
std::vector<LocaleSource> StandardFiles()
{
    return {{"en.json", EnglishFile}, {"de.json", GermanFile}};
}

// Always names the same locale, available or not.
class FixedSelector final : public ILocaleSelector
{
public:
    // An empty optional makes a selector that has no opinion, so the system has to ask the next
    // one.
    explicit FixedSelector(std::optional<Locale> choice) : _choice(std::move(choice)) {}
    std::optional<Locale> SelectStartupLocale(std::span<const Locale>) override { return _choice; }

private:
    std::optional<Locale> _choice;
};

// A runtime and an initialised system over the standard files.
class LocalizationFixture : public ::testing::Test
{
protected:
    void Initialize(LocalizationSettings settings = {}, std::vector<LocaleSource> files = StandardFiles())
    {
        _system = std::make_unique<LocalizationSystem>(std::make_shared<FakeLoader>(std::move(files)),
                                                       std::move(settings));
        // The task itself is not needed here; the step below lets the initialisation finish and
        // the assertion checks that it did.
        _system->Initialize().Forget();
        _runtime.Step(0.1f);
        ASSERT_TRUE(_system->IsInitialized());
    }

    LocalizationSystem& System() { return *_system; }

    ScopedLogCapture _log;
    Runtime _runtime;
    // Declared last, so it is destroyed before the runtime and the log capture that it works with.
    std::unique_ptr<LocalizationSystem> _system;
};

// The loader's task is complete as soon as it is returned, but callers still see the system become
// ready on the following frame. The timing is then the same for fast and slow loaders, at least
// one frame after the call.
TEST_F(LocalizationFixture, InitialisationCompletesOnTheNextFrameEvenWhenTheLoaderAnswersAtOnce)
{
    auto loader = std::make_shared<FakeLoader>(StandardFiles());
    LocalizationSystem system(loader);
    std::vector<std::string> published;
    auto subscription =
        system.SelectedLocaleChanged().Subscribe([&](const Locale& l) { published.push_back(l.Code); });

    // Started from the update phase, before this frame's continuations run.
    Task<void> first;
    auto starter = _runtime.GetLoop().AddHandler(EPhase::Update,
                                                 [&]
                                                 {
                                                     // The handler runs in both frames. The check keeps
                                                     // the second frame from replacing the task under
                                                     // test with a new one.
                                                     if (!first.IsValid())
                                                     {
                                                         first = system.Initialize();
                                                     }
                                                 });
    _runtime.Step(0.1f);
    EXPECT_FALSE(system.IsInitialized());
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(system.AvailableLocales().empty());
    // A lookup before the tables arrive gives no value and, as the last check shows, no warning
    // either.
    EXPECT_EQ(system.GetLocalizedString("", "ui.button.ok"), std::nullopt);

    _runtime.Step(0.1f);
    // Calling again after completion returns a finished task without asking the loader a second
    // time, as the call count of 1 confirms.
    Task<void> second = system.Initialize();
    EXPECT_TRUE(system.IsInitialized());
    EXPECT_EQ(first.Status(), ETaskStatus::Succeeded);
    EXPECT_EQ(second.Status(), ETaskStatus::Succeeded);
    EXPECT_EQ(loader->Calls, 1);
    EXPECT_EQ(system.AvailableLocales(),
              (std::vector<Locale>{{"en", "English (en)"}, {"de", "Deutsch (de)"}}));
    EXPECT_EQ(system.SelectedLocale(), (Locale{"en", "English (en)"}));
    // The startup choice is published like any other change, and just once.
    EXPECT_EQ(published, std::vector<std::string>{"en"});
    // Nothing before the tables arrived counts as a missing translation.
    EXPECT_FALSE(_log->Contains(ELogLevel::Warning, "translation"));
}

// Covers a loader that answers late, and a system that is destroyed while its loader has not
// answered yet.
TEST_F(LocalizationFixture, InitialisationWaitsForASlowLoaderAndEndsCancelledWithTheSystem)
{
    auto loader = std::make_shared<FakeLoader>(StandardFiles(), true);
    auto system = std::make_unique<LocalizationSystem>(loader);
    Task<void> initialization = system->Initialize();
    // Three frames pass without an answer, so waiting alone neither completes the initialisation
    // nor repeats the request.
    _runtime.Step(0.1f, 3);
    EXPECT_EQ(loader->Calls, 1);
    EXPECT_FALSE(system->IsInitialized());

    loader->Answer();
    // No step is needed after the answer, because the one-frame minimum has already passed.
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_EQ(initialization.Status(), ETaskStatus::Succeeded);

    auto held = std::make_shared<FakeLoader>(StandardFiles(), true);
    auto doomed = std::make_unique<LocalizationSystem>(held);
    Task<void> abandoned = doomed->Initialize();
    _runtime.Step(0.1f);
    // Destroying the system cancels its unfinished initialisation. The answer that follows arrives
    // for a system that no longer exists and must change nothing.
    doomed.reset();
    held->Answer();
    EXPECT_EQ(abandoned.Status(), ETaskStatus::Canceled);
    EXPECT_TRUE(_log->Messages(ELogLevel::Error).empty());
}

// A loader failure is logged but not passed on to the caller, so code that awaits the
// initialisation can continue without any texts.
TEST_F(LocalizationFixture, AFailingLoaderStillCompletesTheInitialisationWithoutLocales)
{
    struct FailingLoader final : IStringTableLoader
    {
        Task<std::vector<LocaleSource>> LoadLocaleSources(const CancellationToken&) override
        {
            // The exception is carried inside the returned task and not thrown from the call
            // itself.
            return Task<std::vector<LocaleSource>>::FromException(
                std::make_exception_ptr(std::runtime_error("no content")));
        }
    };
    LocalizationSystem system(std::make_shared<FailingLoader>());
    Task<void> initialization = system.Initialize();
    _runtime.Step(0.1f);
    EXPECT_EQ(initialization.Status(), ETaskStatus::Succeeded);
    EXPECT_EQ(system.SelectedLocale(), std::nullopt);
    EXPECT_EQ(system.GetLocalizedString("", "ui.button.ok"), std::nullopt);
    EXPECT_TRUE(_log->Contains(ELogLevel::Error, "Loading the string tables failed: no content"));
    EXPECT_TRUE(_log->Contains(ELogLevel::Error, "No locale was loaded"));
}

TEST_F(LocalizationFixture, BrokenAndDuplicateFilesAreLoggedAndSkipped)
{
    // Four sources, two of them unusable: one has cut-off JSON and the other repeats the code
    // "de".
    Initialize({}, {{"en.json", EnglishFile},
                    {"broken.json", R"json({"code": "fr", "name": "Français (fr)", "tables": {)json"},
                    {"de.json", GermanFile},
                    {"again.json", R"json({"code": "de", "name": "Deutsch 2 (de)"})json"}});
    EXPECT_EQ(System().AvailableLocales().size(), 2u);
    EXPECT_TRUE(_log->Contains(ELogLevel::Error, "String table file 'broken.json': not valid JSON"));
    EXPECT_TRUE(_log->Contains(ELogLevel::Error, "String table file 'again.json': locale 'de'"));
    ASSERT_TRUE(System().SelectLocale("de"));
    // The text comes from the first German file, so a later file with the same code neither
    // replaces nor empties it.
    EXPECT_EQ(System().GetLocalizedString("", "ui.button.ok"), "Gut");
}

// Each case stores a display name, sets a fallback code and checks which locale the system starts
// with.
TEST_F(LocalizationFixture, TheStartupLocaleRestoresTheStoredDisplayNameOrFallsBack)
{
    struct Case
    {
        const char* Stored;
        const char* Fallback;
        const char* Expected;
    };
    const Case cases[] = {
        {"Deutsch (de)", "en", "de"},
        {"", "en", "en"},
        {"Klingon (tlh)", "en", "en"},
        {"de", "en", "en"},  // the key holds a display name, never a code
        {"", "fr", "en"},    // a fallback that was not loaded: the first locale
    };
    for (const auto& c : cases)
    {
        Preferences preferences((std::filesystem::path(testing::TempDir()) / "no-such-folder").string());
        if (*c.Stored != '\0')
        {
            preferences.SetString("selected-locale", c.Stored);
        }
        LocalizationSettings settings;
        settings.FallbackLocaleCode = c.Fallback;
        // The first selector makes no choice and the second is a null pointer. Both have to be
        // passed over before the stored preference is asked.
        settings.StartupSelectors = {
            std::make_shared<FixedSelector>(std::nullopt), nullptr,
            std::make_shared<PreferencesLocaleSelector>(preferences, "selected-locale")};
        Initialize(settings);
        // Guards the dereference below. With locales loaded, there has to be a selection.
        ASSERT_TRUE(System().SelectedLocale().has_value()) << c.Stored;
        EXPECT_EQ(System().SelectedLocale()->Code, c.Expected) << c.Stored << " / " << c.Fallback;
        // Ends this system before the next case creates its own, and before the preferences object
        // of this case goes out of scope.
        _system.reset();
    }
}

TEST_F(LocalizationFixture, AnUnavailableChoiceOfASelectorPassesToTheNext)
{
    LocalizationSettings settings;
    // French was not loaded, so the choice of the first selector is passed over and does not end
    // the search.
    settings.StartupSelectors = {std::make_shared<FixedSelector>(Locale{"fr", "Français (fr)"}),
                                 std::make_shared<FixedSelector>(Locale{"de", "whatever"})};
    Initialize(settings);
    // The selector named the locale "whatever", but the result carries the loaded name. Matching
    // goes by code, and the system keeps its own record.
    EXPECT_EQ(System().SelectedLocale(), (Locale{"de", "Deutsch (de)"}));
}

// Selection reports whether the locale is available, while the event reports whether it changed.
// The two differ when the current locale is selected again.
TEST_F(LocalizationFixture, SelectingByCodeOrDisplayNamePublishesEachChangeOnce)
{
    Initialize();
    std::vector<std::string> published;
    auto subscription = System().SelectedLocaleChanged().Subscribe(
        [&](const Locale& locale)
        {
            // Handlers already read the new locale.
            published.push_back(locale.Code + ":" +
                                System().GetLocalizedString("", "ui.button.ok").value_or("?"));
        });

    EXPECT_TRUE(System().SelectLocale("de"));
    // Returns true because German is available, but publishes nothing because it is already
    // selected.
    EXPECT_TRUE(System().SelectLocale("de"));
    EXPECT_TRUE(System().SelectLocaleByDisplayName("English (en)"));
    EXPECT_FALSE(System().SelectLocale("fr"));
    // "de" is a code and not a display name, so this lookup fails and the selection stays as it
    // was.
    EXPECT_FALSE(System().SelectLocaleByDisplayName("de"));

    // Three successful calls give two events. The text in each entry already belongs to the new
    // locale, so a handler can refresh its texts directly.
    EXPECT_EQ(published, (std::vector<std::string>{"de:Gut", "en:OK"}));
    EXPECT_EQ(System().SelectedLocale()->Code, "en");
    EXPECT_TRUE(_log->Contains(ELogLevel::Warning, "Cannot select the locale 'fr'"));
    EXPECT_EQ(System().FindLocaleByDisplayName("Deutsch (de)"), (Locale{"de", "Deutsch (de)"}));
    EXPECT_EQ(System().FallbackLocale(), (Locale{"en", "English (en)"}));
}

TEST_F(LocalizationFixture, SelectingBeforeTheInitialisationCompletedIsAContractError)
{
    LocalizationSystem system(std::make_shared<FakeLoader>(StandardFiles()));
    // Started but not stepped, so the initialisation is still pending when the selection is
    // attempted. That throws, unlike an unknown code, which returns false.
    system.Initialize().Forget();
    EXPECT_THROW((void)system.SelectLocale("en"), InvalidOperationException);
}

// Selects German and looks up keys that exist there, in English alone or nowhere. Texts fall back
// to English, and the log is then counted to show that repeated misses stay quiet.
TEST_F(LocalizationFixture, LookupsFallBackAndLogEachMissingTranslationOncePerLocale)
{
    Initialize();
    ASSERT_TRUE(System().SelectLocale("de"));
    struct Case
    {
        const char* Table;
        const char* Key;
        std::optional<std::string> Expected;
    };
    const Case cases[] = {
        {"", "ui.button.ok", "Gut"},
        {"Strings", "ui.button.ok", "Gut"},
        {"", "ui.blank", ""},  // an empty translation is a translation
        {"", "ui.only.en", "English only"},
        {"Tutorial", "tutorial.tap", "Tap here"},  // a table German lacks
        {"", "ui.nowhere", std::nullopt},
        {"", "ui.nowhere", std::nullopt},
        {"Nope", "ui.button.ok", std::nullopt},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(System().GetLocalizedString(c.Table, c.Key), c.Expected) << c.Table << "/" << c.Key;
    }
    // Asks for a named locale directly, so the answer is English although German is selected.
    EXPECT_EQ(System().GetLocalizedStringFor(Locale{"en", "English (en)"}, "", "ui.button.ok"), "OK");

    // Falling back still counts as a miss for German, even though the caller received the English
    // text.
    EXPECT_EQ(_log->Count(ELogLevel::Warning, "No de translation for key: 'ui.only.en'"), 1);
    EXPECT_EQ(_log->Count(ELogLevel::Warning, "No de translation for key: 'tutorial.tap'"), 1);
    // This key was looked up twice but is logged once. It is logged once more for English on the
    // next line, because the fallback was searched as well.
    EXPECT_EQ(_log->Count(ELogLevel::Warning, "No de translation for key: 'ui.nowhere'"), 1);
    EXPECT_EQ(_log->Count(ELogLevel::Warning, "No en translation for key: 'ui.nowhere'"), 1);
    // The pattern leaves out the locale, so it counts the German and the English warning for the
    // unknown table together. The lookups that found "Gut" add none.
    EXPECT_EQ(_log->Count(ELogLevel::Warning, "translation for key: 'ui.button.ok'"), 2);  // table "Nope"
    EXPECT_EQ(_log->Count(ELogLevel::Warning, "translation for key: 'ui.blank'"), 0);
}

// Arguments fill the numbered placeholders of the translated text. If that fails, the raw text is
// returned and an error logged, so the player sees something and the call does not throw.
TEST_F(LocalizationFixture, ArgumentsAreFormattedAndABadTranslationIsLoggedAndShownAsAuthored)
{
    Initialize();
    EXPECT_EQ(System().GetLocalizedString("", "ui.hint", 42), "Score 42");
    // D2 pads to two digits and does not count the sign, so 5 becomes 05 and -7 becomes -07.
    EXPECT_EQ(System().GetLocalizedString("Strings", "ui.time", 5, -7), "05:-07");
    // Doubled braces stand for literal ones: the outer pairs become { and }, and the inner {0}
    // becomes x.
    EXPECT_EQ(System().GetLocalizedString("", "ui.braces", "x"), "{x}");
    // Without arguments the text is not formatted at all, so its placeholder stays visible and no
    // error arises.
    EXPECT_EQ(System().GetLocalizedString("", "ui.hint"), "Score {0}");
    EXPECT_EQ(System().GetLocalizedString("", "ui.nowhere", 1), std::nullopt);

    // One argument fills index 0 alone, while the text asks for index 1.
    EXPECT_EQ(System().GetLocalizedString("", "ui.broken", 1), "Needs {1}");
    EXPECT_TRUE(
        _log->Contains(ELogLevel::Error, "Cannot format the en text of key 'ui.broken' in table 'Strings'"));

    ASSERT_TRUE(System().SelectLocale("de"));
    EXPECT_EQ(System().GetLocalizedString("", "ui.hint", 7), "Punkte 7");
}

// A watched reference delivers its text on subscription if the system is ready, otherwise once it
// becomes ready, and again after each change of locale until the subscription is disposed.
TEST_F(LocalizationFixture, AWatchedStringReferenceFollowsTheSelectedLocale)
{
    auto loader = std::make_shared<FakeLoader>(StandardFiles());
    LocalizationSystem system(loader);
    std::vector<std::optional<std::string>> texts;
    std::vector<std::optional<std::string>> hints;
    auto button =
        system.Watch({"", "ui.button.ok"}).Subscribe([&](const auto& text) { texts.push_back(text); });
    // The argument is kept with the watch and applied anew for each locale, giving "Score 3" and
    // then "Punkte 3".
    auto hint = system.Watch({"Strings", "ui.hint"}, {FormatArg(3)})
                    .Subscribe([&](const auto& text) { hints.push_back(text); });
    system.Initialize().Forget();
    // Initialisation is still pending, so subscribers have received nothing, not even an empty
    // value.
    EXPECT_TRUE(texts.empty());

    _runtime.Step(0.1f);
    ASSERT_TRUE(system.SelectLocale("de"));
    // A subscription made later starts from the current locale.
    std::vector<std::optional<std::string>> late;
    // German is selected at this point and lacks the key, so the first delivery is already the
    // English fallback.
    auto lateSubscription =
        system.Watch({"", "ui.only.en"}).Subscribe([&](const auto& text) { late.push_back(text); });
    // Ends one subscription before the last switch, which is why texts stops at "Gut" while hints
    // receives a third entry.
    button->Dispose();
    ASSERT_TRUE(system.SelectLocale("en"));

    EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{"OK", "Gut"}));
    EXPECT_EQ(hints, (std::vector<std::optional<std::string>>{"Score 3", "Punkte 3", "Score 3"}));
    // The same text arrives twice, first as the fallback under German and then under English. A
    // change of locale is delivered even when the text stays equal.
    EXPECT_EQ(late, (std::vector<std::optional<std::string>>{"English only", "English only"}));
    EXPECT_EQ(system.Resolve({"", "ui.button.ok"}), "OK");
    EXPECT_EQ(system.Resolve({"Strings", ""}), std::nullopt);
    EXPECT_FALSE(_log->Contains(ELogLevel::Warning, "key: ''"));
}

}  // namespace
}  // namespace Engine::Localization
