#pragma once

#include <memory>
#include <string>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/platform/Preferences.h"
#include "framework/services/ISaveStorage.h"

namespace Quorvane::Core::Services
{

// The save document in the game's preferences store under the key "save", committed to disk on
// every Set; an unreadable text is kept under "save.unreadable". Every operation completes at
// once. Holds no state of its own besides the store it shares.
class PreferencesStorage final : public ISaveStorage
{
public:
    static constexpr const char* SaveKey = "save";
    static constexpr const char* BackupKey = "save.unreadable";

    using Dependencies = Engine::DI::Deps<Engine::Preferences>;
    explicit PreferencesStorage(std::shared_ptr<Engine::Preferences> preferences);

    // Registers the storage in `builder`'s scope as ISaveStorage only.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Completes with true once the text is in the store, also when committing the store to disk
    // failed (the store logs that and keeps the value in memory).
    Engine::Task<bool> Set(std::string value) override;
    Engine::Task<std::string> Get() override;
    Engine::Task<bool> Has() override;
    Engine::Task<void> Backup(std::string text) override;

private:
    std::shared_ptr<Engine::Preferences> _preferences;
};

}  // namespace Quorvane::Core::Services
