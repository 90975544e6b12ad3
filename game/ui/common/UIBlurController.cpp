/*
 * Switches off the first image found when the object wakes; without an image it does nothing.
 */
#include "game/ui/common/UIBlurController.h"

#include "engine/ui/Image.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::Common
{

void UIBlurController::Awake()
{
    if (auto* image = Core::Extensions::ComponentExtensions::Q1<Engine::UI::Image>(*this))
    {
        image->SetEnabled(false);
    }
}

}  // namespace Quorvane::UI::Common
