/*
 * Finds or creates the view beside a button, so repeated calls for one button share a single view
 * and its once-per-enable gate.
 */
#include "game/ui/common/ButtonViewExtension.h"

namespace Quorvane::UI::Common
{

ButtonView& ButtonViewExtension::GetView(Engine::UI::Button& button)
{
    Engine::SceneObject& object = button.GetSceneObject();
    if (auto* existing = object.GetComponent<ButtonView>())
    {
        return *existing;
    }
    auto& view = object.AddComponent<ButtonView>();
    // Without this call the new view would have no click source.
    view.Initialize();
    return view;
}

const Engine::IObservable<Engine::Unit>& ButtonViewExtension::OnClickOnce(Engine::UI::Button& button)
{
    return GetView(button).OnClickOnceAfterEnable();
}

}  // namespace Quorvane::UI::Common
