/*
 * Stores a label's text settings and estimates the text's size from character and line counts,
 * asking for a new layout when the text or font size really changes.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI
{

void TextLabel::SetText(std::string text)
{
    if (text != _text)
    {
        _text = std::move(text);
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
}

void TextLabel::SetFontSize(float size)
{
    // The negated test also rejects NaN.
    if (!(size > 0.0f))
    {
        throw ArgumentOutOfRangeException("The font size must be positive");
    }
    if (size != _fontSize)
    {
        _fontSize = size;
        LayoutRebuilder::MarkLayoutDirty(*this);
    }
}

Vector2 TextLabel::GetPreferredSize() const
{
    if (_text.empty())
    {
        return Vector2::Zero();
    }
    // At font size 36, "ab\ncde" has 2 lines and a longest line of 3, giving 3 * 36 * 0.5 = 54 by
    // 2 * 36 * 1.2 = 86.4. A trailing newline counts as one more line.
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char byte : _text)
    {
        if (byte == '\n')
        {
            ++lines;
            current = 0;
            continue;
        }
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u)
        {
            longest = std::max(longest, ++current);
        }
    }
    return {static_cast<float>(longest) * _fontSize * AdvancePerFontSize,
            static_cast<float>(lines) * _fontSize * LineHeightPerFontSize};
}

}  // namespace Engine::UI
