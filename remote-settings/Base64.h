#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"

namespace Quorvane::RemoteSettings::Base64
{

// Standard Base64 with "=" padding.
std::string Encode(std::span<const std::uint8_t> bytes);
// None for a text that is not padded standard Base64.
std::optional<Engine::Bytes> Decode(std::string_view text);

}  // namespace Quorvane::RemoteSettings::Base64
