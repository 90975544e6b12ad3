/*
 * Cancellation rests on one shared state per source: a flag that goes from false to true once, and
 * a list of callbacks keyed by id. Sources and tokens own that state, while registrations and the
 * callbacks of linked sources point to it weakly. Register adds an entry, Dispose takes it out,
 * and Cancel sets the flag and drains the list. Nothing here locks, so the calls on one state must
 * not overlap between threads.
 */
#include "engine/tasks/Cancellation.h"

#include <algorithm>
#include <exception>

#include "engine/core/Exceptions.h"

namespace Engine
{

namespace Detail
{

struct CancellationState
{
    struct Entry
    {
        std::uint64_t Id;
        std::function<void()> Callback;
    };

    bool Cancelled = false;
    // Starts at 1 because a registration with id 0 counts as empty.
    std::uint64_t NextId = 1;
    std::vector<Entry> Callbacks;

    // An id that Cancel has already taken out is not found, and the call then changes nothing.
    void Remove(std::uint64_t id)
    {
        auto it =
            std::find_if(Callbacks.begin(), Callbacks.end(), [id](const Entry& e) { return e.Id == id; });
        if (it != Callbacks.end())
        {
            Callbacks.erase(it);
        }
    }

    void Cancel()
    {
        if (Cancelled)
        {
            return;
        }
        // Set before any callback runs: a nested Cancel then returns at once, and a callback
        // registered meanwhile runs immediately instead of joining the list being drained.
        Cancelled = true;
        std::exception_ptr first;
        // Each callback is taken out before it runs, so a registration released meanwhile (by an
        // earlier callback) is never called, and one released by its own callback is a no-op.
        while (!Callbacks.empty())
        {
            auto callback = std::move(Callbacks.front().Callback);
            Callbacks.erase(Callbacks.begin());
            try
            {
                callback();
            }
            catch (...)
            {
                if (!first)
                {
                    first = std::current_exception();
                }
            }
        }
        if (first)
        {
            std::rethrow_exception(first);
        }
    }
};

}  // namespace Detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state))
    , _id(other._id)
{
    other._id = 0;
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other)
    {
        // Unregisters the callback held so far; overwriting its id first would leave it registered
        // with no handle to remove it.
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose()
{
    if (_id == 0)
    {
        return;
    }
    if (auto state = _state.lock())
    {
        state->Remove(_id);
    }
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const
{
    return _state != nullptr && _state->Cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
    {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const
{
    if (!callback || _state == nullptr)
    {
        return {};
    }
    if (_state->Cancelled)
    {
        // An exception thrown here goes straight to the caller of Register, whereas Cancel holds
        // it back until the remaining callbacks have run.
        callback();
        return {};
    }
    const auto id = _state->NextId++;
    _state->Callbacks.push_back({id, std::move(callback)});
    return CancellationRegistration(_state, id);
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource::~CancellationTokenSource() = default;

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens)
{
    CancellationTokenSource linked;
    // Weak, so that a callback waiting in another source's list does not keep the linked state
    // alive.
    std::weak_ptr<Detail::CancellationState> weak = linked._state;
    for (const auto& token : tokens)
    {
        // Register runs the callback at once for a cancelled token, so with tokens live,
        // cancelled, live the loop stops before registering on the third.
        if (linked._state->Cancelled)
        {
            break;
        }
        linked._links.push_back(token.Register(
            [weak]
            {
                if (auto state = weak.lock())
                {
                    state->Cancel();
                }
            }));
    }
    return linked;
}

bool CancellationTokenSource::IsCancellationRequested() const
{
    // The state is null only after the source was moved from, which reads as not cancelled.
    return _state != nullptr && _state->Cancelled;
}

void CancellationTokenSource::Cancel()
{
    if (_state != nullptr)
    {
        // A callback may destroy this source (its owner going away); the copy keeps the state
        // alive until every callback has run.
        const auto state = _state;
        state->Cancel();
    }
}

}  // namespace Engine
