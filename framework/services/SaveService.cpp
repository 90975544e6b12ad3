#include "framework/services/SaveService.h"

#include "engine/Runtime.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Core::Services
{

SaveServiceBase::SaveServiceBase(std::shared_ptr<ISaveStorage> storage) : _storage(std::move(storage)) {}

void SaveServiceBase::Initialize()
{
    Run([this](Engine::CancellationToken) { return Load(); }).Forget();
}

Engine::Task<void> SaveServiceBase::Load()
{
    std::string text;
    bool stored = false;
    try
    {
        stored = co_await _storage->Has();
        if (stored)
        {
            text = co_await _storage->Get();
        }
    }
    catch (const std::exception& error)
    {
        // Every caller waits for the load, so a failing storage still ends in a loaded document.
        Logging::Log::Error(std::string("Can not read the save storage: ") + error.what());
        stored = false;
    }

    const EReadResult result = stored ? ReadDocument(text) : EReadResult::NoDocument;
    if (result == EReadResult::Unreadable)
    {
        try
        {
            co_await _storage->Backup(text);
        }
        catch (const std::exception& error)
        {
            Logging::Log::Error(std::string("Can not back up the unreadable save: ") + error.what());
        }
    }
    if (result != EReadResult::Document)
    {
        MakeFreshDocument();
    }
    // A fresh document reaches storage with the first write after a change, not here.
    _isInitialized = true;
}

void SaveServiceBase::Tick()
{
    if (_flushDelay > 0.0f)
    {
        _flushDelay -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
        return;
    }
    if (_needFlush && !_isFlushing)
    {
        FlushImmediately(false);
        _needFlush = false;
    }
}

void SaveServiceBase::Dispose()
{
    const bool canWriteNow = _isInitialized && _isSync && !_isFlushing;
    try
    {
        FlushImmediately(_needFlush && canWriteNow);
    }
    catch (...)
    {
        CoreObject::Dispose();
        throw;
    }
    CoreObject::Dispose();
}

Engine::Task<void> SaveServiceBase::WaitUntilLoaded(Engine::CancellationToken token)
{
    return Run([this](Engine::CancellationToken bound) -> Engine::Task<void>
               { co_await Engine::WaitUntil([this] { return _isInitialized; }, bound); },
               std::move(token));
}

void SaveServiceBase::Flush()
{
    _needFlush = true;
}

void SaveServiceBase::FlushImmediately(bool important)
{
    if (important)
    {
        _flushDelay = 0.0f;
    }
    if (_isFlushing || _flushDelay > 0.0f)
    {
        _needFlush = true;
        return;
    }
    if (!_isSync)
    {
        return;
    }
    if (!_isInitialized)
    {
        throw Engine::InvalidOperationException("Not initialized");
    }
    std::string text = WriteDocument();
    // The text holds every change so far.
    _needFlush = false;
    _isFlushing = true;
    _flushDelay = MinFlushDelay;
    Run([this, text = std::move(text)](Engine::CancellationToken) mutable { return Write(std::move(text)); })
        .Forget();
}

Engine::Task<void> SaveServiceBase::Write(std::string text)
{
    try
    {
        // The answer is not examined: a refused write counts as a completed one.
        (void)co_await _storage->Set(std::move(text));
    }
    catch (const std::exception& error)
    {
        Logging::Log::Error(std::string("Can not write the save: ") + error.what());
    }
    // Cleared whatever the outcome, so that later changes are written.
    _isFlushing = false;
    // Dispose could only mark a change made during this write: no tick comes any more to write
    // it, so it is written now, once, as Dispose would have.
    if (IsDisposeCancellationRequested() && _needFlush)
    {
        FlushImmediately(true);
    }
}

void SaveServiceBase::StartTransaction()
{
    _isSync = false;
}

void SaveServiceBase::StopTransaction()
{
    _isSync = true;
    FlushImmediately(true);
}

bool SaveServiceBase::HoldsNoDocument(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return true;
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}

}  // namespace Quorvane::Core::Services
