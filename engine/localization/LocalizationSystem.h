#pragma once

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/localization/IStringTableLoader.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocaleSelectors.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/StringTable.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/text/Format.h"

namespace Engine::Localization
{

struct LocalizationSettings
{
    // The table read by lookups that name no table (an empty table name).
    std::string DefaultTable = "Strings";
    // The locale taken when no start-up selector decides, and the one every lookup falls back on
    // when the selected locale lacks a text.
    std::string FallbackLocaleCode = "en";
    // Asked in order at start-up; see ILocaleSelector. Null entries are skipped.
    std::vector<std::shared_ptr<ILocaleSelector>> StartupSelectors;
};

// The game's languages and their texts: the available locales, the selected one with its change
// notification, and lookups in the string tables of the selected locale.
//
// Life cycle: nothing is known until Initialize has run. It waits for the next frame, asks the
// loader for every locale file, reads them (bad files are logged and skipped, see LocaleFile.h),
// picks the start-up locale through the selector chain and then completes. Until then no locale
// is available or selected and every lookup answers none without logging.
//
// Lookups read the selected locale's table first and the fallback locale's next. Each locale that
// lacks the key logs the warning "No <code> translation for key: '<key>'", once per locale and key
// for the system's lifetime; the answer is none only when neither has the text.
//
// Owned by the root scope; main thread only. Destroying the system cancels a running
// initialisation: its task ends cancelled and the loader's answer is dropped.
class LocalizationSystem
{
public:
    // Throws ArgumentNullException when `loader` is null.
    explicit LocalizationSystem(std::shared_ptr<IStringTableLoader> loader,
                                LocalizationSettings settings = {});
    ~LocalizationSystem();
    LocalizationSystem(const LocalizationSystem&) = delete;
    LocalizationSystem& operator=(const LocalizationSystem&) = delete;

    // Starts the initialisation on the first call (the current runtime's loop drives it); every
    // call returns a new handle on that one operation. It completes no earlier than the frame
    // after the first call, and completes normally also when the loader failed (logged at Error).
    Task<void> Initialize();
    // Whether the initialisation operation is done; polled by the game's loader once per frame.
    bool IsInitialized() const { return _initialized; }

    // The loaded locales in the loader's order.
    const std::vector<Locale>& AvailableLocales() const { return _available; }
    std::optional<Locale> FindLocale(std::string_view code) const;
    std::optional<Locale> FindLocaleByDisplayName(std::string_view displayName) const;
    // None before the initialisation has completed, or when no locale was loaded.
    const std::optional<Locale>& SelectedLocale() const { return _selected; }
    // The fallback locale of the settings, when it was loaded.
    std::optional<Locale> FallbackLocale() const { return FindLocale(_settings.FallbackLocaleCode); }

    // Makes the available locale with this code (or display name) the selected one and publishes
    // it on SelectedLocaleChanged; selecting the locale already selected publishes nothing. A code
    // or name that no locale carries is logged at Warning, changes nothing and answers false. Throws
    // InvalidOperationException before the initialisation has completed.
    bool SelectLocale(std::string_view code);
    bool SelectLocaleByDisplayName(std::string_view displayName);

    // Publishes the new selected locale: once when the initialisation picked the start-up locale,
    // then on every change. Subscribers hear it after the selection took effect, so lookups from
    // their handlers read the new locale.
    const IObservable<Locale>& SelectedLocaleChanged() const { return _selectedLocaleChanged; }

    const std::string& DefaultTableName() const { return _settings.DefaultTable; }
    // The table of the selected locale, or of the locale with `localeCode`; an empty name means
    // the default table. Null when no such table was loaded. The table lives as long as the system.
    const StringTable* FindTable(std::string_view table) const;
    const StringTable* FindTable(std::string_view table, std::string_view localeCode) const;

    // The text of `key` in `table` (empty: the default table) as authored.
    std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key) const;
    // The text with its format items filled from `args` by the engine's composite formatter. A
    // text that does not format with them (a translation naming an argument that is not passed)
    // is logged at Error and answered unformatted.
    template <typename... Args>
    requires(sizeof...(Args) > 0) std::optional<std::string> GetLocalizedString(std::string_view table,
                                                                                std::string_view key,
                                                                                const Args&... args)
    const
    {
        const FormatArg list[] = {FormatArg(args)...};
        return GetLocalizedStringWith(table, key, list);
    }
    // As above with the arguments as a list; an empty list means no formatting.
    std::optional<std::string> GetLocalizedStringWith(std::string_view table, std::string_view key,
                                                      std::span<const FormatArg> args) const;
    // The same lookup for `locale` instead of the selected locale, with the same fallback.
    std::optional<std::string> GetLocalizedStringFor(const Locale& locale, std::string_view table,
                                                     std::string_view key,
                                                     std::span<const FormatArg> args = {}) const;

    // The text of `reference` now; none for an empty reference (nothing logged).
    std::optional<std::string> Resolve(const LocalizedString& reference,
                                       std::span<const FormatArg> args = {}) const;
    // The text of `reference` for as long as the subscription runs: the current text at once
    // when a locale is selected, then the new locale's text after every change (also when the
    // text reads the same). None where Resolve answers none. Subscribe only while the system
    // lives; a subscription may outlast it and then hears nothing more.
    Observable<std::optional<std::string>> Watch(LocalizedString reference,
                                                 std::vector<FormatArg> args = {}) const;

private:
    struct Hit
    {
        const StringTable* Table;
        std::string_view Text;
    };

    Task<void> Run(CancellationToken token);
    void Load(const std::vector<LocaleSource>& sources);
    std::optional<Locale> ChooseStartupLocale() const;
    bool Select(const std::optional<Locale>& locale, std::string_view asked);

    std::optional<Hit> Lookup(std::string_view localeCode, std::string_view table,
                              std::string_view key) const;
    std::optional<std::string> Format(const Hit& hit, std::string_view key,
                                      std::span<const FormatArg> args) const;
    void ReportMissing(std::string_view localeCode, std::string_view key) const;

    std::shared_ptr<IStringTableLoader> _loader;
    LocalizationSettings _settings;
    std::vector<Locale> _available;
    std::vector<StringTable> _tables;
    std::optional<Locale> _selected;
    Subject<Locale> _selectedLocaleChanged;
    // Locale code and key of each missing translation already logged.
    mutable std::set<std::pair<std::string, std::string>> _reportedMissing;
    bool _started = false;
    bool _initialized = false;
    TaskCompletionSource<void> _initialization;
    CancellationTokenSource _lifetime;
};

}  // namespace Engine::Localization
