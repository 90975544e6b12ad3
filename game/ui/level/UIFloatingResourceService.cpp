/*
 * Puts requests over a target and requests from a point into one bounded list, so their relative
 * order is kept.
 */
#include "game/ui/level/UIFloatingResourceService.h"

namespace Quorvane::UI::CoreGame
{

void UIFloatingResourceService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIFloatingResourceService>().AsSelf();
}

void UIFloatingResourceService::Show(Services::ITaskTarget& target, const Services::Resources& resources)
{
    // The resources are stored unfiltered, zero amounts included.
    _requests.Add({&target, {}, resources});
}

void UIFloatingResourceService::Show(Engine::Vector3 position, const Services::Resources& resources)
{
    _requests.Add({nullptr, position, resources});
}

}  // namespace Quorvane::UI::CoreGame
