#pragma once

#include <string>
#include <string_view>

namespace Engine::Path
{

// Joins two parts of a file path or an address with exactly the "/" the game expects: one "/" is
// added between them unless the first part already ends with one ("a" + "b" and "a/" + "b" both
// give "a/b"; "a//" + "b" keeps "a//b"). The second part is never treated as a root of its own, so
// "a" + "/b" gives "a//b", still under "a". An empty first part gives the second unchanged.
std::string Combine(std::string_view first, std::string_view second);

}  // namespace Engine::Path
