/*
 * Turns a table name into the matching table of the selected locale, either once through GetTable
 * or continuously through TableChanged. Both end in CurrentTable, which asks the localisation
 * system first and otherwise creates an empty table in the shared `_standIns` map. When no locale
 * is selected yet, GetTable goes through AwaitTable, which waits for the initialisation.
 */
#include "engine/localization/LocalizedStringTable.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizationSystem.h"

namespace Engine::Localization
{

namespace
{

LocalizationSystem& CurrentSystem()
{
    return Runtime::Current().GetServices().Get<LocalizationSystem>();
}

}  // namespace

LocalizedStringTable::LocalizedStringTable() : _standIns(std::make_shared<StandIns>()) {}

LocalizedStringTable::LocalizedStringTable(std::string tableName)
    : _tableName(std::move(tableName))
    , _standIns(std::make_shared<StandIns>())
{
}

// A locale must be selected, since its code is read without a check; the callers test for that or
// run in a locale change handler.
const StringTable* LocalizedStringTable::CurrentTable(const LocalizationSystem& system,
                                                      const std::string& tableName, StandIns& standIns)
{
    if (const StringTable* table = system.FindTable(tableName))
    {
        return table;
    }
    const std::string name = tableName.empty() ? system.DefaultTableName() : tableName;
    const std::string& code = system.SelectedLocale()->Code;
    // Builds the table only when the pair is new, so repeated requests get the same pointer.
    return &standIns.try_emplace({name, code}, name, code).first->second;
}

Task<const StringTable*> LocalizedStringTable::GetTable() const
{
    LocalizationSystem& system = CurrentSystem();
    if (system.SelectedLocale())
    {
        return Task<const StringTable*>::FromResult(CurrentTable(system, _tableName, *_standIns));
    }
    return AwaitTable(system, _tableName, _standIns);
}

// Takes the name and the map by value, because the LocalizedStringTable may be gone or renamed
// before the wait ends.
Task<const StringTable*> LocalizedStringTable::AwaitTable(LocalizationSystem& system, std::string tableName,
                                                          std::shared_ptr<StandIns> standIns)
{
    // Ends cancelled, before touching the system again, when the system is destroyed meanwhile.
    co_await system.Initialize();
    if (!system.SelectedLocale())
    {
        throw InvalidOperationException("No locale was loaded, so string table '" + tableName +
                                        "' has no texts");
    }
    co_return CurrentTable(system, tableName, *standIns);
}

Observable<const StringTable*> LocalizedStringTable::TableChanged() const
{
    using Table = const StringTable*;
    // Captures the name as it is now, so a later SetTableName does not affect this observable. The
    // system is looked up on each subscription.
    return Observable<Table>(
        [tableName = _tableName, standIns = _standIns](Observer<Table> observer) -> DisposablePtr
        {
            LocalizationSystem& system = CurrentSystem();
            // Held once and shared, so that the callbacks are never copied.
            auto shared = std::make_shared<Observer<Table>>(std::move(observer));
            auto subscription = system.SelectedLocaleChanged().Subscribe(
                [&system, tableName, standIns, shared](const Locale&)
                { shared->OnNext(CurrentTable(system, tableName, *standIns)); });
            if (system.SelectedLocale())
            {
                shared->OnNext(CurrentTable(system, tableName, *standIns));
            }
            return subscription;
        });
}

}  // namespace Engine::Localization
