#include "game/ui/level/ExtraTimeWindow.h"

#include <utility>

namespace Quorvane::UI::CoreGame
{

void ExtraTimeWindow::Inject(Engine::DI::IObjectResolver& resolver)
{
    UIBaseWindow::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &ExtraTimeWindow::ExtraTimeWindowConstruct);
}

void ExtraTimeWindow::ExtraTimeWindowConstruct(
    std::shared_ptr<Entities::LevelContextService> levelContextService)
{
    _levelContextService = std::move(levelContextService);
}

Engine::Task<void> ExtraTimeWindow::Buy()
{
    if (IsHiding())
    {
        return Engine::CompletedTask();
    }
    return Run(
        [this](Engine::CancellationToken) -> Engine::Task<void>
        {
            co_await HideAndDestroy();
            _levelContextService->SetExtraTimeUsed();
        });
}

Engine::Task<void> ExtraTimeWindow::Close()
{
    if (IsHiding())
    {
        return Engine::CompletedTask();
    }
    return Run([this](Engine::CancellationToken) -> Engine::Task<void> { co_await HideAndDestroy(); });
}

}  // namespace Quorvane::UI::CoreGame
