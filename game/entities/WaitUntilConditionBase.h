#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Ref.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/streams/Subject.h"

namespace Engine
{
class SceneObject;
}

namespace Quorvane::Entities::StateController
{
class IStateController;
}

namespace Quorvane::Entities::StateController::States
{
class IState;
}

namespace Quorvane::Entities::StateController::Conditions
{

// A designer-built condition that a waiting state holds (a polymorphic authored field; the
// composites hold further ones). The hosting state injects it and starts it (Initialize) at every
// entry, listens for its completion signal and stops it (Dispose) at every exit. A condition may
// signal more than once while it runs; its state ends at the first signal. Main thread only.
class WaitUntilConditionBase : public Engine::IDisposable, public Engine::DI::IInjectable
{
public:
    // Stops the condition: its subscriptions end and it signals no more until its next start.
    void Dispose() override {}
    // The condition's own progress, kept inside its state's saved text; empty here.
    virtual std::string Serialize() { return {}; }
    // Called by a resume after the start; the text is not read here.
    virtual void Deserialize(const std::string& /*data*/) {}
    // Starts the condition for its hosting state (which stays alive while it runs). May signal at
    // once, and may throw for a condition that cannot work in this level.
    virtual void Initialize(States::IState& /*state*/) {}
    // Signals the completion to whoever listens.
    virtual void InvokeOnComplete() { _onComplete.OnNext(Engine::Unit{}); }
    // The scene objects the condition refers to; none here.
    virtual std::vector<Engine::SceneObject*> GetReferencedObjects() const { return {}; }

    // Nothing to inject here; kinds that use services take them from `resolver`.
    void Inject(Engine::DI::IObjectResolver& /*resolver*/) override {}

    // The completion signal, once per InvokeOnComplete.
    const Engine::IObservable<Engine::Unit>& AsObservable() const { return _onComplete; }

protected:
    // The subscriptions of one run, made anew at each start.
    std::shared_ptr<Engine::CompositeDisposable> _compositeDisposable =
        std::make_shared<Engine::CompositeDisposable>();

    // The scene path of the state's object for log lines and assertions.
    static std::string ScenePathOf(const States::IState& state);
    // Signals when `controller` completes (followed in the bag), and at once when it is complete
    // already.
    void WaitForCompletion(IStateController& controller);
    // `target` alone when it is set, else nothing.
    static std::vector<Engine::SceneObject*> ReferencedOf(const Engine::Ref<Engine::SceneObject>& target);

private:
    Engine::Subject<Engine::Unit> _onComplete;
};

}  // namespace Quorvane::Entities::StateController::Conditions
