#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

namespace Detail
{
struct CancellationState;
}

// A handle to one callback registered on a token. Releasing it (Dispose or destruction) guarantees
// that the callback is not called afterwards; releasing it from inside the callback is safe.
class CancellationRegistration
{
public:
    CancellationRegistration() = default;
    ~CancellationRegistration() { Dispose(); }

    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state))
        , _id(id)
    {
    }

    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

// A cheap, copyable view of a cancellation source. The default (none) token never cancels.
class CancellationToken
{
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }

    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Registers `callback` to run synchronously inside Cancel. On an already cancelled token the
    // callback runs at once, before Register returns, and the registration is empty.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b)
    {
        return a._state == b._state;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::CancellationState> _state;
};

// The owner side of cancellation. Move-only; tokens taken from it stay valid after it is gone
// (a source destroyed without Cancel leaves its tokens uncancelled for good).
class CancellationTokenSource
{
public:
    CancellationTokenSource();
    ~CancellationTokenSource();

    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A source cancelled when any of `tokens` is cancelled (or at once if one already is), and
    // also by its own Cancel.
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;

    // Marks the source cancelled and runs every registered callback once, synchronously, in order
    // of registration. Cancelling twice does nothing. If callbacks throw, all still run and the
    // first exception is rethrown afterwards.
    void Cancel();

private:
    std::shared_ptr<Detail::CancellationState> _state;
    std::vector<CancellationRegistration> _links;
};

}  // namespace Engine
