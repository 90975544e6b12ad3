#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "framework/logging/Log.h"
#include "framework/services/ISaveStorage.h"

namespace Quorvane::Core::Services
{

// The part of the save service that does not depend on the document's type: the load sequence,
// the write throttle and transactions. See SaveService<T> for the contract.
class SaveServiceBase : public CoreObject, public Engine::DI::ITickable
{
public:
    // The throttle period started by every write, in seconds of scaled frame time.
    static constexpr float MinFlushDelay = 3.0f;

    ~SaveServiceBase() override = default;
    SaveServiceBase(const SaveServiceBase&) = delete;
    SaveServiceBase& operator=(const SaveServiceBase&) = delete;

    // Starts the load and returns; with a storage that completes at once the document is loaded
    // when it returns.
    void Initialize() override;
    // Runs the throttle: counts its delay down, or writes a dirty document once it has run out.
    // The tick on which the delay runs out does not write yet.
    void Tick() override;
    // Writes a dirty document at once, whatever the throttle says, so that a change made just
    // before the application ends reaches storage; otherwise behaves as FlushImmediately(false).
    // While a write is still running, the document is written once more when that write ends.
    // Inside a transaction nothing is written: a half-finished group of changes is not saved.
    // Then ends the service (its waits for the document end cancelled). Before the load it throws
    // what FlushImmediately throws, after ending the service.
    void Dispose() override;

    // Marks the document dirty; a later tick writes it.
    void Flush();
    // Writes now unless a write is running or the throttle delay has not run out (then marks
    // dirty) or a transaction holds writes back (then does nothing). `important` cancels the
    // remaining delay first. Throws InvalidOperationException "Not initialized" when it comes to
    // writing before the document is loaded.
    void FlushImmediately(bool important);

    // Holds writes back until StopTransaction. Transactions do not nest: the first stop ends the
    // suspension. Prefer SaveTransaction, which also stops when an exception leaves the scope.
    void StartTransaction();
    // Enables writes again and writes at once (or right after a running write).
    void StopTransaction();

    bool IsInitialized() const { return _isInitialized; }

protected:
    explicit SaveServiceBase(std::shared_ptr<ISaveStorage> storage);

    // What reading a stored text gave.
    enum class EReadResult
    {
        Document,
        // Empty, blank or the literal null: nothing worth keeping.
        NoDocument,
        // Text that does not read as a document; it is backed up before anything replaces it.
        Unreadable,
    };

    // Reads `text` into the document, logging what the reader does not log itself.
    virtual EReadResult ReadDocument(std::string_view text) = 0;
    virtual void MakeFreshDocument() = 0;
    virtual std::string WriteDocument() const = 0;

    // True for a text that holds nothing: empty, blank, or the JSON literal null.
    static bool HoldsNoDocument(std::string_view text);

    // Resumes at a frame's update step, from the next frame on, once the document is loaded;
    // ends cancelled with `token` or when the service is disposed first.
    Engine::Task<void> WaitUntilLoaded(Engine::CancellationToken token);

private:
    Engine::Task<void> Load();
    // The write itself ignores the dispose token: a write started at dispose still ends.
    Engine::Task<void> Write(std::string text);

    bool _isInitialized = false;
    bool _needFlush = false;
    bool _isSync = true;
    std::shared_ptr<ISaveStorage> _storage;
    bool _isFlushing = false;
    float _flushDelay = 0.0f;
};

// The one owner of a persistent document of type T for the whole application: it reads the
// document once, when its scope initialises it, hands the same in-memory object to every caller,
// and writes the whole document back in the typed JSON form at most once per 3 seconds of frame
// time after a change, with transactions that hold writes back until a group of changes is done.
//
// Callers change the document in place and then call Flush (or take it through one of the
// "AndModify" accessors); a caller that must reach storage without the throttle's wait ends a
// transaction. A stored text that cannot be read is logged, kept by the storage's Backup, and
// replaced by a fresh document; unreadable members are logged with their path and skipped.
//
// T has a public no-argument construction and is registered, with every record type it holds, in
// the registry given at construction; "$type" names in the stored text resolve only there. Main
// thread only.
template <class T>
class SaveService : public SaveServiceBase
{
    static_assert(std::is_default_constructible_v<T>,
                  "The save document needs a public no-argument construction");

public:
    using Dependencies = Engine::DI::Deps<ISaveStorage, Engine::Data::TypeRegistry>;
    // Throws ArgumentException when T is not registered in `registry`.
    SaveService(std::shared_ptr<ISaveStorage> storage, std::shared_ptr<Engine::Data::TypeRegistry> registry)
        : SaveServiceBase(std::move(storage))
        , _registry(std::move(registry))
        , _json(*_registry)
    {
        if (_registry->Find<T>() == nullptr)
        {
            throw Engine::ArgumentException("The save document's type is not registered");
        }
    }

