#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/core/CoreComponent.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI
{

// How the root windows find and wire the parts their templates name.
class WindowParts
{
public:
    // The T of the first object named `name` in the window's hierarchy (depth first, inactive
    // included). Throws InvalidOperationException when the template has none: the child names are
    // the contract between a window and its template.
    template <class T>
    static T& Require(Engine::SceneObject& window, std::string_view name)
    {
        T* found = Core::Extensions::SceneObjectExtensions::Q1<T>(window, name);
        if (found == nullptr)
        {
            throw Engine::InvalidOperationException("The window '" + window.GetName() +
                                                    "' has no part named '" + std::string(name) + "'");
        }
        return *found;
    }

    // The first T anywhere in the window's hierarchy; throws InvalidOperationException when there
    // is none.
    template <class T>
    static T& Require(Engine::SceneObject& window)
    {
        T* found = Core::Extensions::SceneObjectExtensions::Q1<T>(window);
        if (found == nullptr)
        {
            throw Engine::InvalidOperationException("The window '" + window.GetName() +
                                                    "' lacks a part it needs");
        }
        return *found;
    }

    // Sets the localized text of the part named `name` to `key` in the default table.
    static void SetText(Engine::SceneObject& window, std::string_view name, const std::string& key)
    {
        Require<Engine::Localization::LocalizedText>(window, name).SetEntry({"", key});
    }

    // Runs `onClick` on the first click of `button` after each enable, for as long as `owner`
    // keeps its subscriptions.
    static void OnClickOnce(Core::CoreComponent& owner, Engine::UI::Button& button,
                            std::function<void()> onClick);
};

}  // namespace Quorvane::UI
