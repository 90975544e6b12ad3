#pragma once

#include <string_view>

namespace Quorvane::RemoteSettings
{

// Names that come from downloaded data end up as file names; these checks keep them inside the
// folder they are meant for.

// Letters, digits, "_", "-" and "." only, not empty, and neither "." nor "..".
bool IsPlainName(std::string_view name);

// Plain names joined by single "/": never absolute, never empty parts, never "." or "..".
bool IsPlainRelativePath(std::string_view path);

}  // namespace Quorvane::RemoteSettings
