/*
 * Moves an operation from running to its end and tells those who wait. The status and any failure
 * are set first and Done completes last, because waiters resume from it and then read the state.
 * Releasing a load, by hand or through the destructor, also gives its reference back to the store.
 */
#include "engine/assets/AssetOperation.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"

namespace Engine::Assets
{

const char* ToString(EOperationStatus status)
{
    switch (status)
    {
        case EOperationStatus::None:
            return "None";
        case EOperationStatus::Succeeded:
            return "Succeeded";
        case EOperationStatus::Failed:
            return "Failed";
    }
    return "?";
}

namespace Detail
{

void OperationState::ReportProgress(float progress)
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    // A repeated or lower value is dropped: after 0.6, a report of 0.4 changes nothing and calls
    // nobody.
    if (progress <= Progress)
    {
        return;
    }
    Progress = progress;
    if (OnProgress)
    {
        // A copy: the callback may replace itself.
        auto report = OnProgress;
        report(progress);
    }
}

void OperationState::Succeed()
{
    // Set before the last report, so a callback that receives 1 also finds the operation done.
    Status = EOperationStatus::Succeeded;
    ReportProgress(1.0f);
    Done.TrySetResult();
}

void OperationState::Fail(std::exception_ptr failure)
{
    Exception = std::move(failure);
    Status = EOperationStatus::Failed;
    Done.TrySetResult();
}

void OperationState::ThrowIfFailed() const
{
    if (Status == EOperationStatus::Failed)
    {
        std::rethrow_exception(Exception);
    }
}

LoadState::~LoadState()
{
    // ReleaseLoad clears both, so a load released by hand does not drop its reference twice. The
    // store is held weakly: a handle may outlive it, and then there is nothing to give back.
    if (Valid && Entry != nullptr)
    {
        if (const std::shared_ptr<AssetStore> store = Store.lock())
        {
            store->DropReference(*Entry);
        }
    }
}

void ReleaseLoad(LoadState& state)
{
    // Cleared before Fail, which may resume waiters that look at the handle. Moving the entry to a
    // local keeps it alive through DropReference.
    state.Valid = false;
    const std::shared_ptr<AssetEntry> entry = std::move(state.Entry);
    if (!state.IsDone())
    {
        state.Fail(std::make_exception_ptr(OperationCanceledException("The load of '" + state.Address +
                                                                      "' was released before it finished")));
    }
    if (entry != nullptr)
    {
        if (const std::shared_ptr<AssetStore> store = state.Store.lock())
        {
            store->DropReference(*entry);
        }
    }
}

}  // namespace Detail

void DownloadOperation::Release()
{
    if (!IsValid())
    {
        throw InvalidOperationException("The download operation is not valid");
    }
    _state->Valid = false;
    if (!_state->IsDone())
    {
        _state->Fail(std::make_exception_ptr(
            OperationCanceledException("The download was released before it finished")));
    }
}

// The state comes by value so that the coroutine keeps it alive while suspended, even if the last
// handle goes meanwhile.
Task<void> DownloadOperation::Wait(std::shared_ptr<Detail::DownloadState> state)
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
}

SceneLoadOperation::SceneLoadOperation(std::shared_ptr<Detail::SceneLoadState> state)
    : OperationHandle(std::move(state))
{
}

Scene* SceneLoadOperation::GetScene() const
{
    return _state != nullptr ? _state->LoadedScene : nullptr;
}

Task<void> SceneLoadOperation::Wait(std::shared_ptr<Detail::SceneLoadState> state)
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
}

}  // namespace Engine::Assets
