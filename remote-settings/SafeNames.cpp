/*
 * Both checks work as an allow-list: the path check cuts its text at each "/" and hands every part
 * to the name check, so the two share one rule for what a part may hold.
 */
#include "remote-settings/SafeNames.h"

namespace Quorvane::RemoteSettings
{

bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
    {
        return false;
    }
    for (const char c : name)
    {
        // Explicit ranges do not depend on the locale, and bytes outside ASCII fail.
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != '-' && c != '.')
        {
            return false;
        }
    }
    return true;
}

bool IsPlainRelativePath(std::string_view path)
{
    while (true)
    {
        const std::size_t slash = path.find('/');
        // "a/b.json" is checked as "a", then "b.json"; "/a", "a//b" and "a/" each yield an empty
        // part and fail. Without a further slash, substr up to npos takes the rest.
        if (!IsPlainName(path.substr(0, slash)))
        {
            return false;
        }
        if (slash == std::string_view::npos)
        {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

}  // namespace Quorvane::RemoteSettings
