#pragma once

#include "engine/localization/LocalizedText.h"
#include "engine/scene/Component.h"

namespace Quorvane::UI
{

// One whole number that code writes and a localized text of the same window shows: the text names
// this holder among its arguments and formats its current Value when refreshed.
class ValueHolderInt final : public Engine::Component, public Engine::Localization::IFormatArgumentSource
{
public:
    Engine::FormatArg GetFormatArg() const override { return Value; }

    int Value = 0;
};

}  // namespace Quorvane::UI
