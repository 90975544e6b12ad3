#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI
{

// A graphic that shows text in one font size, aligned in its rectangle; the colour is the
// graphic's. Headless, the label measures text with fixed metrics: every character (a UTF-8 code
// point) advances half the font size and lines ("\n") are 1.2 font sizes apart. Layout reads its
// preferred size through those metrics.
class TextLabel final : public Graphic
{
public:
    static constexpr float AdvancePerFontSize = 0.5f;
    static constexpr float LineHeightPerFontSize = 1.2f;

    const std::string& GetText() const { return _text; }
    // A new text or font size changes the preferred size: the layout around the label is marked.
    void SetText(std::string text);
    float GetFontSize() const { return _fontSize; }
    // Must be positive.
    void SetFontSize(float size);
    // Whether the label shrinks or grows its font to fit its rectangle when drawn.
    bool GetAutoSize() const { return _autoSize; }
    void SetAutoSize(bool autoSize) { _autoSize = autoSize; }
    ETextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(ETextAnchor alignment) { _alignment = alignment; }

    // The size the text takes at the font size: the longest line's advance by the line count's
    // height; empty text takes none.
    Vector2 GetPreferredSize() const;

private:
    std::string _text;
    float _fontSize = 36.0f;
    bool _autoSize = false;
    ETextAnchor _alignment = ETextAnchor::UpperLeft;
};

}  // namespace Engine::UI
