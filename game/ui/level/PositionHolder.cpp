/*
 * Copies a provider's screen point onto the object, through one shared step used both on
 * assignment and in each late update.
 */
#include "game/ui/level/PositionHolder.h"

#include <utility>

#include "engine/scene/Transform.h"

namespace Quorvane::UI::CoreGame
{

void PositionHolder::SetProvider(std::shared_ptr<Core::VFX::IPositionProvider> provider,
                                 Engine::CancellationToken token)
{
    // Both fields are replaced before the step, which reads them: an old cancelled token would
    // block the first placement.
    _provider = std::move(provider);
    _token = std::move(token);
    Step();
}

void PositionHolder::LateUpdate()
{
    Step();
}

void PositionHolder::Step()
{
    if (_provider == nullptr || _token.IsCancellationRequested())
    {
        return;
    }
    GetTransform().SetPosition(_provider->GetScreenPosition());
}

}  // namespace Quorvane::UI::CoreGame
