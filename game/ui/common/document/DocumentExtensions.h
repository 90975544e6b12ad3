#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Disposable.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/streams/Observable.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/document/UIEvents.h"
#include "engine/ui/document/VisualElement.h"

namespace Quorvane::UI::Common
{

// Streams and tweens over document elements. Both hold the element weakly: an element that leaves
// its tree and is released stops being animated, and a stream over it can no longer be subscribed.
// `element` must belong to a document tree (held through a std::shared_ptr, as every element of a
// tree is); any other is a std::bad_weak_ptr. Main thread only.
class DocumentExtensions
{
public:
    // The TEvent events sent to `element` or bubbling up through it. Each subscription registers a
    // callback on the element and unregisters it when disposed; the stream never completes.
    // Subscribing once the element is gone throws InvalidOperationException.
    template <class TEvent>
    static Engine::Observable<TEvent> AsObservable(Engine::UI::Document::VisualElement& element);

    // Tweens the element's style scale from its current value to the x and y of `target` over
    // `duration` seconds (z is not used), on the current runtime with the default ease.
    static Engine::Tweens::Tween TweenScale(Engine::UI::Document::VisualElement& element,
                                            const Engine::Vector3& target, float duration);
};

template <class TEvent>
Engine::Observable<TEvent> DocumentExtensions::AsObservable(Engine::UI::Document::VisualElement& element)
{
    static_assert(std::is_base_of_v<Engine::UI::Document::EventBase, TEvent>,
                  "Document events derive from EventBase");
    using Engine::UI::Document::VisualElement;
    std::weak_ptr<VisualElement> weak = element.shared_from_this();
    return Engine::Observable<TEvent>(
        [weak](Engine::Observer<TEvent> observer) -> Engine::DisposablePtr
        {
            const auto target = weak.lock();
            if (target == nullptr)
            {
                throw Engine::InvalidOperationException("The element of this event stream is gone");
            }
            // Held once and shared, so that the callbacks are never copied.
            auto shared = std::make_shared<Engine::Observer<TEvent>>(std::move(observer));
            const Engine::UI::Document::CallbackId id =
                target->RegisterCallback<TEvent>([shared](TEvent& event) { shared->OnNext(event); });
            return Engine::Disposable::Create(
                [weak, id]
                {
                    if (const auto alive = weak.lock())
                    {
                        alive->UnregisterCallback(id);
                    }
                });
        });
}

}  // namespace Quorvane::UI::Common
