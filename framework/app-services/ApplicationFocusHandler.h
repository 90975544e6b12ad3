#pragma once

#include <memory>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/streams/ReactiveProperty.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core::FocusHandler
{

// Whether the application is in the foreground and running, combined from every focus source
// registered in the root scope. The sound and music players read it. Main thread only.
class ApplicationFocusHandler : public CoreObject
{
public:
    // One source of the application's focus state.
    class IApplicationFocusStateProvider
    {
    public:
        virtual ~IApplicationFocusStateProvider() = default;
        virtual const Engine::IReadOnlyReactiveProperty<bool>& IsFocused() const = 0;
    };

    using Dependencies = Engine::DI::Deps<Engine::DI::All<IApplicationFocusStateProvider>>;
    explicit ApplicationFocusHandler(
        const std::vector<std::shared_ptr<IApplicationFocusStateProvider>>& providers);

    // Registers the engine-notified focus component on a new object kept across scene loads (named
    // after the component's full type name) as the scope's provider, then the handler itself. The
    // root scope calls it before any other registration.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Subscribes to every provider (released with the handler) and computes the combined value.
    void Initialize() override;

    // Adds a provider; once initialised, it is watched at once and the value recomputed.
    void RegisterProvider(std::shared_ptr<IApplicationFocusStateProvider> provider);

    // True while every provider reads focused (true with none); false until Initialize. Notifies
    // only on change.
    const Engine::IReadOnlyReactiveProperty<bool>& IsFocused() const { return _isFocused; }

private:
    void Watch(const IApplicationFocusStateProvider& provider);
    void Recompute();

    std::vector<std::shared_ptr<IApplicationFocusStateProvider>> _providers;
    Engine::ReactiveProperty<bool> _isFocused{false};
    bool _isInitialized = false;
};

}  // namespace Quorvane::Core::FocusHandler
