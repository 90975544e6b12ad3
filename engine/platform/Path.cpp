#include "engine/platform/Path.h"

namespace Engine::Path
{

std::string Combine(std::string_view first, std::string_view second)
{
    std::string result(first);
    if (!result.empty() && result.back() != '/')
    {
        result.push_back('/');
    }
    result += second;
    return result;
}

}  // namespace Engine::Path
