#pragma once

#include <utility>

#include "framework/windows/UIWindowBase.h"

namespace Quorvane::Core::UI
{

// The base of every window of the game, typed by the arguments it is opened with. TArgs is either a
// record shared with the opener (a std::shared_ptr, so the window reads the very object the opener
// built, callbacks included) or a value copied into the window (Engine::Unit for windows without
// arguments, an enumeration, a small value record).
//
// The window manager sets Args before any injection, so the window's injection methods, its
// Initialize and its marked children may read them; nothing changes them afterwards.
template <typename TArgs>
class UIBaseWindow : public UIWindowBase
{
public:
    using Arguments = TArgs;

    void SetArguments(TArgs arguments) { Args = std::move(arguments); }

    TArgs Args{};
};

}  // namespace Quorvane::Core::UI
