/*
 * Shows a sprite in an image once its load has finished, keeping the image disabled until then.
 */
#include "game/ui/common/ImageExtensions.h"

#include <utility>

#include "engine/scene/Ref.h"

namespace Quorvane::UI::Common
{

Engine::Task<Engine::DisposablePtr> ImageExtensions::LoadFromAwaitableDisposableHandler(
    Engine::UI::Image& image, Engine::Task<SpriteHandle> load)
{
    // Taken before the wait, because the plain reference may no longer be valid when the coroutine
    // resumes.
    const Engine::Ref<Engine::UI::Image> target(&image);
    image.SetEnabled(false);
    SpriteHandle handle = co_await std::move(load);
    if (Engine::UI::Image* live = target.Get(); live != nullptr && handle != nullptr)
    {
        live->SetSprite(handle->Object());
        live->SetEnabled(true);
    }
    co_return handle;
}

}  // namespace Quorvane::UI::Common
