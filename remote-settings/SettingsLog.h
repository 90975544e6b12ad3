#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Quorvane::RemoteSettings
{

// The log lines of the settings store, its layers, providers and cache: every line carries the
// tag "RemoteSettings" ("[RemoteSettings] message").
namespace SettingsLog
{

inline constexpr std::string_view Tag = "RemoteSettings";

void Trace(std::string_view message);
void Error(std::string_view message);

// The full text of an error for a log line: its type and its message.
std::string Describe(const std::exception& error);
// The same for the exception in flight; only inside a catch handler.
std::string DescribeCurrent();

}  // namespace SettingsLog

}  // namespace Quorvane::RemoteSettings
