/*
 * Puts the tag in front of each message before it reaches the engine log, and turns exceptions
 * into text. The description of the exception in flight rethrows it to learn its type, then shares
 * the formatting used for a known std::exception.
 */
#include "remote-settings/SettingsLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"

namespace Quorvane::RemoteSettings::SettingsLog
{
namespace
{

std::string Tagged(std::string_view message)
{
    std::string line;
    // The 3 covers "[", "]" and the space.
    line.reserve(Tag.size() + message.size() + 3);
    line.append("[").append(Tag).append("] ").append(message);
    return line;
}

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer has to go back through free, not delete.
    // When demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void Trace(std::string_view message)
{
    Engine::Log::Trace(Tagged(message));
}

void Error(std::string_view message)
{
    Engine::Log::Error(Tagged(message));
}

std::string Describe(const std::exception& error)
{
    // typeid on a reference to a polymorphic class gives the dynamic type, so the derived
    // exception is named, not std::exception.
    return TypeName(typeid(error)) + ": " + error.what();
}

std::string DescribeCurrent()
{
    try
    {
        // With no exception in flight, a bare throw ends the program through std::terminate.
        throw;
    }
    catch (const std::exception& error)
    {
        return Describe(error);
    }
    catch (...)
    {
        return "unknown error";
    }
}

}  // namespace Quorvane::RemoteSettings::SettingsLog
