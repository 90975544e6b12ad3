#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/tasks/Cancellation.h"
#include "framework/core/CoreObject.h"
#include "game/save/ISceneSerializable.h"

namespace Quorvane::Services
{

class GameSaveService;
class GlobalContextService;

// Keeps the saved state of the running core level in the save document, so that an interrupted
// level resumes as it was. Objects of the level register with a priority; while EnableSaving is
// on, any change signal makes the next tick collect every registered object's text into the
// document's SceneData under the current location, replacing what was stored for it, and marks the
// document for writing. An object whose Key or Serialize throws is logged with its key and left
// out; the others are saved all the same. On resume, DeserializeScene hands each object its text
// back, in ascending priority (equal priorities in registration order). Home has no level: nothing
// is saved or restored there.
//
// An object registering after a restore, while the level scope that restored is alive, gets its
// text on the next tick, before that tick's save. When that scope ends the late restore is
// disarmed: objects of a later level are never restored from texts an earlier resume left behind.
//
// A root-scope singleton that serves every level of the run; it relies on the save document being
// loaded before any level runs. Main thread only; must be owned by a std::shared_ptr.
class SceneSerializationService final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    using Dependencies = Engine::DI::Deps<GameSaveService, GlobalContextService>;

    SceneSerializationService(std::shared_ptr<GameSaveService> gameSaveService,
                              std::shared_ptr<GlobalContextService> globalContextService);

    // A singleton of `builder`'s scope (the root scope), as itself and its entry points.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Registers `state` until the returned registration is disposed; the object adds it to its own
    // bag so that it ends with the object. Registering the same object twice with the same
    // priority keeps one entry; disposing any of its registrations removes all of them and
    // ends their change subscriptions. The service holds the object until then.
    Engine::DisposablePtr RegisterSerializable(std::shared_ptr<ISceneSerializable> state,
                                               std::int32_t priority = 0);

    // Restores every registered object from the current location's texts (objects without a text
    // are left as they are; one that throws is logged and skipped) and arms the late restore until
    // `levelScope` is cancelled: pass the dispose token of the level scope that resumes. Throws
    // InvalidOperationException "Not initialized save object" before the save is loaded.
    void DeserializeScene(Engine::CancellationToken levelScope);

    bool GetEnableSaving() const { return _enableSaving; }
    void SetEnableSaving(bool enable) { _enableSaving = enable; }

    // Per frame: the late restore, the registration count in the log, then the save of a change.
    void Tick() override;
    // Ends every object's change subscription and forgets all registrations.
    void Dispose() override;

private:
    struct RegisteredState
    {
        std::shared_ptr<ISceneSerializable> State;
        std::int32_t Priority = 0;
    };
    void UnregisterState(const ISceneSerializable* state);
    void TryLoadQueue();
    // Gives each object, in the order given, its text of the current location when there is one.
    void Restore(std::vector<RegisteredState> states);
    void Save();
    void Disarm();

    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::vector<RegisteredState> _loadList;
    std::vector<RegisteredState> _registeredStates;
    // The change subscriptions, by the object they watch.
    std::vector<std::pair<const ISceneSerializable*, Engine::DisposablePtr>> _subscriptions;
    bool _isDirty = false;
    std::size_t _latestRegisteredCount = 0;
    bool _isSceneDeserialized = false;
    bool _enableSaving = false;
    Engine::CancellationRegistration _armedScope;
};

}  // namespace Quorvane::Services
