#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Engine::DI
{

namespace
{

std::string Demangle(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    if (status != 0 || demangled == nullptr)
    {
        return mangled;
    }
    return demangled.get();
}

// Drops everything up to the last "::" outside template arguments and parentheses, so
// "(anonymous namespace)::X" and "A::B<C::D>" both lose only their outer qualification.
std::string WithoutQualification(std::string_view name)
{
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
    {
        const char c = name[i];
        if (c == '<' || c == '(')
        {
            ++depth;
        }
        else if (c == '>' || c == ')')
        {
            --depth;
        }
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
        {
            start = i + 2;
            ++i;
        }
    }
    return std::string(name.substr(start));
}

}  // namespace

std::string TypeName(const std::type_info& type)
{
    return WithoutQualification(Demangle(type.name()));
}

}  // namespace Engine::DI
