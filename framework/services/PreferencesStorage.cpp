/*
 * Keeps the save text and its backup as two entries of one shared preferences store, doing the
 * work before each call returns an already finished task.
 */
#include "framework/services/PreferencesStorage.h"

namespace Quorvane::Core::Services
{

PreferencesStorage::PreferencesStorage(std::shared_ptr<Engine::Preferences> preferences)
    : _preferences(std::move(preferences))
{
}

void PreferencesStorage::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<PreferencesStorage>().As<ISaveStorage>();
}

Engine::Task<bool> PreferencesStorage::Set(std::string value)
{
    _preferences->SetString(SaveKey, value);
    _preferences->Save();
    return Engine::Task<bool>::FromResult(true);
}

Engine::Task<std::string> PreferencesStorage::Get()
{
    return Engine::Task<std::string>::FromResult(_preferences->GetString(SaveKey));
}

Engine::Task<bool> PreferencesStorage::Has()
{
    // Asks about the key rather than the text, so a stored empty text still counts as stored.
    return Engine::Task<bool>::FromResult(_preferences->HasKey(SaveKey));
}

Engine::Task<void> PreferencesStorage::Backup(std::string text)
{
    _preferences->SetString(BackupKey, text);
    // Commits the backup now, because the next Set may come much later or not at all.
    _preferences->Save();
    return Engine::CompletedTask();
}

}  // namespace Quorvane::Core::Services
