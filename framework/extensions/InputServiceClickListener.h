#pragma once

#include "engine/scene/Component.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Quorvane::Core::Extensions
{

// Turns a tap on a world object into a click stream. The level's input processing calls
// ProcessClick after it handled a tap on an object that carries the listener; views subscribe
// through SceneObjectExtensions::OnClick. The stream lives as long as the component.
class InputServiceClickListener final : public Engine::Component
{
public:
    const Engine::IObservable<Engine::Unit>& OnClick() const { return _onClick; }

    // One value to every current subscriber.
    void ProcessClick() { _onClick.OnNext(Engine::Unit{}); }

private:
    Engine::Subject<Engine::Unit> _onClick;
};

}  // namespace Quorvane::Core::Extensions
