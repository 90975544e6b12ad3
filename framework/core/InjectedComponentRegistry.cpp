#include "framework/core/InjectedComponentRegistry.h"

#include <algorithm>

namespace Quorvane::Core
{

void InjectedComponentRegistry::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<InjectedComponentRegistry>().AsSelf();
}

void InjectedComponentRegistry::Add(Engine::Component& component)
{
    _components.emplace_back(&component);
}

std::size_t InjectedComponentRegistry::Count()
{
    Prune();
    return _components.size();
}

void InjectedComponentRegistry::Prune()
{
    std::erase_if(_components,
                  [](const Engine::Ref<Engine::Component>& entry) { return entry.Get() == nullptr; });
}

}  // namespace Quorvane::Core
