#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/TypeModule.h"
#include "game/scopes/GameTypes.h"

namespace Quorvane::Testing
{
namespace
{

// The C++ qualified name of a type, as the compiler spells it.
std::string Demangled(const std::type_index& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? std::string(name.get()) : std::string(type.name());
}

// The content name the rule gives a C++ qualified name.
std::string ContentNameOf(std::string qualified)
{
    constexpr std::string_view Top = "Quorvane::";
    if (qualified.starts_with(Top))
    {
        qualified.erase(0, Top.size());
    }
    std::string name;
    for (std::size_t i = 0; i < qualified.size(); ++i)
    {
        if (qualified.compare(i, 2, "::") == 0)
        {
            name += '.';
            ++i;
            continue;
        }
        name += qualified[i];
    }
    return name;
}

// A file-local record that describes a format under the format's public name (the engine reads
// skins and document elements so) has no qualified name of its own to follow.
bool IsFileLocal(std::string_view qualified)
{
    return qualified.find("(anonymous namespace)") != std::string_view::npos;
}

TEST(TypeNamesTest, EveryRegisteredTypeIsNamedAfterItsQualifiedName)
{
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes types{registry};
    RegisterGameTypes(types);

    std::vector<std::string> misnamed;
    for (const auto& [name, type] : registry.RegisteredTypes())
    {
        const std::string qualified = Demangled(type);
        const std::string expected = ContentNameOf(qualified);
        if (name != expected && !IsFileLocal(qualified))
        {
            misnamed.push_back(std::string(name) + " (expected " + expected + ")");
        }
    }
    std::string report;
    for (const std::string& entry : misnamed)
    {
        report += entry + "\n";
    }
    EXPECT_TRUE(misnamed.empty()) << report;
}

}  // namespace
}  // namespace Quorvane::Testing
