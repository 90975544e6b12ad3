/*
 * Turns the JSON text of a scene or template into a tree of descriptions, with a list of the
 * templates and assets it depends on. ParseScene and ParseTemplate hand objects to ParseObject,
 * which recurses through ParseMember for children and passes components and overrides on to
 * ParseComponent. Most faults are added to the error list while parsing goes on, so one pass can
 * report many, and a returned document may be partial: check the list before building from it.
 * Dependencies gather in _dependencies during the walk and are moved into the result at the end.
 */
#include "engine/content/ContentParser.h"

#include <algorithm>
#include <limits>

#include "engine/text/Trim.h"

namespace Engine::Content
{

namespace
{

// Deeper object trees are refused, so that a runaway file cannot exhaust the stack.
constexpr int MaxObjectDepth = 64;
// Bounds the two recursive walks over field values below. A value at depth 128 is still visited;
// anything deeper is left as it is, without an error.
constexpr int MaxJsonDepth = 128;

// Appends a member name to a path: "objects[0]" and "name" give "objects[0].name". At the top of
// the file the path is empty and no dot is written.
std::string Member(const std::string& path, std::string_view name)
{
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Element(const std::string& path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

// The file name up to its first dot, by the same rule as SceneContent::Name:
// "props/chest.template.json" gives "chest".
std::string FileStem(const std::string& address)
{
    const std::size_t slash = address.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = address.find('.', start);
    return address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

// Adds the module name to each "$type" that has no comma yet, changing `value` in place. With
// module "Game", "Door" becomes "Door, Game"; a second run finds the comma and leaves it alone.
void QualifyTypeNamesAt(Data::Json& value, std::string_view moduleName, int depth)
{
    if (depth > MaxJsonDepth)
    {
        return;
    }
    if (value.is_object())
    {
        auto type = value.find("$type");
        if (type != value.end() && type->is_string() &&
            type->get_ref<const std::string&>().find(',') == std::string::npos)
        {
            *type = type->get_ref<const std::string&>() + ", " + std::string(moduleName);
        }
    }
    if (value.is_structured())
    {
        for (auto& element : value)
        {
            QualifyTypeNamesAt(element, moduleName, depth + 1);
        }
    }
}

// Adds an entry for each "$asset" text found, with the path of the object that holds it, not of
// the "$asset" member itself.
void CollectAssetReferencesAt(const Data::Json& value, const std::string& path,
                              std::vector<ContentDependency>& found, int depth)
{
    if (depth > MaxJsonDepth)
    {
        return;
    }
    if (value.is_object())
    {
        const auto asset = value.find("$asset");
        if (asset != value.end())
        {
            if (asset->is_string())
            {
                found.push_back({asset->get<std::string>(), path, false});
            }
            // An object with "$asset" is a leaf: its other members are not searched, and an
            // address that is not a text adds nothing here.
            return;
        }
        for (const auto& [key, member] : value.items())
        {
            CollectAssetReferencesAt(member, Member(path, key), found, depth + 1);
        }
    }
    else if (value.is_array())
    {
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            CollectAssetReferencesAt(value[i], Element(path, i), found, depth + 1);
        }
    }
}

}  // namespace

ContentParser::ContentParser(const ComponentTypes& types, std::string address,
                             std::vector<ContentError>& errors)
    : _types(types)
    , _address(std::move(address))
    , _errors(errors)
{
}

void ContentParser::Error(const std::string& path, std::string message)
{
    _errors.push_back({_address, path, std::move(message)});
}

// Returns no value and sets `error` when the text is not valid JSON; on success `error` is left
// untouched.
std::optional<Data::Json> ContentParser::ParseJson(std::string_view text, std::string& error)
{
    try
    {
        return Data::Json::parse(text.begin(), text.end());
    }
    catch (const Data::Json::parse_error& failure)
    {
        // The parser's own words ("parse error at line 3, column 7: ...") without its prefix.
        std::string_view message = failure.what();
        // The library's message starts with a bracketed exception name. Cutting after the first "]
        // " removes it, and a message without that mark is kept whole.
        const std::size_t prefixEnd = message.find("] ");
        if (prefixEnd != std::string_view::npos)
        {
            message.remove_prefix(prefixEnd + 2);
        }
        // The view points into the exception's own text, so it is copied before the handler ends.
        error = std::string(message);
        return std::nullopt;
    }
}

void ContentParser::QualifyTypeNames(Data::Json& value, std::string_view moduleName)
{
    QualifyTypeNamesAt(value, moduleName, 0);
}

void ContentParser::CollectAssetReferences(const Data::Json& value, const std::string& path,
                                           std::vector<ContentDependency>& found)
{
    CollectAssetReferencesAt(value, path, found, 0);
}

std::optional<Data::Json> ContentParser::ParseFile(std::string_view text)
{
    std::string error;
    std::optional<Data::Json> json = ParseJson(text, error);
    if (!json)
    {
        // The empty path marks the file as a whole. `json` holds no value here, so the return
        // below reports the failure to the caller.
        Error("", error);
    }
    else if (!json->is_object())
    {
        Error("", "The file must hold a JSON object");
        return std::nullopt;
    }
    return json;
}

ParsedContent ContentParser::ParseScene(std::string_view text)
{
    ParsedContent result;
    result.Document.Address = _address;
    result.Document.Registry = &_types.Registry();
    const std::optional<Data::Json> json = ParseFile(text);
    if (!json)
    {
        return result;
    }
    for (const auto& [key, value] : json->items())
    {
        // An unknown member is reported but does not stop the parse, so faults inside "objects"
        // are found in the same pass.
        if (key != "objects")
        {
            Error(key, "Unknown member '" + key + "' of a scene");
        }
    }
    const auto objects = json->find("objects");
    if (objects == json->end() || !objects->is_array())
    {
        Error("objects", "A scene holds an \"objects\" array");
        return result;
    }
    for (std::size_t i = 0; i < objects->size(); ++i)
    {
        // A root that fails to parse is still added, which keeps positions in Roots equal to those
        // in the file.
        result.Document.Roots.push_back(ParseObject((*objects)[i], Element("objects", i), 0));
    }
    result.Dependencies = std::move(_dependencies);
    return result;
}

ParsedContent ContentParser::ParseTemplate(std::string_view text)
{
    ParsedContent result;
    result.Document.Address = _address;
    result.Document.Registry = &_types.Registry();
    const std::optional<Data::Json> json = ParseFile(text);
    if (!json)
    {
        return result;
    }
    // The file's top object is itself the root, so it gets an empty path and its members read as
    // "name" or "components[0]" in errors.
    ObjectDescription root = ParseObject(*json, "", 0);
    // A plain root without a name is called after its file. An instance root stays unnamed,
    // because a name set here would override the one from its template.
    if (!root.Name && root.Template.empty())
    {
        root.Name = FileStem(_address);
    }
    // Added even when its members had errors, so a file that holds a JSON object yields exactly
    // one root, as the Template constructor asserts.
    result.Document.Roots.push_back(std::move(root));
    result.Dependencies = std::move(_dependencies);
    return result;
}

ObjectDescription ContentParser::ParseObject(const Data::Json& json, const std::string& path, int depth)
{
    ObjectDescription object;
    object.Path = path;
    if (!json.is_object())
    {
        Error(path, "An object is a JSON object");
        return object;
    }
    // Roots have depth 0, so an object at depth 64 is still read, while one at 65 is refused
    // together with its subtree. The check comes before the members are read, which is what ends
    // the recursion.
    if (depth > MaxObjectDepth)
    {
        Error(path, "Objects are nested deeper than " + std::to_string(MaxObjectDepth) + " levels");
        return object;
    }
    for (const auto& [key, value] : json.items())
    {
        ParseMember(object, key, value, Member(path, key), depth);
    }
    // These checks wait until the loop is done because members may come in any order: "components"
    // can stand before "template" in the file.
    if (!object.Template.empty())
    {
        if (!object.Components.empty() || !object.Children.empty())
        {
            Error(path, "A template instance has no components or children of its own");
        }
        // The true marks a template; asset references are recorded with false.
        _dependencies.push_back({object.Template, Member(path, "template"), true});
    }
    else if (!object.Overrides.empty())
    {
        Error(Member(path, "overrides"), "Only a template instance takes overrides");
    }
    return object;
}

// Reads one member into `object`. A value of the wrong kind is reported at `path`, and optional
// values then mostly stay unset, so they take their default. `depth` is that of `object` itself.
void ContentParser::ParseMember(ObjectDescription& object, const std::string& key, const Data::Json& value,
                                const std::string& path, int depth)
{
    if (key == "name" || key == "tag" || key == "template")
    {
        if (!value.is_string())
        {
            Error(path, "Expected a text");
            return;
        }
        std::string text = value.get<std::string>();
        if (key == "name")
        {
            object.Name = std::move(text);
        }
        else if (key == "tag")
        {
            object.Tag = std::move(text);
        }
        else if (text.empty())
        {
            // An empty address is what marks a plain object in the description, so it cannot also
            // name a template.
            Error(path, "A template address cannot be empty");
        }
        else
        {
            object.Template = std::move(text);
        }
    }
    else if (key == "layer")
    {
        // The range test comes before the narrowing read: 2147483648 is a whole number but does
        // not fit an int. A number written as 1.0 is refused too, since it is parsed as floating
        // point.
        if (!value.is_number_integer() || !std::in_range<int>(value.get<std::int64_t>()))
        {
            Error(path, "Expected a whole number");
            return;
        }
        object.Layer = value.get<int>();
    }
    else if (key == "active")
    {
        if (!value.is_boolean())
        {
            Error(path, "Expected true or false");
            return;
        }
        object.Active = value.get<bool>();
    }
    else if (key == "position")
    {
        object.Position = ParseVector(value, path, 0.0f);
    }
    else if (key == "scale")
    {
        // A missing z becomes 1 here but 0 for a position, so [2, 3] scales by (2, 3, 1) and does
        // not flatten the object.
        object.Scale = ParseVector(value, path, 1.0f);
    }
    else if (key == "rotation")
    {
        if (value.is_number())
        {
            object.Rotation = Quaternion::RotationZ(value.get<float>());
        }
        else if (value.is_array() && value.size() == 3)
        {
            if (const std::optional<Vector3> euler = ParseVector(value, path, 0.0f))
            {
                object.Rotation = Quaternion::Euler(*euler);
            }
        }
        else
        {
            Error(path, "Expected degrees about z or Euler degrees [x, y, z]");
        }
    }
    else if (key == "rect")
    {
        object.Rect = ParseRect(value, path);
    }
    else if (key == "components")
    {
        if (!value.is_array())
        {
            Error(path, "Expected an array of components");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            // Failed components are added as well, so that the index in the description matches
            // the one in the file.
            object.Components.push_back(ParseComponent(value[i], Element(path, i), false));
        }
    }
    else if (key == "overrides")
    {
        if (!value.is_array())
        {
            Error(path, "Expected an array of overrides");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            object.Overrides.push_back(ParseOverride(value[i], Element(path, i)));
        }
    }
    else if (key == "children")
    {
        if (!value.is_array())
        {
            Error(path, "Expected an array of objects");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            // Children are the one place where depth grows, which is what the limit in ParseObject
            // counts.
            object.Children.push_back(ParseObject(value[i], Element(path, i), depth + 1));
        }
    }
    else
    {
        Error(path, "Unknown member '" + key + "' of an object");
    }
}

ComponentOverride ContentParser::ParseOverride(const Data::Json& json, const std::string& path)
{
    ComponentOverride entry;
    if (!json.is_object())
    {
        // ParseComponent normally sets this path; this return comes before that call.
        entry.Component.Path = path;
        Error(path, "An override is a JSON object");
        return entry;
    }
    // Without "$object" the entry keeps its default ".", the instance root. A wrong value is
    // reported, and the component part is still parsed so that its faults show up too.
    if (const auto object = json.find("$object"); object != json.end())
    {
        if (object->is_string())
        {
            entry.Object = object->get<std::string>();
        }
        else
        {
            Error(Member(path, "$object"), "Expected an object path");
        }
    }
    // The same JSON object holds both the target and the fields, so ParseComponent is told to pass
    // over "$object".
    entry.Component = ParseComponent(json, path, true);
    return entry;
}

// Reads a component, or the component part of an override. The type is settled first because the
// fields are checked against it; if that fails, Type stays null and no field is read.
ComponentDescription ContentParser::ParseComponent(const Data::Json& json, const std::string& path,
                                                   bool isOverride)
{
    ComponentDescription component;
    component.Path = path;
    if (!json.is_object())
    {
        Error(path, "A component is a JSON object");
        return component;
    }
    const auto type = json.find("$type");
    if (type == json.end() || !type->is_string())
    {
        Error(Member(path, "$type"), "A component names its type in \"$type\"");
        return component;
    }
    std::string_view name = type->get_ref<const std::string&>();
    // Splits off an optional module name. With module "Game", "Door, Game" has its comma at 4; the
    // rest is trimmed to "Game" and matches, and the name becomes "Door".
    const std::size_t comma = name.find(',');
    if (comma != std::string_view::npos)
    {
        if (Trim(name.substr(comma + 1)) != _types.Registry().ModuleName())
        {
            Error(Member(path, "$type"), "Type '" + std::string(name) + "' is not of this program");
            return component;
        }
        name = name.substr(0, comma);
    }
    component.Type = _types.FindByName(Trim(name));
    if (component.Type == nullptr)
    {
        Error(Member(path, "$type"), "Type '" + std::string(name) + "' is not a registered component type");
        return component;
    }
    const Data::TypeInfo& data = *component.Type->Data;
    for (const auto& [key, value] : json.items())
    {
        const std::string memberPath = Member(path, key);
        // On a plain component "$object" is not skipped and goes on to the member lookup.
        if (key == "$type" || (isOverride && key == "$object"))
        {
            continue;
        }
        // Must come before the next branch, which would otherwise accept the flag on an override.
        if (key == "$enabled" && isOverride)
        {
            Error(memberPath, "An override sets fields only; the enabled flag stays the template's");
            continue;
        }
        if (key == "$enabled")
        {
            if (value.is_boolean())
            {
                component.Enabled = value.get<bool>();
            }
            else
            {
                Error(memberPath, "Expected true or false");
            }
            continue;
        }
        // ReadFields makes the same two checks when the component is built; making them here
        // reports the fault while the file is parsed.
        const Data::MemberInfo* member = data.FindMember(key);
        if (member == nullptr)
        {
            Error(memberPath, "Unknown member '" + key + "' of " + data.FullName());
            continue;
        }
        if (member->IsReadOnly())
        {
            Error(memberPath, "The member '" + key + "' of " + data.FullName() + " is read-only");
            continue;
        }
        // The parsed file is const, so type names are completed in a copy, and that copy is what
        // the description keeps.
        Data::Json field = value;
        QualifyTypeNames(field, _types.Registry().ModuleName());
        // Uses the path within the whole file, such as "objects[0].components[1].Icon", so a
        // dependency can be traced to the place that asked for it.
        CollectAssetReferences(field, memberPath, _dependencies);
        component.Fields[key] = std::move(field);
    }
    return component;
}

// Reads two or three numbers; `defaultZ` fills the third when it is left out. Any other shape is
// reported and gives no value.
std::optional<Vector3> ContentParser::ParseVector(const Data::Json& value, const std::string& path,
                                                  float defaultZ)
{
    const bool shaped =
        value.is_array() && (value.size() == 2 || value.size() == 3) &&
        std::all_of(value.begin(), value.end(), [](const Data::Json& e) { return e.is_number(); });
    if (!shaped)
    {
        Error(path, "Expected [x, y] or [x, y, z]");
        return std::nullopt;
    }
    return Vector3(value[0].get<float>(), value[1].get<float>(),
                   value.size() == 3 ? value[2].get<float>() : defaultZ);
}

std::optional<Vector2> ContentParser::ParseVector2(const Data::Json& value, const std::string& path)
{
    // The size test comes first, so the element reads after it stay within the array.
    const bool shaped = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (!shaped)
    {
        Error(path, "Expected [x, y]");
        return std::nullopt;
    }
    return Vector2(value[0].get<float>(), value[1].get<float>());
}

// Starts from the defaults of RectDescription and overwrites the members that parse. A missing or
// malformed member keeps its default, for example (0.5, 0.5) for the pivot.
RectDescription ContentParser::ParseRect(const Data::Json& value, const std::string& path)
{
    RectDescription rect;
    if (!value.is_object())
    {
        Error(path, "A rect is a JSON object");
        return rect;
    }
    // Maps each JSON name to the field of the local `rect` it writes through. A field added to
    // RectDescription needs an entry here, or its name is reported as unknown.
    const std::pair<const char*, Vector2*> members[] = {
        {"anchorMin", &rect.AnchorMin}, {"anchorMax", &rect.AnchorMax},
        {"pivot", &rect.Pivot},         {"anchoredPosition", &rect.AnchoredPosition},
        {"sizeDelta", &rect.SizeDelta},
    };
    for (const auto& [key, member] : value.items())
    {
        const auto it = std::find_if(std::begin(members), std::end(members),
                                     [&key](const auto& entry) { return key == entry.first; });
        if (it == std::end(members))
        {
            Error(Member(path, key), "Unknown member '" + key + "' of a rect");
        }
        else if (const std::optional<Vector2> parsed = ParseVector2(member, Member(path, key)))
        {
            *it->second = *parsed;
        }
    }
    return rect;
}

}  // namespace Engine::Content
