/*
 * Turns a ClickEvent reaching a button into Clicked, through a callback registered at
 * construction.
 */
#include "engine/ui/document/TextElements.h"

namespace Engine::UI::Document
{

Button::Button(std::string text) : TextElement(std::move(text))
{
    RegisterCallback<ClickEvent>([this](ClickEvent&) { _clicked.Invoke(); });
}

}  // namespace Engine::UI::Document
