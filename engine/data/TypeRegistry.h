#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonCodec.h"
#include "engine/data/TypeInfo.h"

namespace Engine::Data
{

class TypeRegistry;

// Declares the base types and the members of one registered type, in declaration order:
//
//   registry.Register<LevelReference>("Common.LevelReference")
//       .Field("Location", &LevelReference::Location)
//       .Field("LevelNumber", &LevelReference::LevelNumber)
//       .Property("DisplayNumber", &LevelReference::GetDisplayNumber);  // read-only
//
// Members are written in the order they are declared here (declare fields before properties where
// the document needs that order). Each call throws DuplicateKeyException for a member name the
// type already has.
template <class T>
class TypeBuilder
{
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& type) : _registry(&registry), _type(&type) {}

    // Makes T assignable to the registered type B (and to B's bases) and declares B's members at
    // this point. B must be registered first; throws InvalidOperationException otherwise.
    template <class B>
    TypeBuilder& Base();

    // A data member of T (or of a base of T).
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member)
    {
        static_assert(!std::is_function_v<M>, "Field takes a data member; declare getters with Property");
        static_assert(std::is_base_of_v<C, T>, "Field takes a member of the registered type or of its bases");
        MemberInfo info;
        info.Name = std::move(name);
        info.Write = [member](JsonContext& context, const void* object)
        { return JsonCodec<std::remove_const_t<M>>::Write(context, static_cast<const T*>(object)->*member); };
        if constexpr (!std::is_const_v<M>)
        {
            info.Read = [member](JsonContext& context, const Json& value, void* object, bool replace)
            {
                M& target = static_cast<T*>(object)->*member;
                if (replace)
                {
                    M fresh{};
                    JsonCodec<M>::Read(context, value, fresh);
                    target = std::move(fresh);
                }
                else
                {
                    JsonCodec<M>::Read(context, value, target);
                }
            };
        }
        _type->AddMember(std::move(info));
        return *this;
    }

    // A read-only property: `getter` (a const member function of T or a callable taking `const T&`)
    // gives the value that is written; reading ignores the member.
    template <class Getter>
    TypeBuilder& Property(std::string name, Getter getter)
    {
        MemberInfo info;
        info.Name = std::move(name);
        info.Write = MakePropertyWriter(std::move(getter));
        _type->AddMember(std::move(info));
        return *this;
    }

    // A read-write property: reading starts from the getter's value (so a collection is added to),
    // fills it and hands it to `setter` (a member function of T or a callable taking `T&` and the value).
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string name, Getter getter, Setter setter)
    {
        static_assert(std::is_invocable_v<const Setter&, T&,
                                          std::remove_cvref_t<std::invoke_result_t<const Getter&, const T&>>>,
                      "A property's setter takes the object and the getter's value");
        using Value = std::remove_cvref_t<std::invoke_result_t<const Getter&, const T&>>;
        MemberInfo info;
        info.Name = std::move(name);
        info.Write = MakePropertyWriter(getter);
        info.Read = [getter, setter](JsonContext& context, const Json& value, void* object, bool replace)
        {
            T& self = *static_cast<T*>(object);
            Value current = replace ? Value{} : Value(std::invoke(getter, std::as_const(self)));
            JsonCodec<Value>::Read(context, value, current);
            std::invoke(setter, self, std::move(current));
        };
        _type->AddMember(std::move(info));
        return *this;
    }

    // Marks the last declared member "replace on read". Throws InvalidOperationException when no
    // member was declared yet.
    TypeBuilder& ReplaceOnRead();

    // A check of every object of T that a read has filled, for rules that no single member's
    // value shows: `check` (a callable taking `const T&`) gives the reason the object is refused,
    // or an empty text. A refused object is a bad member at its own path: the typed and plain
    // forms log it and leave it freshly constructed (a shared object is not kept), the settings
    // form refuses the whole text. Applies to objects of exactly T, not to derived types.
    template <class Check>
    TypeBuilder& CheckOnRead(Check check)
    {
        static_assert(std::is_invocable_r_v<std::string, const Check&, const T&>,
                      "A read check takes the object and gives the reason it is refused");
        static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                      "A refused object is replaced by a freshly constructed one");
        _type->_readCheck = [check = std::move(check)](void* object)
        {
            T& self = *static_cast<T*>(object);
            std::string reason = std::invoke(check, std::as_const(self));
            if (!reason.empty())
            {
                self = T{};
            }
            return reason;
        };
        return *this;
    }

private:
    template <class Getter>
    static MemberInfo::Writer MakePropertyWriter(Getter getter)
    {
        static_assert(std::is_invocable_v<const Getter&, const T&>,
                      "A property's getter is a const member function or a callable taking the object");
        using Value = std::remove_cvref_t<std::invoke_result_t<const Getter&, const T&>>;
        return [getter = std::move(getter)](JsonContext& context, const void* object)
        { return JsonCodec<Value>::Write(context, std::invoke(getter, *static_cast<const T*>(object))); };
    }

    TypeRegistry* _registry;
    TypeInfo* _type;
};

