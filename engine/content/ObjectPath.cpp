/*
 * Turns a textual reference into an object and component index, and builds the reverse path
 * between two objects. Resolve cuts off the "#" index, then hands the rest segment by segment to
 * Step, which moves one cursor through the hierarchy; a null cursor means the top level, so it is
 * valid between segments but not at the end. The first failure stops the walk with its reason in
 * the caller's error text. Between compares the two ancestor chains and writes positions instead
 * of names, in the form Step reads back.
 */
#include "engine/content/ObjectPath.h"

#include <algorithm>
#include <charconv>

namespace Engine::Content
{

namespace
{

// Accepts only text that is a whole non-negative int: "1x" stops before the end, "-1" is negative,
// and empty or overflowing digits also give nullopt.
std::optional<int> ParseIndex(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || value < 0)
    {
        return std::nullopt;
    }
    return value;
}

std::string Describe(const SceneObject* current)
{
    if (current == nullptr)
    {
        return "the top level";
    }
    // Appended piece by piece: g++ 12 at -O3 warns falsely about a literal + string here.
    std::string text(1, '\'');
    text += current->GetName();
    text += '\'';
    return text;
}

// Moves `current` one segment on; null stands for the file's top level.
bool Step(std::string_view segment, SceneObject*& current, const std::vector<SceneObject*>& topLevel,
          std::string& error)
{
    if (segment == ".")
    {
        return true;
    }
    if (segment == "..")
    {
        if (current == nullptr)
        {
            error = "The path leads above the top level of the file";
            return false;
        }
        // Roots are recognised by membership in topLevel before the parent is asked for, so ".."
        // from a root stops at the file's top level even when that root has a parent in the scene.
        const bool isRoot = std::find(topLevel.begin(), topLevel.end(), current) != topLevel.end();
        current = isRoot ? nullptr : current->GetParent();
        return true;
    }
    if (segment.empty())
    {
        error = "The path has an empty segment";
        return false;
    }

    std::string_view name = segment;
    // A bare name keeps position 0 and so picks the first child of that name.
    std::optional<int> position = 0;
    const std::size_t open = segment.find('[');
    if (open != std::string_view::npos)
    {
        if (segment.back() != ']')
        {
            error = "The segment '" + std::string(segment) + "' is malformed";
            return false;
        }
        name = segment.substr(0, open);
        // For "Arm[2]" the bracket is at 3 and the size is 6, so one character from offset 4 is
        // parsed: "2". "Arm[]" yields empty digits and is refused.
        position = ParseIndex(segment.substr(open + 1, segment.size() - open - 2));
        if (!position)
        {
            error = "The segment '" + std::string(segment) + "' has a bad position";
            return false;
        }
    }
    // The name was cut at the first "[", so this catches a stray "]", as in "Arm]" or "A]b[0]".
    if (name.find_first_of("[]") != std::string_view::npos)
    {
        error = "The segment '" + std::string(segment) + "' is malformed";
        return false;
    }

    const std::vector<SceneObject*> children = current != nullptr ? current->GetChildren() : topLevel;
    // Empty segments were refused above, so an empty name means the segment began with "[" and the
    // position counts all children.
    if (name.empty())
    {
        if (*position >= static_cast<int>(children.size()))
        {
            error = "No child at position " + std::to_string(*position) + " under " + Describe(current);
            return false;
        }
        current = children[static_cast<std::size_t>(*position)];
        return true;
    }
    int seen = 0;
    for (SceneObject* child : children)
    {
        // The counter advances only on a name match. With children Arm, Leg, Arm, "Arm[1]" passes
        // the first Arm at 0, skips Leg and takes the last at 1.
        if (child->GetName() == name && seen++ == *position)
        {
            current = child;
            return true;
        }
    }
    error = "No child named '" + std::string(name) + "'" +
            (*position > 0 ? " at position " + std::to_string(*position) : std::string()) + " under " +
            Describe(current);
    return false;
}

// `object` and its ancestors up to `root`, root first; empty when `object` is not under `root`.
std::vector<const SceneObject*> ChainFrom(const SceneObject& root, const SceneObject& object)
{
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent())
    {
        chain.push_back(at);
        if (at == &root)
        {
            // Root first, so that Between can compare two chains level by level from index 0.
            std::reverse(chain.begin(), chain.end());
            return chain;
        }
    }
    return {};
}

}  // namespace

std::optional<ObjectPath::Target> ObjectPath::Resolve(std::string_view reference, SceneObject& holder,
                                                      const std::vector<SceneObject*>& topLevel,
                                                      std::string& error)
{
    std::string_view path = reference;
    int index = 0;
    const std::size_t hash = path.rfind('#');
    if (hash != std::string_view::npos)
    {
        const std::optional<int> parsed = ParseIndex(path.substr(hash + 1));
        if (!parsed)
        {
            error = "The reference '" + std::string(reference) + "' has a bad component index";
            return std::nullopt;
        }
        index = *parsed;
        path = path.substr(0, hash);
    }
    // Also reached by "#1", since a component on the holder itself needs the dot: ".#1".
    if (path.empty())
    {
        error = "The reference path is empty (write null for no reference)";
        return std::nullopt;
    }

    SceneObject* current = &holder;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t slash = path.find('/', start);
        if (!Step(
                path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start),
                current, topLevel, error))
        {
            return std::nullopt;
        }
        if (slash == std::string_view::npos)
        {
            break;
        }
        // After a trailing slash this equals the path's size, so the next segment is empty and
        // Step refuses it.
        start = slash + 1;
    }
    if (current == nullptr)
    {
        error = "The path '" + std::string(path) + "' ends at the top level, not at an object";
        return std::nullopt;
    }
    return Target{current, index};
}

std::string ObjectPath::MissingComponent(const SceneObject& object, std::string_view typeName,
                                         int componentIndex)
{
    // Appended piece by piece: g++ 12 at -O3 warns falsely about a literal + string.
    std::string reason(1, '\'');
    reason += object.GetName();
    reason += "' has no component ";
    reason += typeName;
    if (componentIndex > 0)
    {
        reason += " at index " + std::to_string(componentIndex);
    }
    return reason;
}

std::optional<std::string> ObjectPath::Between(const SceneObject& holder, const SceneObject& target,
                                               const SceneObject& root)
{
    const std::vector<const SceneObject*> from = ChainFrom(root, holder);
    const std::vector<const SceneObject*> to = ChainFrom(root, target);
    if (from.empty() || to.empty())
    {
        return std::nullopt;
    }
    // Both chains begin with root, so at least one level matches. For a holder at root/A/B and a
    // target at root/C, sibling position 2, one level is shared, two remain to climb and one to
    // descend: "../../[2]".
    std::size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common])
    {
        ++common;
    }
    std::string path;
    for (std::size_t up = common; up < from.size(); ++up)
    {
        path += path.empty() ? ".." : "/..";
    }
    for (std::size_t down = common; down < to.size(); ++down)
    {
        if (!path.empty())
        {
            path += '/';
        }
        path += '[';
        path += std::to_string(to[down]->GetSiblingIndex());
        path += ']';
    }
    // Nothing to climb or descend means holder and target are the same object.
    return path.empty() ? std::string(".") : path;
}

}  // namespace Engine::Content
