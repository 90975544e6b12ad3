#pragma once

#include "engine/scene/Component.h"
#include "engine/streams/ReactiveProperty.h"
#include "framework/app-services/ApplicationFocusHandler.h"

namespace Quorvane::Core::FocusHandler
{

// The engine's focus and pause notifications as one focus value: focused while the application
// has focus and is not paused. Lives on an object kept across scene loads, with the root scope.
class ComponentFocusStateProvider final : public Engine::Component,
                                          public ApplicationFocusHandler::IApplicationFocusStateProvider
{
public:
    const Engine::IReadOnlyReactiveProperty<bool>& IsFocused() const override { return _isFocusedValue; }

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Apply();

    bool _isFocused = true;
    bool _isPaused = false;
    Engine::ReactiveProperty<bool> _isFocusedValue{true};
};

}  // namespace Quorvane::Core::FocusHandler
