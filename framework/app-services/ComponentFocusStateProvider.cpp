/*
 * Folds the engine's separate focus and pause callbacks into one published value, recomputed from
 * both stored flags so their order does not matter.
 */
#include "framework/app-services/ComponentFocusStateProvider.h"

namespace Quorvane::Core::FocusHandler
{

void ComponentFocusStateProvider::OnApplicationFocus(bool hasFocus)
{
    _isFocused = hasFocus;
    Apply();
}

void ComponentFocusStateProvider::OnApplicationPause(bool paused)
{
    _isPaused = paused;
    Apply();
}

void ComponentFocusStateProvider::Apply()
{
    _isFocusedValue.SetValue(_isFocused && !_isPaused);
}

}  // namespace Quorvane::Core::FocusHandler
