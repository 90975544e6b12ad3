/*
 * Stores an image's fill fraction, so 1.3 is kept as 1.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace Engine::UI
{

void Image::SetFillAmount(float amount)
{
    _fillAmount = Mathf::Clamp01(amount);
}

}  // namespace Engine::UI
