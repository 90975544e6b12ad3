/*
 * Gives layouts two lookups: the container that holds their windows, and the usable templates from
 * an authored list.
 */
#include "game/ui/common/ScreenLayout.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::Common
{

Engine::SceneObject& ScreenLayout::GetWindowsContainer() const
{
    // Searched afresh on each call, so a container added or replaced later is found.
    Engine::SceneObject* container =
        Core::Extensions::SceneObjectExtensions::Q1(GetSceneObject(), WindowsChildName);
    if (container == nullptr)
    {
        throw Engine::InvalidOperationException("The layout '" + GetSceneObject().GetName() +
                                                "' has no child named \"windows\"");
    }
    return *container;
}

std::vector<ScreenLayout::TemplatePtr> ScreenLayout::PresentTemplates(const std::vector<TemplateRef>& windows)
{
    std::vector<TemplatePtr> templates;
    for (const TemplateRef& window : windows)
    {
        // A list of A, empty, B gives A, B, so indices in the result may differ from the authored
        // ones.
        if (window.Asset() != nullptr)
        {
            templates.push_back(window.Asset());
        }
    }
    return templates;
}

}  // namespace Quorvane::UI::Common
