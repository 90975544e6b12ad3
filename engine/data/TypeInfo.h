#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Data
{

// The JSON DOM of the engine: objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

class JsonContext;

// One member of a registered type, in the order the type declared it. The accessors take the
// address of an object of the type that owns the member list.
struct MemberInfo
{
    using Writer = std::function<Json(JsonContext& context, const void* object)>;
    // `replace` asks for the stored value to replace the member's value instead of filling it.
    using Reader = std::function<void(JsonContext& context, const Json& value, void* object, bool replace)>;

    std::string Name;
    Writer Write;
    // Empty for a read-only member: it is written and ignored on read.
    Reader Read;
    // Set by `ReplaceOnRead()`: a collection or dictionary read from text replaces the one that
    // construction made instead of being added to it; an object is read into a fresh one.
    bool ReplaceOnRead = false;

    bool IsReadOnly() const { return !Read; }
};

// A registered class: its names, how to make one and its members. Made by `TypeRegistry::Register`,
// owned by the registry and unchanged once registration is over, so it may be shared freely.
class TypeInfo
{
public:
    // Converts a pointer to an object of this type into a pointer to one of its bases; both are
    // kept type-erased and share ownership of the object.
    using Upcast = std::function<std::shared_ptr<void>(const std::shared_ptr<void>& object)>;

    // `moduleName` is the module of the registry that owns this record, which outlives it.
    TypeInfo(std::string fullName, std::type_index cppType, std::string_view moduleName);

    // The namespace-qualified name, "Common.SaveObject".
    const std::string& FullName() const { return _fullName; }
    // The name with its registry's module, "Common.SaveObject, Quorvane": the form of "$type".
    std::string QualifiedName() const;
    std::type_index CppType() const { return _cppType; }

    // False for abstract types and types without a public no-argument construction.
    bool CanCreate() const { return static_cast<bool>(_factory); }
    // A new object of this type, made by its no-argument construction; null when it cannot be made.
    std::shared_ptr<void> Create() const;

    const std::vector<MemberInfo>& Members() const { return _members; }
    const MemberInfo* FindMember(std::string_view name) const;

    // True for the type itself and every base it registered, directly or through its bases.
    bool IsAssignableTo(const TypeInfo& base) const;
    // `object`, an object of this type, as a pointer to its `base` part; `base` must be assignable.
    std::shared_ptr<void> UpcastTo(const TypeInfo& base, const std::shared_ptr<void>& object) const;

    // Runs the type's check of an object a read has filled (TypeBuilder::CheckOnRead): the reason
    // `object`, of exactly this type, is refused, having left it freshly constructed; empty when
    // it passes or the type has no check.
    std::string CheckRead(void* object) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    struct BaseLink
    {
        const TypeInfo* Base = nullptr;
        Upcast Convert;
    };

    void AddMember(MemberInfo member);
    // Records `base` and, through it, every base of `base`.
    void AddBase(const TypeInfo& base, Upcast toBase);

    std::string _fullName;
    std::type_index _cppType;
    std::string_view _moduleName;
    std::function<std::shared_ptr<void>()> _factory;
    std::function<std::string(void* object)> _readCheck;
    std::vector<MemberInfo> _members;
    std::vector<BaseLink> _bases;
};

// A registered enumeration: its name and its members' names and values, in declaration order.
class EnumInfo
{
public:
    EnumInfo(std::string fullName, std::type_index cppType,
             std::vector<std::pair<std::int64_t, std::string>> entries);

    const std::string& FullName() const { return _fullName; }
    std::type_index CppType() const { return _cppType; }
    const std::vector<std::pair<std::int64_t, std::string>>& Entries() const { return _entries; }

    // The name of `value`; empty when no member has that value.
    std::optional<std::string_view> NameOf(std::int64_t value) const;
    // The value named `name`: an exact match first, else one that differs only in ASCII case.
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

private:
    std::string _fullName;
    std::type_index _cppType;
    std::vector<std::pair<std::int64_t, std::string>> _entries;
};

}  // namespace Engine::Data
