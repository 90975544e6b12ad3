#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace Engine
{

// A line of text placed in the world (a floating amount over a target), drawn at its object's
// transform. Headless there are no font metrics, so the bounds are a zero box at the object's
// position; the game reads back the text, colour and size it set.
class WorldTextLabel final : public Renderer
{
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    Bounds GetLocalBounds() const override { return {}; }

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = 36.0f;
};

}  // namespace Engine
