#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/document/VisualElement.h"

namespace Engine::UI::Document
{

// A component that owns a document's element tree. The root element exists from construction and
// stays the same element for the component's life; loading a description replaces what it holds.
//
// A description is a JSON object for the root, and each element is described the same way:
//   "type"      "VisualElement" (the default), "Label" or "Button"; the root is a VisualElement
//   "name"      string
//   "classes"   array of strings
//   "text"      string, for a Label or Button
//   "style"     object: "display" ("flex" or "none"), "opacity" (number), "scale" ([x, y])
//   "children"  array of elements, in order
// The description is outside data: text that is not JSON, or a root that is not an object, is
// logged as an error and leaves the root empty; a member of the wrong kind, an unknown member or
// type, or an element nested deeper than MaxDepth is logged as a warning with its path and skipped.
class UIDocument final : public Component
{
public:
    static constexpr int MaxDepth = 64;

    UIDocument();

    VisualElement& GetRootVisualElement() const { return *_root; }

    // Resets the root's name, classes and style, removes its children, and builds the
    // description into it. Callbacks registered on the root stay.
    void LoadFromJson(std::string_view text);

private:
    std::shared_ptr<VisualElement> _root;
};

}  // namespace Engine::UI::Document
