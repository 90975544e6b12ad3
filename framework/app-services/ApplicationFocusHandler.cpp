/*
 * Combines the focus states of several providers into one value that is true while they all report
 * focus. Providers are stored first; Initialize subscribes to them and computes the first result,
 * and later notifications recompute it from scratch.
 */
#include "framework/app-services/ApplicationFocusHandler.h"

#include <algorithm>

#include "engine/di/SceneRegistration.h"
#include "framework/app-services/ComponentFocusStateProvider.h"

namespace Quorvane::Core::FocusHandler
{

ApplicationFocusHandler::ApplicationFocusHandler(
    const std::vector<std::shared_ptr<IApplicationFocusStateProvider>>& providers)
    : _providers(providers)
{
}

void ApplicationFocusHandler::Install(Engine::DI::ContainerBuilder& builder)
{
    Engine::DI::RegisterComponentOnNewObject<ComponentFocusStateProvider>(
        builder, "Quorvane.Core.FocusHandler.ComponentFocusStateProvider",
        Engine::DI::ENewObjectLifetime::KeptAcrossSceneLoads)
        .As<IApplicationFocusStateProvider>();
    builder.Register<ApplicationFocusHandler>().AsSelf();
}

void ApplicationFocusHandler::Initialize()
{
    for (const auto& provider : _providers)
    {
        Watch(*provider);
    }
    Recompute();
    // Set last, since the subscriptions made above notify at once and the callback must ignore
    // those until the list is fully watched.
    _isInitialized = true;
}

void ApplicationFocusHandler::RegisterProvider(std::shared_ptr<IApplicationFocusStateProvider> provider)
{
    _providers.push_back(std::move(provider));
    // Before initialization the provider is just stored, and Initialize will watch it; watching
    // here too would subscribe twice.
    if (_isInitialized)
    {
        Watch(*_providers.back());
        Recompute();
    }
}

void ApplicationFocusHandler::Watch(const IApplicationFocusStateProvider& provider)
{
    // Subscribing sends the current value at once; the recompute that follows covers it, so the
    // first notification is skipped until the handler is ready.
    RegisterDisposable(provider.IsFocused().Subscribe(
        [this](bool)
        {
            if (_isInitialized)
            {
                Recompute();
            }
        }));
}

void ApplicationFocusHandler::Recompute()
{
    // With no providers this gives true, so the application counts as focused; a single false
    // makes the result false.
    const bool focused = std::all_of(_providers.begin(), _providers.end(),
                                     [](const auto& provider) { return provider->IsFocused().Value(); });
    _isFocused.SetValue(focused);
}

}  // namespace Quorvane::Core::FocusHandler
