#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/di/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/document/UIDocument.h"
#include "engine/ui/document/VisualElement.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::UI::Common
{

// A layout over the document on its own object: its root, its elements by name and by style
// class, and an animated show and hide of a named element. Screens built on a document derive
// from it; the scene injector starts it (Initialize, empty here). Main thread only.
class UILayout : public Core::CoreComponent, public Core::IAutoInject, public Engine::DI::IInitializable
{
public:
    static constexpr float ToggleFadeDuration = 0.5f;

    // The UIDocument of the layout's object, looked up on first use and kept. Throws
    // InvalidOperationException while the object has none.
    Engine::UI::Document::UIDocument& GetDocument();

    void Initialize() override {}

    Engine::UI::Document::VisualElement& GetRootElement();
    // The first T named `name` under the root (the root included, depth-first), or null.
    template <class T = Engine::UI::Document::VisualElement>
    T* GetElement(std::string_view name)
    {
        return GetRootElement().Q<T>(name);
    }
    // Every element carrying the style class, in tree order.
    std::vector<Engine::UI::Document::VisualElement*> GetElementsByClass(std::string_view className);

    // Fades the named element in (`show`: displayed at opacity 0, then to 1) or out (to 0, then no
    // longer displayed) over ToggleFadeDuration. A fade of the same element still running is
    // completed first, with its final display state. The fades run on scaled time and end with the
    // layout's object. Throws ArgumentException when no element has the name.
    void ToggleElement(std::string_view name, bool show);

private:
    Engine::Ref<Engine::UI::Document::UIDocument> _document;
    // The last toggle fade of each element; ended ones are dropped at the next toggle.
    std::map<const Engine::UI::Document::VisualElement*, Engine::Tweens::Tween> _toggleFades;
};

}  // namespace Quorvane::UI::Common
