#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace Engine::Data
{

class TypeRegistry;

// The three JSON forms of the one binding.
enum class EJsonForm
{
    // The save document: "$type" first on every object, collection and dictionary; a bad member is
    // logged with its path and skipped.
    Typed,
    // Remote settings records: "$type" optional (required where the member's type is abstract);
    // the first error makes the whole text unreadable.
    Settings,
    // No type names; member errors as in Typed.
    Plain,
};

// A value of the text that cannot be bound to its member. Its message is the log line of the
// member error: "JSON Error at " + path + ": " + reason.
class JsonMemberError : public std::runtime_error
{
public:
    JsonMemberError(std::string path, std::string reason);

    const std::string& Path() const { return _path; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _path;
    std::string _reason;
};

// The state of one read or write of a document: the form, the path of the value at hand (member
// names joined by ".", array positions as "[i]"), the nesting depth and the objects being
// written. Made by JsonSerializer for each call; codecs receive it and use its building blocks.
// Not shared between threads.
class JsonContext
{
public:
    // Deeper values are a member error, so a hostile text or a very deep object graph cannot
    // exhaust the stack.
    static constexpr std::size_t MaxDepth = 128;

    JsonContext(const TypeRegistry& registry, EJsonForm form);

    const TypeRegistry& Registry() const { return _registry; }
    EJsonForm Form() const { return _form; }
    bool WritesTypeNames() const { return _form == EJsonForm::Typed; }
    const std::string& Path() const { return _path; }

    // Raises the member error `reason` at the current path.
    [[noreturn]] void Fail(std::string reason) const;
    // Raises "Could not convert <value> to <typeName>".
    [[noreturn]] void FailConversion(const Json& value, std::string_view typeName) const;

    // Runs `step`, one member, element or entry. In the forms that skip bad members, a member
    // error raised inside it is logged at Error and the step counts as skipped (false); in the
    // settings form it passes on to the caller.
    template <class Step>
    bool Guard(Step&& step)
    {
        if (_form == EJsonForm::Settings)
        {
            step();
            return true;
        }
        try
        {
            step();
            return true;
        }
        catch (const JsonMemberError& error)
        {
            LogMemberError(error);
            return false;
        }
    }

    // Extends the path by one member name or array position for the scope's lifetime; raises a
    // member error past MaxDepth.
    class PathScope
    {
    public:
        explicit PathScope(JsonContext& context) : _context(&context) {}
        ~PathScope();
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        JsonContext* _context;
    };
    [[nodiscard]] PathScope EnterMember(std::string_view name);
    [[nodiscard]] PathScope EnterIndex(std::size_t index);

    // The registered type of a C++ type; a member error when it was never registered.
    const TypeInfo& RequireType(std::type_index type) const;
    const EnumInfo& RequireEnum(std::type_index type) const;

    // The "$type" value of a type name in this program's module.
    std::string QualifiedName(std::string_view typeName) const;
    // The canonical type name in the "$type" member of `object`; empty when there is none. A member
    // error when it is not a text or names no type of the registry.
    std::optional<std::string> ReadTypeName(const Json& object) const;

    // Collections: written as {"$type", "$values"} in the typed form and as a plain array otherwise;
    // read from either. A "$type" must name the collection's own type.
    Json WrapCollection(Json values, std::string_view typeName) const;
    const Json& CollectionValues(const Json& value, std::string_view typeName) const;
    // Dictionaries: an object, with "$type" first in the typed form.
    Json BeginDictionary(std::string_view typeName) const;
    void CheckDictionary(const Json& value, std::string_view typeName) const;

    // Objects. `object` points at an object of exactly `type`.
    Json WriteObject(const TypeInfo& type, const void* object);
    void ReadObject(const TypeInfo& type, const Json& value, void* object);
    // A new object of the type that "$type" names (of `declared` when there is none), filled from
    // `value`, returned as a pointer to its `declared` part.
    std::shared_ptr<void> ReadNewObject(const TypeInfo& declared, const Json& value);

private:
    void LogMemberError(const JsonMemberError& error) const;
    void ReadMembers(const TypeInfo& type, const Json& value, void* object);
    void CheckTypeName(const Json& value, std::string_view typeName) const;
    PathScope Enter(std::string_view segment);

    const TypeRegistry& _registry;
    EJsonForm _form;
    std::string _path;
    std::vector<std::size_t> _pathMarks;
    std::vector<std::pair<const void*, const TypeInfo*>> _objectsBeingWritten;
};

}  // namespace Engine::Data