// The program's own data types: every name that "$type" may carry resolves here and nowhere else.
// The application and each test make their own registry, naming the code module its types belong
// to; each layer registers its types through one function that takes the registry.
//
// Registration happens at start-up, before any read or write; afterwards the registry is only read
// and may be shared by any number of serializers. Type records live as long as the registry.
class TypeRegistry
{
public:
    // Every type registered here belongs to the module `moduleName`: its qualified name, the form
    // of "$type", is "Namespace.Type, <moduleName>", and only names of that module resolve.
    explicit TypeRegistry(std::string_view moduleName) : _moduleName(moduleName) {}
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers the class T under its namespace-qualified name ("Common.SaveObject") and returns the
    // builder of its bases and members. A type with a public no-argument construction can be
    // created by the registry; an abstract one serves as a base only. Throws DuplicateKeyException
    // when T or the name is already registered and ArgumentException for a name that is not
    // dot-separated identifiers.
    template <class T>
    TypeBuilder<T> Register(std::string fullName)
    {
        static_assert(std::is_class_v<T>, "Register takes a class; use RegisterEnum for enumerations");
        TypeInfo& type = AddType(std::move(fullName), typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        {
            type._factory = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        }
        return TypeBuilder<T>(*this, type);
    }

    // Registers the enumeration E with its members' names. Throws DuplicateKeyException when E, the
    // name, a member name or a member value is already registered.
    template <EnumValue E>
    const EnumInfo& RegisterEnum(std::string fullName,
                                 std::initializer_list<std::pair<E, std::string_view>> members)
    {
        std::vector<std::pair<std::int64_t, std::string>> entries;
        for (const auto& [value, name] : members)
        {
            entries.emplace_back(static_cast<std::int64_t>(value), std::string(name));
        }
        return AddEnum(std::move(fullName), typeid(E), std::move(entries));
    }

    // Null when the type is not registered.
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const
    {
        return Find(typeid(T));
    }
    const TypeInfo* FindByName(std::string_view fullName) const;
    const EnumInfo* FindEnum(std::type_index type) const;

    // The member name of an enumeration value; empty when E is not registered or the value has no
    // member.
    template <EnumValue E>
    std::optional<std::string_view> NameOf(E value) const
    {
        const EnumInfo* info = FindEnum(typeid(E));
        return info ? info->NameOf(static_cast<std::int64_t>(value)) : std::nullopt;
    }
    // The value of a member name, matched exactly or else regardless of ASCII case.
    template <EnumValue E>
    std::optional<E> ParseEnum(std::string_view name) const
    {
        const EnumInfo* info = FindEnum(typeid(E));
        const std::optional<std::int64_t> value = info ? info->ValueOf(name) : std::nullopt;
        return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
    }

    const std::string& ModuleName() const { return _moduleName; }

    // Every registered class and enumeration as its name and C++ type, in name order.
    std::vector<std::pair<std::string_view, std::type_index>> RegisteredTypes() const;

    // The canonical type name of a "$type" value ("Map< Common.ItemType , int32 >, Quorvane" gives
    // "Map<Common.ItemType,int32>"): the module must be this registry's and every name in it a
    // registered type, a registered enumeration or a built-in value. Empty otherwise.
    std::optional<std::string> ResolveTypeName(std::string_view qualifiedName) const;

private:
    template <class T>
    friend class TypeBuilder;

    TypeInfo& AddType(std::string fullName, std::type_index type);
    const EnumInfo& AddEnum(std::string fullName, std::type_index type,
                            std::vector<std::pair<std::int64_t, std::string>> entries);
    void CheckNewName(const std::string& fullName) const;
    bool IsKnownName(std::string_view name) const;

    std::string _moduleName;
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::vector<std::unique_ptr<EnumInfo>> _enums;
    std::map<std::type_index, const TypeInfo*> _typesByCppType;
    std::map<std::string, const TypeInfo*, std::less<>> _typesByName;
    std::map<std::type_index, const EnumInfo*> _enumsByCppType;
    std::map<std::string, const EnumInfo*, std::less<>> _enumsByName;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base()
{
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B> needs a base class of the type");
    const TypeInfo* base = _registry->Find(typeid(B));
    if (base == nullptr)
    {
        throw InvalidOperationException("Register the base type of " + _type->FullName() + " before it");
    }
    _type->AddBase(
        *base, [](const std::shared_ptr<void>& object)
        { return std::shared_ptr<void>(std::static_pointer_cast<B>(std::static_pointer_cast<T>(object))); });
    // The base's accessors take a B*; this type's take a T*, so each is wrapped with the upcast.
    for (const MemberInfo& inherited : base->Members())
    {
        MemberInfo member;
        member.Name = inherited.Name;
        member.ReplaceOnRead = inherited.ReplaceOnRead;
        member.Write = [write = inherited.Write](JsonContext& context, const void* object)
        { return write(context, static_cast<const B*>(static_cast<const T*>(object))); };
        if (inherited.Read)
        {
            member.Read =
                [read = inherited.Read](JsonContext& context, const Json& value, void* object, bool replace)
            { read(context, value, static_cast<B*>(static_cast<T*>(object)), replace); };
        }
        _type->AddMember(std::move(member));
    }
    return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::ReplaceOnRead()
{
    if (_type->_members.empty())
    {
        throw InvalidOperationException("ReplaceOnRead needs a member declared before it");
    }
    _type->_members.back().ReplaceOnRead = true;
    return *this;
}

}  // namespace Engine::Data
