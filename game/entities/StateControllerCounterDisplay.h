#pragma once

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities
{

// A number over an interactive object, kept up to date as its state controller moves on: what the
// designer's value provider counts, for instance the taps the object still needs or what remains
// of a GoTo state's counter. Sits on the controller's object; injected and initialised by the
// level scope. Main thread only.
class StateControllerCounterDisplay final : public Core::CoreComponent,
                                            public Core::IAutoInject,
                                            public Engine::DI::IInjectable,
                                            public Engine::DI::IInitializable
{
public:
    class CounterValueProvider;
    class InteractiveStatesCounterProvider;
    class SimpleAndGotoStateWithCounterProvider;

    // Authored: what is counted, and the label that shows it (may be empty).
    std::shared_ptr<CounterValueProvider> ValueProvider;
    Engine::Ref<Engine::WorldTextLabel> TargetText;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the scope the provider is injected from.
    void StateControllerCounterDisplayConstruct(Engine::DI::IObjectResolver& resolver);

    // Injects and starts the provider on the component's object, shows its value on the label
    // from now on (unmirrored, see CounterLabel) and ends the provider with the component. Without
    // a provider nothing is shown.
    void Initialize() override;

private:
    void Refresh();

    // Weak: the display must not keep its level's scope.
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
};

}  // namespace Quorvane::Entities
