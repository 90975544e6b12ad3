/*
 * Turns a button's click event into a stream that leaves the button alone until someone
 * subscribes. Subscribing and disposing each look the button up again through the captured Ref,
 * because either may run after it is gone.
 */
#include "game/ui/common/ButtonClicks.h"

#include <memory>
#include <utility>

#include "engine/scene/Ref.h"

namespace Quorvane::UI::Common
{

Engine::Observable<Engine::Unit> ClickStream(Engine::UI::Button& button)
{
    return Engine::Observable<Engine::Unit>(
        [target = Engine::Ref<Engine::UI::Button>(&button)](Engine::Observer<Engine::Unit> observer)
        {
            Engine::UI::Button* live = target.Get();
            if (live == nullptr)
            {
                return Engine::Disposable::Empty();
            }
            // Only OnNext is kept from the observer, so this stream passes on clicks and nothing
            // else.
            const Engine::UI::ListenerId id = live->OnClick().AddListener(
                [onNext = std::move(observer.OnNext)] { onNext(Engine::Unit{}); });
            return Engine::Disposable::Create(
                [target, id]
                {
                    if (Engine::UI::Button* stillLive = target.Get())
                    {
                        stillLive->OnClick().RemoveListener(id);
                    }
                });
        });
}

}  // namespace Quorvane::UI::Common
