#pragma once

#include <memory>

#include "engine/core/Disposable.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "framework/assets/DisposableResourceHandle.h"

namespace Quorvane::UI::Common
{

class ImageExtensions
{
public:
    using SpriteHandle = std::shared_ptr<Core::DisposableResourceHandle<Engine::Sprite>>;

    // Hides `image` while `load` runs, then shows the loaded sprite in it and hands back the
    // handle, which the caller owns and disposes when the image no longer shows the sprite. A
    // failed or cancelled load reaches the caller and leaves the image hidden; an image destroyed
    // meanwhile is left alone and the handle is still handed back.
    static Engine::Task<Engine::DisposablePtr> LoadFromAwaitableDisposableHandler(
        Engine::UI::Image& image, Engine::Task<SpriteHandle> load);
};

}  // namespace Quorvane::UI::Common
