/*
 * Moves object states between the running level and the save document, one text per object key.
 * Registration fills the list that saving and the first restore walk, and subscribes to the
 * object's change signal, which only raises a dirty flag. Tick does the work later: it restores
 * the late arrivals first and then turns the flag into one save, however many signals came in
 * since the last tick. Callbacks given to others hold the service weakly, so they do nothing once
 * it is gone.
 */
#include "game/save/SceneSerializationService.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "framework/logging/Log.h"
#include "game/common/GameLocation.h"
#include "game/common/GlobalContextService.h"
#include "game/save/GameSaveService.h"

namespace Quorvane::Services
{

SceneSerializationService::SceneSerializationService(
    std::shared_ptr<GameSaveService> gameSaveService,
    std::shared_ptr<GlobalContextService> globalContextService)
    : _gameSaveService(std::move(gameSaveService))
    , _globalContextService(std::move(globalContextService))
{
}

void SceneSerializationService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<SceneSerializationService>().AsSelf();
}

Engine::DisposablePtr SceneSerializationService::RegisterSerializable(
    std::shared_ptr<ISceneSerializable> state, std::int32_t priority)
{
    // Serves as an identity to compare, so the returned registration does not itself keep the
    // object alive.
    const ISceneSerializable* identity = state.get();
    // Both object and priority must match. The same object under another priority becomes a second
    // entry, which is restored and serialized once more.
    const bool known = std::any_of(_registeredStates.begin(), _registeredStates.end(),
                                   [&](const RegisteredState& entry)
                                   { return entry.State == state && entry.Priority == priority; });
    if (!known)
    {
        _registeredStates.push_back({state, priority});
    }

    std::weak_ptr<SceneSerializationService> weakSelf = SharedSelf<SceneSerializationService>();
    // Added on every call, also for a known entry, so one object can have several subscriptions
    // here; UnregisterState ends them all together.
    _subscriptions.emplace_back(identity, state->OnChanged().Subscribe(
                                              [weakSelf](const Engine::Unit&)
                                              {
                                                  if (const auto self = weakSelf.lock())
                                                  {
                                                      self->_isDirty = true;
                                                  }
                                              }));
    // The first restore has already run, so this object missed it and is queued for the next tick.
    if (_isSceneDeserialized)
    {
        _loadList.push_back({std::move(state), priority});
    }
    return Engine::Disposable::Create(
        [weakSelf, identity]
        {
            if (const auto self = weakSelf.lock())
            {
                self->UnregisterState(identity);
            }
        });
}

void SceneSerializationService::UnregisterState(const ISceneSerializable* state)
{
    // These erases may release the last reference to the object, so from here on `state` is
    // compared but never dereferenced.
    std::erase_if(_registeredStates,
                  [&](const RegisteredState& entry) { return entry.State.get() == state; });
    std::erase_if(_loadList, [&](const RegisteredState& entry) { return entry.State.get() == state; });
    // The subscriptions are moved out and disposed after the erase, so that no Dispose runs while
    // erase_if is still walking _subscriptions.
    std::vector<Engine::DisposablePtr> ended;
    std::erase_if(_subscriptions,
                  [&](auto& entry)
                  {
                      if (entry.first != state)
                      {
                          return false;
                      }
                      ended.push_back(std::move(entry.second));
                      return true;
                  });
    for (const auto& subscription : ended)
    {
        subscription->Dispose();
    }
}

void SceneSerializationService::DeserializeScene(Engine::CancellationToken levelScope)
{
    // A copy, because a Deserialize may register or unregister objects and so change
    // _registeredStates during the loop.
    std::vector<RegisteredState> ordered = _registeredStates;
    Restore(std::move(ordered));
    // Not reached when Restore throws, so a call made before the save is loaded does not arm the
    // late restore.
    _isSceneDeserialized = true;
    // A weak handle: the token's source may outlive the service.
    std::weak_ptr<SceneSerializationService> weakSelf = SharedSelf<SceneSerializationService>();
    _armedScope = levelScope.Register(
        [weakSelf]
        {
            if (const auto self = weakSelf.lock())
            {
                self->Disarm();
            }
        });
}

void SceneSerializationService::Disarm()
{
    // Only the late restore stops here. Registered objects stay registered and go on being saved.
    _isSceneDeserialized = false;
    _loadList.clear();
}

void SceneSerializationService::Tick()
{
    // Must come before the save: a save replaces all texts of the location, so a late object would
    // overwrite its stored text with its fresh state before having read it.
    TryLoadQueue();
    // Compares counts, not objects: one object leaving and another arriving between two ticks logs
    // nothing.
    if (_registeredStates.size() != _latestRegisteredCount)
    {
        _latestRegisteredCount = _registeredStates.size();
        Logging::Log::Trace("Registered serializable states: " + std::to_string(_latestRegisteredCount));
    }
    if (_isDirty)
    {
        // The signal is used up even when Save returns early. A change made while saving is off is
        // written only by a save that a later signal causes.
        _isDirty = false;
        Save();
    }
}

