/*
 * Converts between JSON values and C++ objects described by TypeInfo, keeping the current path so
 * that an error can say where it arose. Members are written and read inside Guard with a PathScope
 * open; a member may call back into WriteObject, ReadObject or ReadNewObject, so nested values go
 * through the same steps. A failure unwinds its scopes before Guard's handler runs, which leaves
 * the path ready for the next member. The path, its marks and the list of objects being written
 * are shared by these calls and must be undone in reverse order.
 */
#include "engine/data/JsonContext.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Engine::Data
{

namespace
{

// A short description of a JSON value for error messages; long texts are cut.
std::string Describe(const Json& value)
{
    constexpr std::size_t MaxText = 40;
    switch (value.type())
    {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
        {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > MaxText)
            {
                // The cut counts bytes, so it can split a multi-byte UTF-8 character. The replace
                // handler turns the broken tail into a replacement character, where the default
                // handler would throw in the middle of building an error message. A text of 41
                // bytes shows its first 40 and "...".
                return "string " +
                       Json(text.substr(0, MaxText)).dump(-1, ' ', false, Json::error_handler_t::replace) +
                       "...";
            }
            return "string " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        default:
            return "number " + value.dump();
    }
}

}  // namespace

// The base is initialised first and copies both texts; moving them into the fields comes after, so
// what() is complete.
JsonMemberError::JsonMemberError(std::string path, std::string reason)
    : std::runtime_error("JSON Error at " + path + ": " + reason)
    , _path(std::move(path))
    , _reason(std::move(reason))
{
}

JsonContext::JsonContext(const TypeRegistry& registry, EJsonForm form) : _registry(registry), _form(form) {}

void JsonContext::Fail(std::string reason) const
{
    throw JsonMemberError(_path, std::move(reason));
}

void JsonContext::FailConversion(const Json& value, std::string_view typeName) const
{
    Fail("Could not convert " + Describe(value) + " to " + std::string(typeName));
}

void JsonContext::LogMemberError(const JsonMemberError& error) const
{
    // Uses the text stored in the error, because the scopes have already closed and _path no
    // longer points at the bad value.
    Log::Error(error.what());
}

JsonContext::PathScope::~PathScope()
{
    // The last mark is the path length before the segment was added: entering "b" under "a" stores
    // 1 and makes "a.b", leaving cuts back to "a". Scopes must therefore close in reverse order.
    _context->_path.resize(_context->_pathMarks.back());
    _context->_pathMarks.pop_back();
}

JsonContext::PathScope JsonContext::Enter(std::string_view segment)
{
    // Checked before anything is pushed, since on failure no PathScope exists to undo it. With 128
    // scopes open the next one fails; a member name and an array index count as one level each.
    if (_pathMarks.size() >= MaxDepth)
    {
        Fail("The JSON is nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    _pathMarks.push_back(_path.size());
    _path += segment;
    return PathScope(*this);
}

JsonContext::PathScope JsonContext::EnterMember(std::string_view name)
{
    std::string segment;
    // The first name gets no dot, and EnterIndex adds none, giving paths such as "items[2].name".
    if (!_path.empty())
    {
        segment += '.';
    }
    segment += name;
    return Enter(segment);
}

JsonContext::PathScope JsonContext::EnterIndex(std::size_t index)
{
    std::string segment = "[";
    segment += std::to_string(index);
    segment += ']';
    return Enter(segment);
}

const TypeInfo& JsonContext::RequireType(std::type_index type) const
{
    const TypeInfo* info = _registry.Find(type);
    if (info == nullptr)
    {
        Fail("Type '" + std::string(type.name()) + "' is not registered");
    }
    return *info;
}

const EnumInfo& JsonContext::RequireEnum(std::type_index type) const
{
    const EnumInfo* info = _registry.FindEnum(type);
    if (info == nullptr)
    {
        Fail("Enumeration '" + std::string(type.name()) + "' is not registered");
    }
    return *info;
}

std::string JsonContext::QualifiedName(std::string_view typeName) const
{
    return std::string(typeName) + ", " + _registry.ModuleName();
}

std::optional<std::string> JsonContext::ReadTypeName(const Json& object) const
{
    auto it = object.find("$type");
    if (it == object.end())
    {
        return std::nullopt;
    }
    if (!it->is_string())
    {
        Fail("\"$type\" must be a text, not " + Describe(*it));
    }
    const auto& text = it->get_ref<const std::string&>();
    std::optional<std::string> name = _registry.ResolveTypeName(text);
    if (!name)
    {
        Fail("Type '" + text + "' is not registered");
    }
    return name;
}

void JsonContext::CheckTypeName(const Json& value, std::string_view typeName) const
{
    // A missing "$type" passes. A present one must match exactly, so a derived type is refused
    // here; ReadNewObject is the place that accepts those.
    const std::optional<std::string> name = ReadTypeName(value);
    if (name && *name != typeName)
    {
        Fail("Type '" + *name + "' is not assignable to '" + std::string(typeName) + "'");
    }
}

Json JsonContext::WrapCollection(Json values, std::string_view typeName) const
{
    if (!WritesTypeNames())
    {
        return values;
    }
    Json wrapper = Json::object();
    wrapper["$type"] = QualifiedName(typeName);
    wrapper["$values"] = std::move(values);
    return wrapper;
}

const Json& JsonContext::CollectionValues(const Json& value, std::string_view typeName) const
{
    if (value.is_array())
    {
        return value;
    }
    if (value.is_object())
    {
        // Runs before the "$values" lookup, so a wrong type name is reported ahead of a missing
        // array. The reference returned below points into `value`, which must outlive it.
        CheckTypeName(value, typeName);
        auto values = value.find("$values");
        if (values != value.end() && values->is_array())
        {
            return *values;
        }
        Fail("A collection object needs a \"$values\" array");
    }
    FailConversion(value, typeName);
}

Json JsonContext::BeginDictionary(std::string_view typeName) const
{
    Json result = Json::object();
    if (WritesTypeNames())
    {
        result["$type"] = QualifiedName(typeName);
    }
    return result;
}

void JsonContext::CheckDictionary(const Json& value, std::string_view typeName) const
{
    if (!value.is_object())
    {
        FailConversion(value, typeName);
    }
    CheckTypeName(value, typeName);
}

Json JsonContext::WriteObject(const TypeInfo& type, const void* object)
{
    // The address alone is not enough: an object and its first member can share one, and would
    // look like a loop. Entries leave the list when their object is done, so the same object may
    // appear twice side by side, but not inside itself.
    const std::pair<const void*, const TypeInfo*> key{object, &type};
    if (std::find(_objectsBeingWritten.begin(), _objectsBeingWritten.end(), key) !=
        _objectsBeingWritten.end())
    {
        Fail("Reference loop detected for type '" + type.FullName() + "'");
    }
    _objectsBeingWritten.push_back(key);
    // Removes the entry on exceptions too, as when Guard lets a member error through in the
    // settings form.
    struct Pop
    {
        std::vector<std::pair<const void*, const TypeInfo*>>& Objects;
        ~Pop() { Objects.pop_back(); }
    } pop{_objectsBeingWritten};

    Json result = Json::object();
    if (WritesTypeNames())
    {
        result["$type"] = type.QualifiedName();
    }
    for (const MemberInfo& member : type.Members())
    {
        Guard(
            [&]
            {
                auto scope = EnterMember(member.Name);
                // The key is created after Write has returned, so a member that failed is absent
                // from the result instead of present as null.
                Json written = member.Write(*this, object);
                result[member.Name] = std::move(written);
            });
    }
    return result;
}

void JsonContext::ReadObject(const TypeInfo& type, const Json& value, void* object)
{
    if (!value.is_object())
    {
        FailConversion(value, type.FullName());
    }
    CheckTypeName(value, type.FullName());
    ReadMembers(type, value, object);
}

std::shared_ptr<void> JsonContext::ReadNewObject(const TypeInfo& declared, const Json& value)
{
    if (!value.is_object())
    {
        FailConversion(value, declared.FullName());
    }
    const TypeInfo* actual = &declared;
    // With a "$type", `declared` itself need not be creatable, which lets an abstract declared
    // type be read through a derived one. Without it, `declared` is what gets created.
    if (const std::optional<std::string> name = ReadTypeName(value))
    {
        actual = _registry.FindByName(*name);
        if (actual == nullptr || !actual->IsAssignableTo(declared))
        {
            Fail("Type '" + *name + "' is not assignable to '" + declared.FullName() + "'");
        }
        if (!actual->CanCreate())
        {
            Fail("Type '" + *name + "' cannot be created");
        }
    }
    else if (!declared.CanCreate())
    {
        Fail("Type '" + declared.FullName() +
             "' cannot be created: \"$type\" must name a type that derives from it");
    }
    std::shared_ptr<void> created = actual->Create();
    // Members are filled through the pointer to the actual type, before the upcast, because the
    // `declared` part may lie at another address. If reading throws, `created` releases the
    // half-filled object.
    ReadMembers(*actual, value, created.get());
    return actual->UpcastTo(declared, created);
}

void JsonContext::ReadMembers(const TypeInfo& type, const Json& value, void* object)
{
    // The keys of the JSON drive the loop, so a member the text does not mention keeps the value
    // it had. Unknown keys are passed over without an error, and so are read-only members.
    for (const auto& [name, memberValue] : value.items())
    {
        const MemberInfo* member = type.FindMember(name);
        if (member == nullptr || member->IsReadOnly())
        {
            continue;
        }
        Guard(
            [&]
            {
                auto scope = EnterMember(name);
                member->Read(*this, memberValue, object, member->ReplaceOnRead);
            });
    }
    // Needs all members read, so it comes after the loop. It stands outside Guard: a failure
    // rejects the whole object and goes to the caller, with the object's own path. Members already
    // stored in `object` are not rolled back.
    if (std::string reason = type.CheckRead(object); !reason.empty())
    {
        Fail(std::move(reason));
    }
}

}  // namespace Engine::Data