    // Registers a service class derived from SaveService in `builder`'s scope as itself and as
    // its entry points.
    template <class Service = SaveService>
    static void Install(Engine::DI::ContainerBuilder& builder)
    {
        builder.Register<Service>().AsSelf();
    }

    // The document once it is loaded, never earlier than the next frame's update step, even when
    // it already is. Does not mark it dirty.
    Engine::Task<std::shared_ptr<T>> GetSaveObject()
    {
        return Run(
            [this](Engine::CancellationToken token) -> Engine::Task<std::shared_ptr<T>>
            {
                co_await WaitUntilLoaded(token);
                co_return _dataObject;
            });
    }
    // The document at once when it is loaded; otherwise as above, ending cancelled with `token`
    // (the load goes on).
    Engine::Task<std::shared_ptr<T>> GetSaveObject(Engine::CancellationToken token)
    {
        return Run(
            [this](Engine::CancellationToken bound) -> Engine::Task<std::shared_ptr<T>>
            {
                if (!IsInitialized())
                {
                    co_await WaitUntilLoaded(bound);
                }
                co_return _dataObject;
            },
            std::move(token));
    }
    // Waits as GetSaveObject() does, ending cancelled with `token`, then marks the document dirty
    // and returns it.
    Engine::Task<std::shared_ptr<T>> GetSaveObjectAndModify(Engine::CancellationToken token = {})
    {
        return Run(
            [this](Engine::CancellationToken bound) -> Engine::Task<std::shared_ptr<T>>
            {
                co_await WaitUntilLoaded(bound);
                Flush();
                co_return _dataObject;
            },
            std::move(token));
    }

    // The document now; throws InvalidOperationException "Not initialized save object" before the
    // load finished.
    T& GetSaveObjectSync() const
    {
        if (!IsInitialized())
        {
            throw Engine::InvalidOperationException("Not initialized save object");
        }
        return *_dataObject;
    }
    // As GetSaveObjectSync, and marks the document dirty.
    T& GetSaveObjectAndModifySync()
    {
        T& document = GetSaveObjectSync();
        Flush();
        return document;
    }

    // Awaits GetSaveObject(), runs `action` on the document (awaiting it when it returns a task)
    // and then calls FlushImmediately(false).
    template <class Action>
    Engine::Task<void> WithSaveObjectAndFlushAfter(Action action)
    {
        return Run(
            [this, action = std::move(action)](Engine::CancellationToken) mutable -> Engine::Task<void>
            {
                const std::shared_ptr<T> document = co_await GetSaveObject();
                if constexpr (std::is_same_v<std::invoke_result_t<Action&, T&>, Engine::Task<void>>)
                {
                    co_await action(*document);
                }
                else
                {
                    action(*document);
                }
                FlushImmediately(false);
            });
    }

protected:
    EReadResult ReadDocument(std::string_view text) override
    {
        try
        {
            std::shared_ptr<T> document = _json.ReadTyped<T>(text);
            if (document != nullptr)
            {
                _dataObject = std::move(document);
                return EReadResult::Document;
            }
            // The reader has logged why a text that holds something gave no document.
            return HoldsNoDocument(text) ? EReadResult::NoDocument : EReadResult::Unreadable;
        }
        catch (const std::exception& error)
        {
            Logging::Log::Error(error);
            Logging::Log::Error("Can not deserialize data object: " + std::string(text));
            return EReadResult::Unreadable;
        }
    }

    void MakeFreshDocument() override { _dataObject = std::make_shared<T>(); }

    std::string WriteDocument() const override { return _json.WriteTyped(*_dataObject); }

private:
    std::shared_ptr<T> _dataObject;
    std::shared_ptr<Engine::Data::TypeRegistry> _registry;
    Engine::Data::JsonSerializer _json;
};

}  // namespace Quorvane::Core::Services
