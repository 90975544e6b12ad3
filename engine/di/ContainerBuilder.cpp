/*
 * Stores registrations and callbacks in the order they are added, then hands them all to
 * Container::Build, which moves them into the new scope.
 */
#include "engine/di/ContainerBuilder.h"

#include "engine/di/Container.h"

namespace Engine::DI
{

ContainerBuilder::ContainerBuilder() = default;
ContainerBuilder::~ContainerBuilder() = default;
ContainerBuilder::ContainerBuilder(ContainerBuilder&&) noexcept = default;
ContainerBuilder& ContainerBuilder::operator=(ContainerBuilder&&) noexcept = default;

void ContainerBuilder::RegisterBuildCallback(std::function<void(IObjectResolver&)> callback)
{
    ENGINE_ASSERT(callback != nullptr, "A build callback needs a function");
    _buildCallbacks.push_back(std::move(callback));
}

void ContainerBuilder::RegisterDisposeCallback(std::function<void()> callback)
{
    ENGINE_ASSERT(callback != nullptr, "A dispose callback needs a function");
    _disposeCallbacks.push_back(std::move(callback));
}

Registration& ContainerBuilder::Add()
{
    ENGINE_ASSERT(!_spent, "A container builder builds one scope");
    // A separate allocation keeps the returned reference valid while the vector grows and after
    // the list moves into the scope.
    _registrations.push_back(std::make_unique<Registration>());
    return *_registrations.back();
}

std::shared_ptr<IObjectResolver> ContainerBuilder::Build()
{
    // A null parent makes this a root scope with a resolution chain of its own.
    return Container::Build(nullptr, std::move(*this));
}

}  // namespace Engine::DI
