/*
 * Rebuilds a document's element tree from JSON text. LoadFromJson empties the kept root, parses
 * the text and hands the root to a TreeBuilder, whose Fill sends members to the Read methods by
 * key. ReadChildren creates a child, fills it and attaches it, so Fill and ReadChildren recurse
 * together down the description. Bad input is logged with its path and passed over, while its
 * valid siblings are still read.
 */
#include "engine/ui/document/UIDocument.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/document/TextElements.h"

namespace Engine::UI::Document
{

namespace
{

using Json = nlohmann::ordered_json;

// Builds elements from a description, logging what it skips against the document.
class TreeBuilder
{
public:
    explicit TreeBuilder(const Object& context) : _context(context) {}

    // `depth` is the element's distance from the root, which has 0. `path` grows with the
    // recursion and serves the warnings: a bad name on the first child is reported at
    // "root.children[0].name".
    void Fill(VisualElement& element, const Json& description, const std::string& path, int depth)
    {
        for (const auto& [key, value] : description.items())
        {
            const std::string memberPath = path + "." + key;
            if (key == "type")
            {
                // Already dealt with before Fill runs: by Create for a child, by LoadFromJson for
                // the root.
                continue;
            }
            if (key == "name")
            {
                ReadName(element, value, memberPath);
            }
            else if (key == "classes")
            {
                ReadClasses(element, value, memberPath);
            }
            else if (key == "text")
            {
                ReadText(element, value, memberPath);
            }
            else if (key == "style")
            {
                ReadStyle(element.GetStyle(), value, memberPath);
            }
            else if (key == "children")
            {
                ReadChildren(element, value, memberPath, depth);
            }
            else
            {
                Skip("an unknown member", memberPath);
            }
        }
    }

private:
    void Skip(const std::string& what, const std::string& path) const
    {
        Log::Warning("UI document: skipped " + what + " at " + path, &_context);
    }

    void ReadName(VisualElement& element, const Json& value, const std::string& path) const
    {
        if (!value.is_string())
        {
            return Skip("a name that is not a string", path);
        }
        element.SetName(value.get<std::string>());
    }

    void ReadClasses(VisualElement& element, const Json& value, const std::string& path) const
    {
        if (!value.is_array())
        {
            return Skip("classes that are not an array", path);
        }
        // Bad entries are dropped one by one: ["a", 5, "b"] gives classes a and b and one warning
        // at "[1]".
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (!value[i].is_string())
            {
                Skip("a class that is not a string", path + "[" + std::to_string(i) + "]");
                continue;
            }
            element.AddToClassList(value[i].get<std::string>());
        }
    }

    void ReadText(VisualElement& element, const Json& value, const std::string& path) const
    {
        // The cast succeeds for Label and Button, which derive from TextElement. A plain
        // VisualElement gives null, so its text is skipped whatever the value's kind.
        auto* text = dynamic_cast<TextElement*>(&element);
        if (text == nullptr)
        {
            return Skip("text on an element that shows none", path);
        }
        if (!value.is_string())
        {
            return Skip("text that is not a string", path);
        }
        text->SetText(value.get<std::string>());
    }

    void ReadStyle(Style& style, const Json& value, const std::string& path) const
    {
        if (!value.is_object())
        {
            return Skip("a style that is not an object", path);
        }
        for (const auto& [key, member] : value.items())
        {
            const std::string memberPath = path + "." + key;
            // Key, kind and value are tested together, so a known key with a bad value, such as
            // "display": "block", falls through to the warning at the end and the field keeps what
            // it had.
            if (key == "display" && member.is_string() && (member == "flex" || member == "none"))
            {
                style.Display = member == "none" ? EDisplayStyle::None : EDisplayStyle::Flex;
            }
            else if (key == "opacity" && member.is_number())
            {
                style.Opacity = member.get<float>();
            }
            else if (key == "scale" && member.is_array() && member.size() == 2 && member[0].is_number() &&
                     member[1].is_number())
            {
                style.Scale = {member[0].get<float>(), member[1].get<float>()};
            }
            else
            {
                Skip("an unknown or malformed style member", memberPath);
            }
        }
    }

    void ReadChildren(VisualElement& element, const Json& value, const std::string& path, int depth) const
    {
        if (!value.is_array())
        {
            return Skip("children that are not an array", path);
        }
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            const std::string childPath = path + "[" + std::to_string(i) + "]";
            if (!value[i].is_object())
            {
                Skip("a child that is not an object", childPath);
                continue;
            }
            // Bounds the recursion. An element at depth 63 can still have children, at depth 64;
            // those of an element at 64 are skipped together with their subtrees, one warning for
            // each direct child.
            if (depth + 1 > UIDocument::MaxDepth)
            {
                Skip("an element nested too deep", childPath);
                continue;
            }
            auto child = Create(value[i], childPath);
            // Fill is not const and this method is, hence a second builder; the context is its
            // whole state, so it behaves the same. The child is filled while still detached and
            // joins the tree complete.
            TreeBuilder(_context).Fill(*child, value[i], childPath, depth + 1);
            element.Add(std::move(child));
        }
    }

    std::shared_ptr<VisualElement> Create(const Json& description, const std::string& path) const
    {
        const auto type = description.find("type");
        if (type == description.end())
        {
            return std::make_shared<VisualElement>();
        }
        if (type->is_string())
        {
            if (*type == "VisualElement")
            {
                return std::make_shared<VisualElement>();
            }
            if (*type == "Label")
            {
                return std::make_shared<Label>();
            }
            if (*type == "Button")
            {
                return std::make_shared<Button>();
            }
        }
        // The element is kept so that its name, classes, style and children still load. A "text"
        // member on it brings a second warning, since the substitute shows none.
        Skip("an unknown element type (built as a VisualElement)", path + ".type");
        return std::make_shared<VisualElement>();
    }

    const Object& _context;
};

}  // namespace

UIDocument::UIDocument() : _root(std::make_shared<VisualElement>()) {}

void UIDocument::LoadFromJson(std::string_view text)
{
    // The reset comes before parsing, so a description that fails to parse leaves an empty root,
    // not the previous tree.
    _root->Clear();
    _root->SetName({});
    // Iterates over a copy, because RemoveFromClassList erases from the very vector that
    // GetClasses refers to.
    for (const std::string& className : std::vector<std::string>(_root->GetClasses()))
    {
        _root->RemoveFromClassList(className);
    }
    _root->GetStyle() = Style();

    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so the check below covers both failures.
    const Json description = Json::parse(text, nullptr, false);
    if (!description.is_object())
    {
        Log::Error("UI document: the description is not a JSON object; the document stays empty", this);
        return;
    }
    const auto type = description.find("type");
    // A type that is not a string also compares unequal and is warned about. Loading goes on, as
    // the root element already exists and is never replaced.
    if (type != description.end() && *type != "VisualElement")
    {
        Log::Warning("UI document: skipped a root type other than VisualElement at root.type", this);
    }
    TreeBuilder(*this).Fill(*_root, description, "root", 0);
}

}  // namespace Engine::UI::Document
