/*
 * Ties a container's life to a scene component: waking builds it under the parent that FindParent
 * names, or with no parent when that is null, and destruction disposes it and then calls
 * OnScopeDisposed.
 */
#include "game/scopes/SceneScope.h"

#include <exception>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "game/scopes/RootScope.h"

namespace Quorvane::Scopes
{

SceneScope::~SceneScope() = default;

void SceneScope::Awake()
{
    Build();
}

void SceneScope::OnDestroy()
{
    if (_resolver == nullptr)
    {
        return;
    }
    // Moving the pointer out first makes IsBuilt false while services are being disposed, and
    // makes a second call return at the check above.
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = std::move(_resolver);
    resolver->Dispose();
    const std::shared_ptr<Engine::DI::IObjectResolver> parent = _parent.lock();
    // The parent may be gone or disposed by now; the hook then gets null, as a root scope's does.
    OnScopeDisposed(parent != nullptr && !parent->IsDisposed() ? parent.get() : nullptr);
}

std::shared_ptr<Engine::DI::IObjectResolver> SceneScope::FindParent() const
{
    RootScope* root = Engine::Runtime::Current().GetServices().TryGet<RootScope>();
    if (root == nullptr || !root->IsBuilt())
    {
        throw Engine::InvalidOperationException("The application's root scope is not built");
    }
    return root->Resolver();
}

void SceneScope::Build()
{
    // FindParent and Configure both run inside the try, so a missing parent or a throwing step is
    // logged and does not escape Awake.
    try
    {
        std::shared_ptr<Engine::DI::IObjectResolver> parent = FindParent();
        _parent = parent;
        if (parent == nullptr)
        {
            Engine::DI::ContainerBuilder builder;
            Configure(builder);
            _resolver = builder.Build();
        }
        else
        {
            _resolver =
                parent->CreateChild([this](Engine::DI::ContainerBuilder& builder) { Configure(builder); });
        }
    }
    catch (const std::exception& error)
    {
        _resolver = nullptr;
        Engine::Log::Error(Engine::DI::TypeName(typeid(*this)) + " failed to build: " + error.what(), this);
    }
}

}  // namespace Quorvane::Scopes
