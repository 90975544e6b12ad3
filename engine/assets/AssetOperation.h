#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace Engine::Assets
{

// How an operation ended: None while it runs.
enum class EOperationStatus
{
    None,
    Succeeded,
    Failed,
};

const char* ToString(EOperationStatus status);

class AssetSystem;

namespace Detail
{

class AssetStore;
struct AssetEntry;

// What every asset operation shares between its handles and the asset system. Main thread only.
struct OperationState
{
    OperationState() = default;
    OperationState(const OperationState&) = delete;
    OperationState& operator=(const OperationState&) = delete;
    virtual ~OperationState() = default;

    EOperationStatus Status = EOperationStatus::None;
    float Progress = 0.0f;
    std::exception_ptr Exception;
    // False once the operation was released.
    bool Valid = true;
    // Completed, never failed, when the status is set.
    TaskCompletionSource<void> Done;
    std::function<void(float)> OnProgress;

    bool IsDone() const { return Status != EOperationStatus::None; }
    // Raises the progress to `progress` (clamped to 0..1; it never goes down) and reports a rise.
    void ReportProgress(float progress);
    void Succeed();
    void Fail(std::exception_ptr failure);
    void ThrowIfFailed() const;
};

// Tells whether a loaded asset is of the type a typed load asked for.
using AssetAcceptor = bool (*)(const Content::ResolvedAsset& asset, const Data::TypeRegistry& registry);

template <class T>
bool Accepts(const Content::ResolvedAsset& asset, const Data::TypeRegistry& registry)
{
    return Content::AssetCast<T>(asset, registry) != nullptr;
}

// One load of one asset: it holds one reference on the asset while it is valid. Dropping the
// last handle of a valid load releases it as Release does.
struct LoadState final : OperationState
{
    ~LoadState() override;

    std::weak_ptr<AssetStore> Store;
    std::shared_ptr<AssetEntry> Entry;
    std::string Address;
    const Data::TypeRegistry* Registry = nullptr;
    AssetAcceptor Acceptor = nullptr;
    Content::ResolvedAsset Result;
    // The frame count when the load was asked for; it completes in a later frame.
    std::int64_t RequestFrame = 0;
    // Set for a load that fails without an entry (an unknown address), delivered like any
    // completion.
    std::exception_ptr EarlyFailure;
};

// Releases a valid load; a running one ends as cancelled.
void ReleaseLoad(LoadState& state);

struct DownloadState final : OperationState
{
    std::vector<std::string> Keys;
    std::int64_t StartFrame = 0;
    int Frames = 1;
    bool AutoRelease = true;
};

// Awaits a task that it owns, so `co_await handle` can hand out a task made on the spot.
template <class R>
class OwnedTaskAwaiter
{
public:
    explicit OwnedTaskAwaiter(Task<R> task)
        : _task(std::move(task))
        , _inner(std::move(_task).operator co_await())
    {
    }

    bool await_ready() { return _inner.await_ready(); }
    void await_suspend(std::coroutine_handle<> awaiting) { _inner.await_suspend(awaiting); }
    decltype(auto) await_resume() { return _inner.await_resume(); }

private:
    Task<R> _task;
    Engine::Detail::TaskAwaiter<R> _inner;
};

// The accessors every operation handle has.
template <class State>
class OperationHandle
{
public:
    // False for an empty handle and once the operation was released.
    bool IsValid() const { return _state != nullptr && _state->Valid; }
    EOperationStatus Status() const { return _state != nullptr ? _state->Status : EOperationStatus::None; }
    bool IsDone() const { return _state != nullptr && _state->IsDone(); }
    // 0..1; 1 once succeeded.
    float Progress() const { return _state != nullptr ? _state->Progress : 0.0f; }
    // The failure of a failed operation; null otherwise.
    std::exception_ptr Exception() const { return _state != nullptr ? _state->Exception : nullptr; }

protected:
    OperationHandle() = default;
    explicit OperationHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    State& Checked() const
    {
        if (_state == nullptr)
        {
            throw InvalidOperationException("The asset operation handle is empty");
        }
        return *_state;
    }

    std::shared_ptr<State> _state;
};

}  // namespace Detail

// A load of one asset by address (AssetSystem::LoadAssetAsync). Copies share the load. Each load
// holds one reference on the asset; the asset unloads when its last load is released. Release
// with Release, or by dropping the last copy of the handle. The load completes in a later frame,
// never inside the call.
//
// Awaiting the handle (co_await, or WaitAsync) gives the asset, or rethrows the failure: an
// AssetException, or OperationCanceledException for a load released before it finished.
template <class T>
class AssetOperation final : public Detail::OperationHandle<Detail::LoadState>
{
public:
    AssetOperation() = default;

    const std::string& Address() const { return Checked().Address; }
    // The asset of a succeeded load; null before and after a failure. It stays readable after
    // the release, but the asset system may then have unloaded it.
    std::shared_ptr<const T> Result() const
    {
        return Status() == EOperationStatus::Succeeded
                   ? Content::AssetCast<T>(_state->Result, *_state->Registry)
                   : nullptr;
    }

    // Releases this load's reference; throws InvalidOperationException when the handle is empty
    // or the load was released already.
    void Release()
    {
        if (!IsValid())
        {
            throw InvalidOperationException("The asset operation is not valid");
        }
        Detail::ReleaseLoad(*_state);
    }

    Task<std::shared_ptr<const T>> WaitAsync() const { return Wait(_state); }
    Detail::OwnedTaskAwaiter<std::shared_ptr<const T>> operator co_await() const
    {
        return Detail::OwnedTaskAwaiter<std::shared_ptr<const T>>(WaitAsync());
    }

private:
    friend class AssetSystem;
    explicit AssetOperation(std::shared_ptr<Detail::LoadState> state) : OperationHandle(std::move(state)) {}

    static Task<std::shared_ptr<const T>> Wait(std::shared_ptr<Detail::LoadState> state)
    {
        if (state == nullptr)
        {
            throw InvalidOperationException("The asset operation handle is empty");
        }
        if (!state->IsDone())
        {
            co_await state->Done.GetTask();
        }
        state->ThrowIfFailed();
        co_return Content::AssetCast<T>(state->Result, *state->Registry);
    }
};

// A dependency download (AssetSystem::DownloadDependenciesAsync). It holds no assets; releasing
// it, or the automatic release once it ends, only makes the handle invalid (a running download
// is cancelled). Awaiting it rethrows its failure.
class DownloadOperation final : public Detail::OperationHandle<Detail::DownloadState>
{
public:
    DownloadOperation() = default;

    // Throws InvalidOperationException when the handle is empty or already released.
    void Release();

    Task<void> WaitAsync() const { return Wait(_state); }
    Detail::OwnedTaskAwaiter<void> operator co_await() const
    {
        return Detail::OwnedTaskAwaiter<void>(WaitAsync());
    }

private:
    friend class AssetSystem;
    explicit DownloadOperation(std::shared_ptr<Detail::DownloadState> state)
        : OperationHandle(std::move(state))
    {
    }

    static Task<void> Wait(std::shared_ptr<Detail::DownloadState> state);
};

namespace Detail
{

struct SceneLoadState final : OperationState
{
    std::string Address;
    // Holds the scene file and, through it, every asset the scene refers to.
    AssetOperation<Content::SceneContent> SceneAsset;
    // Built and waiting for the end of the next frame to activate.
    bool Activating = false;
    std::vector<Ref<SceneObject>> Roots;
    std::vector<bool> Active;
    Scene* LoadedScene = nullptr;
};

}  // namespace Detail

// A scene load by address (AssetSystem::LoadSceneAsync). The scene's assets stay loaded while
// the scene does; there is nothing to release. Awaiting it rethrows its failure.
class SceneLoadOperation final : public Detail::OperationHandle<Detail::SceneLoadState>
{
public:
    SceneLoadOperation() = default;

    // The scene once the load succeeded, while it stays loaded; null otherwise.
    Scene* GetScene() const;

    Task<void> WaitAsync() const { return Wait(_state); }
    Detail::OwnedTaskAwaiter<void> operator co_await() const
    {
        return Detail::OwnedTaskAwaiter<void>(WaitAsync());
    }

private:
    friend class AssetSystem;
    explicit SceneLoadOperation(std::shared_ptr<Detail::SceneLoadState> state);

    static Task<void> Wait(std::shared_ptr<Detail::SceneLoadState> state);
};

}  // namespace Engine::Assets
