/*
 * Holds what registration recorded about a class or an enumeration and answers lookups on it.
 * AddMember and AddBase fill a class record and refuse duplicates; the other methods only read it.
 * Bases are compared by record address, and each one is stored with a conversion from this type,
 * so a single link reaches even a distant base.
 */
#include "engine/data/TypeInfo.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"

namespace Engine::Data
{

namespace
{

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

TypeInfo::TypeInfo(std::string fullName, std::type_index cppType, std::string_view moduleName)
    : _fullName(std::move(fullName))
    , _cppType(cppType)
    , _moduleName(moduleName)
{
}

std::string TypeInfo::QualifiedName() const
{
    return _fullName + ", " + std::string(_moduleName);
}

std::shared_ptr<void> TypeInfo::Create() const
{
    return _factory ? _factory() : nullptr;
}

// The pointer leads into the member vector, so a later AddMember may invalidate it.
const MemberInfo* TypeInfo::FindMember(std::string_view name) const
{
    auto it =
        std::find_if(_members.begin(), _members.end(), [&](const MemberInfo& m) { return m.Name == name; });
    return it == _members.end() ? nullptr : &*it;
}

std::string TypeInfo::CheckRead(void* object) const
{
    return _readCheck ? _readCheck(object) : std::string();
}

bool TypeInfo::IsAssignableTo(const TypeInfo& base) const
{
    return &base == this || std::any_of(_bases.begin(), _bases.end(),
                                        [&](const BaseLink& link) { return link.Base == &base; });
}

std::shared_ptr<void> TypeInfo::UpcastTo(const TypeInfo& base, const std::shared_ptr<void>& object) const
{
    // The type has no link to itself, so this case must be answered before the search.
    if (&base == this)
    {
        return object;
    }
    auto it =
        std::find_if(_bases.begin(), _bases.end(), [&](const BaseLink& link) { return link.Base == &base; });
    ENGINE_ASSERT(it != _bases.end(), "UpcastTo needs a base the type is assignable to");
    return it->Convert(object);
}

void TypeInfo::AddMember(MemberInfo member)
{
    if (FindMember(member.Name) != nullptr)
    {
        throw DuplicateKeyException("Type " + _fullName + " already has a member named " + member.Name);
    }
    _members.push_back(std::move(member));
}

void TypeInfo::AddBase(const TypeInfo& base, Upcast toBase)
{
    if (IsAssignableTo(base))
    {
        throw DuplicateKeyException("Type " + _fullName + " already has the base " + base.FullName());
    }
    // The links of `base` are copied as they stand now, so its own bases must be added first. If B
    // already links to A, adding B to C stores C-to-A as C-to-B followed by B-to-A. A base already
    // reached another way keeps its first link.
    for (const BaseLink& inherited : base._bases)
    {
        if (!IsAssignableTo(*inherited.Base))
        {
            _bases.push_back({inherited.Base,
                              [toBase, next = inherited.Convert](const std::shared_ptr<void>& object)
                              { return next(toBase(object)); }});
        }
    }
    _bases.push_back({&base, std::move(toBase)});
}

EnumInfo::EnumInfo(std::string fullName, std::type_index cppType,
                   std::vector<std::pair<std::int64_t, std::string>> entries)
    : _fullName(std::move(fullName))
    , _cppType(cppType)
    , _entries(std::move(entries))
{
}

// The returned view points into this record's entry and lives no longer than the record.
std::optional<std::string_view> EnumInfo::NameOf(std::int64_t value) const
{
    for (const auto& [entryValue, name] : _entries)
    {
        if (entryValue == value)
        {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const
{
    for (const auto& [value, entryName] : _entries)
    {
        if (entryName == name)
        {
            return value;
        }
    }
    // A second pass lets an exact match win over an earlier entry that differs only in case. With
    // "Red" then "RED", the name "RED" gives the second value, while "red" gives the first.
    for (const auto& [value, entryName] : _entries)
    {
        if (EqualsIgnoringCase(entryName, name))
        {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Engine::Data
