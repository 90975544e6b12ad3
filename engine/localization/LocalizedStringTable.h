#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/localization/StringTable.h"
#include "engine/streams/Observable.h"
#include "engine/tasks/Task.h"

namespace Engine::Localization
{

class LocalizationSystem;

// A reference to one string table ("Strings", "Tutorial") as designers author it on a component,
// following the selected locale: through it a component reads the whole table of the locale the
// player chose, and hears when that table changes. An empty name means the system's default table.
//
// The system is the LocalizationSystem the application set on the current runtime
// (Runtime::GetServices). GetTable and subscribing to TableChanged throw InvalidOperationException
// when none is set.
//
// A locale that has no table of this name reads as an empty table of that locale, so that every key
// is simply missing from it. Tables handed out live as long as the system, or, for such an empty
// stand-in, as long as this reference and its copies (which share them). Main thread only.
class LocalizedStringTable
{
public:
    LocalizedStringTable();
    explicit LocalizedStringTable(std::string tableName);

    const std::string& GetTableName() const { return _tableName; }
    void SetTableName(std::string tableName) { _tableName = std::move(tableName); }

    // The table of the selected locale. Completed at once when a locale is selected; before that it
    // completes once the system has initialised (it awaits the system's Initialize, which the
    // application starts at boot), and it ends with InvalidOperationException when that loaded no
    // locale at all, or cancelled when the system goes first.
    Task<const StringTable*> GetTable() const;

    // The table of the selected locale for as long as the subscription runs: at once on subscribing
    // when a locale is already selected, when the system picks its start-up locale, and after every
    // change of the selected locale. Subscribe only while the system lives; a subscription may
    // outlast it and then hears nothing more.
    Observable<const StringTable*> TableChanged() const;

    friend bool operator==(const LocalizedStringTable& a, const LocalizedStringTable& b)
    {
        return a._tableName == b._tableName;
    }

private:
    // Empty tables by table name and locale code, for the locales that lack the table; map nodes
    // never move, so handed-out pointers stay valid.
    using StandIns = std::map<std::pair<std::string, std::string>, StringTable>;

    static const StringTable* CurrentTable(const LocalizationSystem& system, const std::string& tableName,
                                           StandIns& standIns);
    static Task<const StringTable*> AwaitTable(LocalizationSystem& system, std::string tableName,
                                               std::shared_ptr<StandIns> standIns);

    std::string _tableName;
    std::shared_ptr<StandIns> _standIns;
};

}  // namespace Engine::Localization
