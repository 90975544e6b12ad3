/*
 * Gives screens access to the elements of their UIDocument and fades named ones in and out. Every
 * lookup goes through GetDocument, which finds the document on first use. ToggleElement keeps the
 * latest fade of each element in _toggleFades, so that a new toggle can finish the old one before
 * it starts.
 */
#include "game/ui/common/document/UILayout.h"

#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/tweens/Tweens.h"

namespace Quorvane::UI::Common
{

using Engine::UI::Document::EDisplayStyle;
using Engine::UI::Document::VisualElement;

Engine::UI::Document::UIDocument& UILayout::GetDocument()
{
    // A failed lookup leaves the reference empty, so a later call searches again.
    if (!_document)
    {
        _document = GetComponent<Engine::UI::Document::UIDocument>();
        if (!_document)
        {
            throw Engine::InvalidOperationException("The layout '" + GetName() + "' has no UIDocument");
        }
    }
    return *_document;
}

VisualElement& UILayout::GetRootElement()
{
    return GetDocument().GetRootVisualElement();
}

std::vector<VisualElement*> UILayout::GetElementsByClass(std::string_view className)
{
    return GetRootElement().Query({}, className);
}

void UILayout::ToggleElement(std::string_view name, bool show)
{
    VisualElement* element = GetElement(name);
    if (element == nullptr)
    {
        throw Engine::ArgumentException("The layout '" + GetName() + "' has no element named '" +
                                        std::string(name) + "'");
    }
    // The old fade must finish before the new state is set, because its completion writes Display:
    // a fade-out completed after the Flex below would hide the element being shown. It is copied
    // and erased first, so the map no longer holds it while its callbacks run.
    if (const auto running = _toggleFades.find(element); running != _toggleFades.end())
    {
        // Completing an ended fade does nothing.
        Engine::Tweens::Tween fade = running->second;
        _toggleFades.erase(running);
        fade.Complete();
    }
    // Without this, the map would keep an entry for each element ever toggled.
    std::erase_if(_toggleFades, [](const auto& entry) { return !entry.second.IsActive(); });

    if (show)
    {
        // Showing starts from 0 even when the element is already visible. Hiding sets nothing here
        // and fades from the current opacity.
        element->GetStyle().Display = EDisplayStyle::Flex;
        element->GetStyle().Opacity = 0.0f;
    }
    std::weak_ptr<VisualElement> weak = element->shared_from_this();
    // Display becomes None only on completion, since an element taken out of display at the start
    // would show no fade. Hiding at opacity 1 thus runs to 0 over 0.5 seconds and then removes it.
    _toggleFades[element] = Engine::Tweens::To(
                                [weak]
                                {
                                    const auto alive = weak.lock();
                                    return alive != nullptr ? alive->GetStyle().Opacity : 0.0f;
                                },
                                [weak](float opacity)
                                {
                                    if (const auto alive = weak.lock())
                                    {
                                        alive->GetStyle().Opacity = opacity;
                                    }
                                },
                                show ? 1.0f : 0.0f, ToggleFadeDuration)
                                .SetLink(GetSceneObject())
                                .OnComplete(
                                    [weak, show]
                                    {
                                        if (const auto alive = weak.lock())
                                        {
                                            alive->GetStyle().Display =
                                                show ? EDisplayStyle::Flex : EDisplayStyle::None;
                                        }
                                    });
}

}  // namespace Quorvane::UI::Common