void SceneSerializationService::TryLoadQueue()
{
    // The document is loaded before any level runs; until then the queue waits.
    if (_loadList.empty() || !_gameSaveService->IsInitialized())
    {
        return;
    }
    // Taken out first: an object restored here may register another one, which waits for the
    // next tick.
    std::vector<RegisteredState> queued;
    queued.swap(_loadList);
    Restore(std::move(queued));
}

void SceneSerializationService::Restore(std::vector<RegisteredState> states)
{
    const GameLocation location = _globalContextService->GetCurrentLocation();
    // Tested before the lookup below, which throws for home.
    if (location.Is<LocationKinds::Home>())
    {
        return;
    }
    const Common::SaveObject& document = _gameSaveService->GetSaveObjectSync();
    // An own copy of the texts, so the pointers found in it stay valid even if a Deserialize leads
    // to a change in the document.
    const std::optional<Common::SceneData::Texts> texts = document.SceneData.GetSceneData(location);
    if (!texts)
    {
        return;
    }
    // Stable, to keep registration order among equals: A, B and C with priorities 5, 0 and 5 are
    // restored as B, A, C.
    std::stable_sort(states.begin(), states.end(),
                     [](const RegisteredState& a, const RegisteredState& b)
                     { return a.Priority < b.Priority; });
    for (const RegisteredState& entry : states)
    {
        const std::string* text = texts->Find(entry.State->Key());
        if (text == nullptr)
        {
            continue;
        }
        try
        {
            entry.State->Deserialize(*text);
        }
        catch (const std::exception& error)
        {
            Logging::Log::Error(error);
        }
    }
}

void SceneSerializationService::Save()
{
    const GameLocation location = _globalContextService->GetCurrentLocation();
    // Tested before the document is fetched for modification, so a skipped save does not mark it
    // for writing.
    if (!_enableSaving || location.Is<LocationKinds::Home>())
    {
        return;
    }
    Common::SaveObject& document = _gameSaveService->GetSaveObjectAndModifySync();
    // A snapshot: Serialize must not change the registrations, but nothing breaks if it does.
    const std::vector<RegisteredState> states = _registeredStates;
    // The texts in the order of their keys' first appearance, a later text of a key replacing the
    // earlier one. Reserved whole, so the keys never move while the index looks at them.
    std::vector<std::pair<std::string, std::string>> entries;
    // The index holds views into these strings. A short string keeps its characters inside the
    // string object, so a reallocation would leave the views dangling.
    entries.reserve(states.size());
    std::unordered_map<std::string_view, std::size_t> places;
    places.reserve(states.size());
    for (const RegisteredState& entry : states)
    {
        // Declared outside the try so that the handler can name the object; it is still empty when
        // Key itself threw.
        std::string key;
        try
        {
            key = entry.State->Key();
            std::string text = entry.State->Serialize();
            // For the keys A, B, A with texts 1, 2, 3 the result is A=3, B=2: the second A finds
            // place 0 and overwrites only the text there.
            if (const auto place = places.find(key); place != places.end())
            {
                entries[place->second].second = std::move(text);
                continue;
            }
            entries.emplace_back(std::move(key), std::move(text));
            // The view is taken from the stored string, since `key` has just been moved from.
            places.emplace(entries.back().first, entries.size() - 1);
        }
        catch (const std::exception& error)
        {
            Logging::Log::Error("Can not save the state of '" + key + "': " + error.what());
        }
    }
    Common::SceneData::Texts texts;
    // Moving the keys out invalidates the views in `places`, which must not be used from here on.
    // The keys are unique by now, as AppendNew is given each one once.
    for (auto& [key, text] : entries)
    {
        texts.AppendNew(std::move(key), std::move(text));
    }
    // Replaces the whole set, so an object that has unregistered, or whose Serialize failed this
    // time, loses its earlier text too.
    document.SceneData.SetSceneData(location, std::move(texts));
    // Drops signals raised while the objects were being serialized; otherwise such a signal would
    // cause another save on the next tick.
    _isDirty = false;
}

void SceneSerializationService::Dispose()
{
    // Registrations handed out earlier may still be disposed after this; UnregisterState then
    // finds empty lists and does nothing.
    Disarm();
    _armedScope.Dispose();
    for (const auto& [state, subscription] : _subscriptions)
    {
        subscription->Dispose();
    }
    _subscriptions.clear();
    _registeredStates.clear();
    CoreObject::Dispose();
}

}  // namespace Quorvane::Services
