/*
 * Connects a value provider to a label: each change the provider announces makes Refresh read the
 * value again and show it. Injection has to come before Initialize, which locks the scope stored
 * there to inject the provider in turn.
 */
#include "game/entities/StateControllerCounterDisplay.h"

#include "engine/core/Exceptions.h"
#include "game/entities/CounterLabel.h"
#include "game/entities/CounterValueProvider.h"

namespace Quorvane::Entities
{

void StateControllerCounterDisplay::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this,
                              &StateControllerCounterDisplay::StateControllerCounterDisplayConstruct);
}

void StateControllerCounterDisplay::StateControllerCounterDisplayConstruct(
    Engine::DI::IObjectResolver& resolver)
{
    _resolver = resolver.weak_from_this();
}

void StateControllerCounterDisplay::Initialize()
{
    if (ValueProvider == nullptr)
    {
        return;
    }
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    if (resolver == nullptr)
    {
        throw Engine::InvalidOperationException(
            "The counter display has no scope to inject its provider from");
    }
    // The provider gets its services before its own Initialize runs below.
    resolver->Inject(*ValueProvider);
    // The provider ends with the component, however far its start got.
    RegisterDisposable(Engine::Disposable::Create([provider = ValueProvider] { provider->Dispose(); }));
    ValueProvider->Initialize(GetSceneObject());
    // The notified number is ignored; Refresh asks the provider, so the first display and later
    // ones take the same path.
    RegisterDisposable(ValueProvider->OnChanged().Subscribe([this](const std::int32_t&) { Refresh(); }));
    CounterLabel::Unmirror(GetSceneObject(), TargetText.Get());
    // Gives the label its first number without waiting for a change.
    Refresh();
}

void StateControllerCounterDisplay::Refresh()
{
    if (TargetText)
    {
        CounterLabel::Show(TargetText.Get(), ValueProvider->GetValue());
    }
}

}  // namespace Quorvane::Entities
