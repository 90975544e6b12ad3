#pragma once

#include <string>

#include "engine/ui/UIEvent.h"
#include "engine/ui/document/VisualElement.h"

namespace Engine::UI::Document
{

// An element that shows text.
class TextElement : public VisualElement
{
public:
    explicit TextElement(std::string text = {}) : _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

class Label final : public TextElement
{
public:
    using TextElement::TextElement;
};

// A text element that raises Clicked whenever a ClickEvent is sent to it or bubbles up through it
// (a click on an element inside the button is a click on the button). Clicked runs before the
// ClickEvent callbacks registered on the button itself.
class Button final : public TextElement
{
public:
    explicit Button(std::string text = {});

    UIEvent<>& Clicked() { return _clicked; }

private:
    UIEvent<> _clicked;
};

}  // namespace Engine::UI::Document
