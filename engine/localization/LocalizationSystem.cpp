/*
 * Loads the locale files once, settles on a start-up locale and answers text lookups from the
 * tables it then holds. Initialize starts Run, which waits a frame, fetches the sources and lets
 * Load fill `_available` and `_tables` before ChooseStartupLocale picks from them. Both vectors
 * stay unchanged afterwards, so lookups can hand out pointers into them. A text request passes
 * through Lookup, which tries the asked locale and then the fallback, and ends in Format. Run and
 * Select both write `_selected` before they notify subscribers.
 */
#include "engine/localization/LocalizationSystem.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/localization/LocaleFile.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Engine::Localization
{

LocalizationSystem::LocalizationSystem(std::shared_ptr<IStringTableLoader> loader,
                                       LocalizationSettings settings)
    : _loader(std::move(loader))
    , _settings(std::move(settings))
{
    if (!_loader)
    {
        throw ArgumentNullException("loader");
    }
}

LocalizationSystem::~LocalizationSystem()
{
    // Run was detached with Forget and works on this object, so the token is what stops it. The
    // destructor body runs before any member is destroyed, so the cancellation comes first.
    _lifetime.Cancel();
}

Task<void> LocalizationSystem::Initialize()
{
    if (!_started)
    {
        // Set before Run is called, so a repeated Initialize only gets another handle. A second
        // Run would parse every file again and reject each locale as already loaded.
        _started = true;
        Run(_lifetime.Token()).Forget();
    }
    return _initialization.GetTask();
}

Task<void> LocalizationSystem::Run(CancellationToken token)
{
    // Callers read the operation as "not done" for at least the frame in which they started it,
    // even when the loader answers at once.
    co_await NextFrame(token);
    // Declared outside the try so that a failed load leaves it empty. The steps below then run
    // with no sources, no locale is selected, and the task still completes.
    std::vector<LocaleSource> sources;
    try
    {
        sources = co_await _loader->LoadLocaleSources(token);
    }
    catch (const std::exception& failure)
    {
        // After a cancellation the exception is dropped without a log entry, and the check behind
        // the handlers ends the coroutine.
        if (!token.IsCancellationRequested())
        {
            Log::Error(std::string("Loading the string tables failed: ") + failure.what());
        }
    }
    catch (...)
    {
        Log::Error("Loading the string tables failed with an unknown error");
    }
    // The system may have been destroyed while the loader ran; then nothing of it may be touched.
    token.ThrowIfCancellationRequested();

    // The order matters. Selectors choose from `_available`, so the files are read first.
    // `_initialized` is set before publishing because until then GetLocalizedStringFor answers
    // none and Select throws, even for a subscriber reacting to the start-up locale. The task
    // completes last, so code awaiting it finds the locale selected and the subscribers notified.
    Load(sources);
    _selected = ChooseStartupLocale();
    _initialized = true;
    if (_selected)
    {
        _selectedLocaleChanged.OnNext(*_selected);
    }
    _initialization.TrySetResult();
}

void LocalizationSystem::Load(const std::vector<LocaleSource>& sources)
{
    for (const auto& source : sources)
    {
        auto file = ParseLocaleFile(source.Json, source.Name);
        if (!file)
        {
            continue;
        }
        // Code and display name must each be unique, since the Find methods return the first match
        // and would never reach a second one. The earlier file wins and the later one is skipped
        // with all its tables: after 'en' / 'English', a file for 'en-GB' / 'English' is dropped
        // whole.
        if (FindLocale(file->Locale.Code) || FindLocaleByDisplayName(file->Locale.DisplayName))
        {
            Log::Error("String table file '" + source.Name + "': locale '" + file->Locale.Code + "' ('" +
                       file->Locale.DisplayName + "') is already loaded; skipped");
            continue;
        }
        _available.push_back(std::move(file->Locale));
        std::ranges::move(file->Tables, std::back_inserter(_tables));
    }
}

std::optional<Locale> LocalizationSystem::ChooseStartupLocale() const
{
    for (const auto& selector : _settings.StartupSelectors)
    {
        if (!selector)
        {
            continue;
        }
        std::optional<Locale> choice;
        try
        {
            choice = selector->SelectStartupLocale(_available);
        }
        catch (const std::exception& failure)
        {
            // One broken selector must not keep the game from starting in some language.
            Log::Error(std::string("A start-up locale selector failed: ") + failure.what());
        }
        if (choice)
        {
            // Only the code of the selector's answer counts; the stored locale with that code is
            // returned. An unknown code moves on to the next selector, just like no answer.
            if (auto available = FindLocale(choice->Code))
            {
                return available;
            }
        }
    }
    if (auto fallback = FallbackLocale())
    {
        return fallback;
    }
    if (_available.empty())
    {
        Log::Error("No locale was loaded: every localised text is missing");
        return std::nullopt;
    }
    // With 'de' and 'fr' loaded in that order and the fallback set to 'en', the game starts in
    // 'de'.
    Log::Warning("The fallback locale '" + _settings.FallbackLocaleCode + "' was not loaded; starting in '" +
                 _available.front().Code + "'");
    return _available.front();
}

// The comparison is exact, so 'EN' does not find 'en'. The result is a copy, independent of
// `_available`.
std::optional<Locale> LocalizationSystem::FindLocale(std::string_view code) const
{
    const auto found = std::ranges::find(_available, code, &Locale::Code);
    return found == _available.end() ? std::nullopt : std::optional<Locale>(*found);
}

std::optional<Locale> LocalizationSystem::FindLocaleByDisplayName(std::string_view displayName) const
{
    const auto found = std::ranges::find(_available, displayName, &Locale::DisplayName);
    return found == _available.end() ? std::nullopt : std::optional<Locale>(*found);
}

bool LocalizationSystem::SelectLocale(std::string_view code)
{
    return Select(FindLocale(code), code);
}

bool LocalizationSystem::SelectLocaleByDisplayName(std::string_view displayName)
{
    return Select(FindLocaleByDisplayName(displayName), displayName);
}

// Shared end of both public select methods; `asked` is the caller's code or display name and
// serves only the warning.
bool LocalizationSystem::Select(const std::optional<Locale>& locale, std::string_view asked)
{
    if (!_initialized)
    {
        throw InvalidOperationException("The localisation system has not finished initialising.");
    }
    if (!locale)
    {
        Log::Warning("Cannot select the locale '" + std::string(asked) + "': no such locale is available");
        return false;
    }
    if (_selected == locale)
    {
        return true;
    }
    _selected = locale;
    _selectedLocaleChanged.OnNext(*locale);
    return true;
}

const StringTable* LocalizationSystem::FindTable(std::string_view table) const
{
    return _selected ? FindTable(table, _selected->Code) : nullptr;
}

const StringTable* LocalizationSystem::FindTable(std::string_view table, std::string_view localeCode) const
{
    // A table is identified by name and locale code together, so the default name is filled in
    // before the search. With the default 'Strings', an empty name and 'de' find the 'Strings'
    // table of 'de'.
    const std::string_view name = table.empty() ? std::string_view(_settings.DefaultTable) : table;
    const auto found =
        std::ranges::find_if(_tables, [&](const StringTable& candidate)
                             { return candidate.Name() == name && candidate.LocaleCode() == localeCode; });
    return found == _tables.end() ? nullptr : &*found;
}

std::optional<std::string> LocalizationSystem::GetLocalizedString(std::string_view table,
                                                                  std::string_view key) const
{
    return GetLocalizedStringWith(table, key, {});
}

std::optional<std::string> LocalizationSystem::GetLocalizedStringWith(std::string_view table,
                                                                      std::string_view key,
                                                                      std::span<const FormatArg> args) const
{
    if (!_selected)
    {
        return std::nullopt;
    }
    return GetLocalizedStringFor(*_selected, table, key, args);
}

std::optional<std::string> LocalizationSystem::GetLocalizedStringFor(const Locale& locale,
                                                                     std::string_view table,
                                                                     std::string_view key,
                                                                     std::span<const FormatArg> args) const
{
    // Calls that pass their own locale skip the `_selected` check, so they are stopped here.
    // Otherwise an early lookup would record the key as missing, and a real gap found after
    // loading would no longer be logged.
    if (!_initialized)
    {
        return std::nullopt;
    }
    const auto hit = Lookup(locale.Code, table, key);
    return hit ? Format(*hit, key, args) : std::nullopt;
}

std::optional<std::string> LocalizationSystem::Resolve(const LocalizedString& reference,
                                                       std::span<const FormatArg> args) const
{
    // Without this check the empty key would be looked up and reported as a missing translation.
    if (reference.IsEmpty())
    {
        return std::nullopt;
    }
    return GetLocalizedStringWith(reference.Table, reference.Key, args);
}

Observable<std::optional<std::string>> LocalizationSystem::Watch(LocalizedString reference,
                                                                 std::vector<FormatArg> args) const
{
    using Text = std::optional<std::string>;
    return Observable<Text>(
        [this, reference = std::move(reference),
         args = std::move(args)](Observer<Text> observer) -> DisposablePtr
        {
            // Held once and shared, so that the callbacks are never copied.
            auto shared = std::make_shared<Observer<Text>>(std::move(observer));
            // Subscribed before the current text is sent, so a locale change the observer makes
            // while handling that text is still heard. When no locale is selected yet, the first
            // text comes with the start-up notification from Run.
            auto subscription = _selectedLocaleChanged.Subscribe(
                [this, reference, args, shared](const Locale&) { shared->OnNext(Resolve(reference, args)); });
            if (_selected)
            {
                shared->OnNext(Resolve(reference, args));
            }
            return subscription;
        });
}

std::optional<LocalizationSystem::Hit> LocalizationSystem::Lookup(std::string_view localeCode,
                                                                  std::string_view table,
                                                                  std::string_view key) const
{
    const std::string_view chain[] = {localeCode, _settings.FallbackLocaleCode};
    // Keeps the fallback locale from being searched twice. With the fallback 'en', a lookup for
    // 'de' tries 'de' and then 'en', while one for 'en' takes a single step.
    const std::size_t steps = localeCode == _settings.FallbackLocaleCode ? 1 : 2;
    for (std::size_t step = 0; step < steps; ++step)
    {
        if (const StringTable* found = FindTable(table, chain[step]))
        {
            if (const auto text = found->Find(key))
            {
                return Hit{found, *text};
            }
        }
        // Reached both when the locale has no such table and when its table lacks the key.
        ReportMissing(chain[step], key);
    }
    return std::nullopt;
}

std::optional<std::string> LocalizationSystem::Format(const Hit& hit, std::string_view key,
                                                      std::span<const FormatArg> args) const
{
    // Without arguments the formatter is bypassed, so 'Level {0}' is answered with its braces
    // intact.
    if (args.empty())
    {
        return std::string(hit.Text);
    }
    try
    {
        return FormatWith(hit.Text, args);
    }
    catch (const FormatException& failure)
    {
        // Names the locale the text was found in, which is the fallback when the asked locale
        // lacked the key.
        Log::Error("Cannot format the " + hit.Table->LocaleCode() + " text of key '" + std::string(key) +
                   "' in table '" + hit.Table->Name() + "': " + failure.what());
        return std::string(hit.Text);
    }
}

void LocalizationSystem::ReportMissing(std::string_view localeCode, std::string_view key) const
{
    // The insertion succeeds only for a new pair, which limits the warning to once. The table is
    // not part of the pair, so a key missing from two tables of one locale is logged once.
    if (_reportedMissing.emplace(localeCode, key).second)
    {
        Log::Warning("No " + std::string(localeCode) + " translation for key: '" + std::string(key) + "'");
    }
}

}  // namespace Engine::Localization
