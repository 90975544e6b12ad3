#include "engine/core/Disposable.h"

namespace Engine::Disposable
{

namespace
{

class ActionDisposable final : public IDisposable
{
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}

    void Dispose() override
    {
        // Taken out first, so a re-entrant Dispose from inside the action does nothing.
        auto action = std::move(_action);
        _action = nullptr;
        if (action)
        {
            action();
        }
    }

private:
    std::function<void()> _action;
};

class EmptyDisposable final : public IDisposable
{
public:
    void Dispose() override {}
};

}  // namespace

DisposablePtr Create(std::function<void()> action)
{
    return std::make_shared<ActionDisposable>(std::move(action));
}

DisposablePtr Empty()
{
    return std::make_shared<EmptyDisposable>();
}

}  // namespace Engine::Disposable
