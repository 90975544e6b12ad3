#pragma once

#include <cstdint>

#include "engine/core/Disposable.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/streams/Subject.h"
#include "game/entities/StateControllerCounterDisplay.h"

namespace Quorvane::Entities
{

// What a counter display counts, authored inside it. Main thread only.
class StateControllerCounterDisplay::CounterValueProvider : public Engine::DI::IInjectable,
                                                            public Engine::IDisposable
{
public:
    // Nothing to inject here.
    void Inject(Engine::DI::IObjectResolver& /*resolver*/) override {}
    // Starts counting for the display's object; nothing here.
    virtual void Initialize(Engine::SceneObject& /*object*/) {}
    // Ends what Initialize subscribed to.
    void Dispose() override { _compositeDisposable.Dispose(); }
    virtual std::int32_t GetValue() const = 0;

    // The new value, whenever it may have changed.
    const Engine::IObservable<std::int32_t>& OnChanged() const { return _onChanged; }

protected:
    // Emits GetValue on OnChanged.
    void RaiseChanged() { _onChanged.OnNext(GetValue()); }
    // Ended by Dispose.
    Engine::CompositeDisposable& Subscriptions() { return _compositeDisposable; }

private:
    Engine::Subject<std::int32_t> _onChanged;
    Engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Quorvane::Entities
