#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/data/DateTime.h"
#include "engine/data/JsonContext.h"
#include "engine/data/OrderedMap.h"

namespace Engine::Data
{

// The kinds of built-in values the standard codecs bind.
template <class T>
concept IntegerValue = std::integral<T> && !std::same_as<T, bool>;
template <class T>
concept RealValue = std::same_as<T, float> || std::same_as<T, double>;
template <class T>
concept EnumValue = std::is_enum_v<T>;

// How one C++ type is bound to JSON. Every codec has:
//   static std::string Name(const JsonContext&)              its canonical type name;
//   static Json Write(JsonContext&, const T&)                 its JSON value;
//   static void Read(JsonContext&, const Json&, T& target)    fills `target`, or raises a member
//                                                             error through the context and
//                                                             leaves `target` as it was.
// Specialise it for a new kind of member value.
//
// Type names: registered classes and enumerations by their full name ("Common.ItemType"); the
// built-in values "bool", "int8" to "int64", "uint8" to "uint64", "float32", "float64", "string",
// "datetime"; a vector "E[]"; a set "Set<E>"; a dictionary "Map<K,V>"; an optional "E?"; a shared
// pointer by its pointee. "$type" adds the module: "Map<Common.ItemType,int32>, Quorvane".
//
// JSON null: C++ texts, collections, dictionaries and objects held by value have no null, so null
// reads as their empty value (an empty text or collection, a freshly constructed object); for
// numbers, truth values, enumerations and date-times it is a member error.
//
// The primary template binds a registered class by value.
template <class T>
struct JsonCodec
{
    static_assert(std::is_class_v<T>, "JsonCodec: no binding for this type");
    static constexpr bool IsObject = true;

    static std::string Name(const JsonContext& context) { return context.RequireType(typeid(T)).FullName(); }

    // A polymorphic object is written as its dynamic type.
    static Json Write(JsonContext& context, const T& value)
    {
        if constexpr (std::is_polymorphic_v<T>)
        {
            return context.WriteObject(context.RequireType(typeid(value)), dynamic_cast<const void*>(&value));
        }
        else
        {
            return context.WriteObject(context.RequireType(typeid(T)), &value);
        }
    }

    static void Read(JsonContext& context, const Json& value, T& target)
    {
        if (value.is_null())
        {
            target = T{};
            return;
        }
        context.ReadObject(context.RequireType(typeid(T)), value, &target);
    }
};

// True for types bound as registered objects.
template <class T>
concept JsonObjectType = requires
{
    requires JsonCodec<T>::IsObject;
};

template <>
struct JsonCodec<bool>
{
    static std::string Name(const JsonContext&) { return "bool"; }
    static Json Write(JsonContext&, bool value) { return value; }
    static void Read(JsonContext& context, const Json& value, bool& target)
    {
        if (!value.is_boolean())
        {
            context.FailConversion(value, "bool");
        }
        target = value.get<bool>();
    }
};

namespace Detail
{

template <class I>
std::string IntegerName()
{
    return (std::is_signed_v<I> ? "int" : "uint") + std::to_string(sizeof(I) * 8);
}

// The integer of a JSON number, when it is whole and fits in I. The second member says whether
// the value was a number at all.
template <class I>
std::pair<std::optional<I>, bool> ToInteger(const Json& value)
{
    using Limits = std::numeric_limits<I>;
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max()))
        {
            return {static_cast<I>(number), true};
        }
        return {std::nullopt, true};
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (std::in_range<I>(number))
        {
            return {static_cast<I>(number), true};
        }
        return {std::nullopt, true};
    }
    if (value.is_number_float())
    {
        // A whole number written with a fraction ("5.0") is accepted where a double holds every
        // whole number exactly (below 2^53 in magnitude): beyond, the text was rounded on parsing,
        // and a number outside I ("-9223372036854775809", which no 64-bit integer holds) could
        // round onto its limit. The bounds are exact doubles, so the conversion below is defined;
        // NaN fails them.
        const double number = value.get<double>();
        if (number > -9007199254740992.0 && number < 9007199254740992.0)
        {
            const auto whole = static_cast<std::int64_t>(number);
            if (static_cast<double>(whole) == number && std::in_range<I>(whole))
            {
                return {static_cast<I>(whole), true};
            }
        }
        return {std::nullopt, true};
    }
    return {std::nullopt, false};
}

// Reads a whole decimal text, as a dictionary key holds it.
template <class I>
std::optional<I> ParseInteger(std::string_view text)
{
    I result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc{} || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return result;
}

// The double whose shortest text reads back as `value`, so "0.1" is written for 0.1f.
double FloatForWriting(float value);

}  // namespace Detail

template <IntegerValue I>
struct JsonCodec<I>
{
    static std::string Name(const JsonContext&) { return Detail::IntegerName<I>(); }
    static Json Write(JsonContext&, I value)
    {
        if constexpr (std::is_signed_v<I>)
        {
            return static_cast<std::int64_t>(value);
        }
        else
        {
            return static_cast<std::uint64_t>(value);
        }
    }
    static void Read(JsonContext& context, const Json& value, I& target)
    {
        const auto [number, isNumber] = Detail::ToInteger<I>(value);
        if (!number)
        {
            if (isNumber)
            {
                context.Fail("Value " + value.dump() + " is out of range for " + Name(context));
            }
            context.FailConversion(value, Name(context));
        }
        target = *number;
    }
};

template <RealValue F>
struct JsonCodec<F>
{
    // Magnitudes below this round to a finite F: for float, FLT_MAX plus half a unit in the last
    // place, since the shortest text of FLT_MAX reads as a double slightly above it.
    static constexpr double Limit =
        std::is_same_v<F, float> ? 0x1.ffffffp127 : std::numeric_limits<double>::infinity();

    static std::string Name(const JsonContext&) { return sizeof(F) == 4 ? "float32" : "float64"; }
    // JSON has no literal for NaN and infinities: they are written as null and cannot be read back.
    static Json Write(JsonContext&, F value)
    {
        if constexpr (std::is_same_v<F, float>)
        {
            return Detail::FloatForWriting(value);
        }
        else
        {
            return static_cast<double>(value);
        }
    }
    static void Read(JsonContext& context, const Json& value, F& target)
    {
        if (!value.is_number())
        {
            context.FailConversion(value, Name(context));
        }
        const double number = value.get<double>();
        if (!(std::abs(number) < Limit))
        {
            context.Fail("Value " + value.dump() + " is out of range for " + Name(context));
        }
        target = static_cast<F>(number);
    }
};

template <>
struct JsonCodec<std::string>
{
    static std::string Name(const JsonContext&) { return "string"; }
    static Json Write(JsonContext&, const std::string& value) { return value; }
    static void Read(JsonContext& context, const Json& value, std::string& target)
    {
        if (value.is_null())
        {
            target.clear();
            return;
        }
        if (!value.is_string())
        {
            context.FailConversion(value, "string");
        }
        target = value.get<std::string>();
    }
};

template <>
struct JsonCodec<DateTime>
{
    static std::string Name(const JsonContext&) { return "datetime"; }
    static Json Write(JsonContext&, const DateTime& value) { return value.ToIso8601(); }
    static void Read(JsonContext& context, const Json& value, DateTime& target)
    {
        std::optional<DateTime> parsed;
        if (value.is_string())
        {
            parsed = DateTime::ParseIso8601(value.get_ref<const std::string&>());
        }
        if (!parsed)
        {
            context.FailConversion(value, "datetime");
        }
        target = *parsed;
    }
};

namespace Detail
{

// An enumeration value from its member name or its number written as text.
std::int64_t ParseEnumText(const JsonContext& context, const EnumInfo& info, std::string_view text);
std::string EnumKeyText(const EnumInfo& info, std::int64_t value);

template <class E>
E ToEnum(const JsonContext& context, std::int64_t value)
{
    using U = std::underlying_type_t<E>;
    if (!std::in_range<U>(value))
    {
        context.Fail("Value " + std::to_string(value) + " is out of range for " +
                     context.RequireEnum(typeid(E)).FullName());
    }
    return static_cast<E>(static_cast<U>(value));
}

}  // namespace Detail

// An enumeration is written as its number and read from its number or its member name; a number
// without a member is kept.
template <EnumValue E>
struct JsonCodec<E>
{
    static std::string Name(const JsonContext& context) { return context.RequireEnum(typeid(E)).FullName(); }
    static Json Write(JsonContext& context, E value)
    {
        return JsonCodec<std::underlying_type_t<E>>::Write(context,
                                                           static_cast<std::underlying_type_t<E>>(value));
    }
    static void Read(JsonContext& context, const Json& value, E& target)
    {
        if (value.is_string())
        {
            const EnumInfo& info = context.RequireEnum(typeid(E));
            target = Detail::ToEnum<E>(
                context, Detail::ParseEnumText(context, info, value.get_ref<const std::string&>()));
            return;
        }
        const auto [number, isNumber] = Detail::ToInteger<std::underlying_type_t<E>>(value);
        if (!number)
        {
            if (isNumber)
            {
                context.Fail("Value " + value.dump() + " is out of range for " + Name(context));
            }
            context.FailConversion(value, Name(context));
        }
        target = static_cast<E>(*number);
    }
};

// Null is written for an empty optional and reads as one.
template <class T>
struct JsonCodec<std::optional<T>>
{
    static std::string Name(const JsonContext& context) { return JsonCodec<T>::Name(context) + "?"; }
    static Json Write(JsonContext& context, const std::optional<T>& value)
    {
        return value ? JsonCodec<T>::Write(context, *value) : Json(nullptr);
    }
    static void Read(JsonContext& context, const Json& value, std::optional<T>& target)
    {
        if (value.is_null())
        {
            target.reset();
        }
        else if (target)
        {
            JsonCodec<T>::Read(context, value, *target);
        }
        else
        {
            T fresh{};
            JsonCodec<T>::Read(context, value, fresh);
            target = std::move(fresh);
        }
    }
};

// A shared registered object: null, or an object of the type its "$type" names (the declared type
// when there is none), which must be the declared type or registered as deriving from it. Reading
// always makes a new object; a shared object is written once per reference, and a reference back
// to an object that is being written is a member error.
template <class T>
struct JsonCodec<std::shared_ptr<T>>
{
    static_assert(JsonObjectType<T>, "JsonCodec: shared pointers bind registered classes only");

    static std::string Name(const JsonContext& context) { return JsonCodec<T>::Name(context); }
    static Json Write(JsonContext& context, const std::shared_ptr<T>& value)
    {
        return value ? JsonCodec<T>::Write(context, *value) : Json(nullptr);
    }
    static void Read(JsonContext& context, const Json& value, std::shared_ptr<T>& target)
    {
        if (value.is_null())
        {
            target.reset();
            return;
        }
        target = std::static_pointer_cast<T>(context.ReadNewObject(context.RequireType(typeid(T)), value));
    }
};

namespace Detail
{

// The elements of a vector or set: each element with an error is skipped on its own.
template <class Element, class Add>
void ReadElements(JsonContext& context, const Json& value, const std::string& typeName, Add&& add)
{
    const Json& values = context.CollectionValues(value, typeName);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        context.Guard(
            [&]
            {
                auto scope = context.EnterIndex(i);
                Element element{};
                JsonCodec<Element>::Read(context, values[i], element);
                add(std::move(element));
            });
    }
}

template <class Container>
Json WriteElements(JsonContext& context, const Container& container, const std::string& typeName)
{
    using Element = typename Container::value_type;
    Json values = Json::array();
    std::size_t i = 0;
    for (const Element& element : container)
    {
        context.Guard(
            [&]
            {
                auto scope = context.EnterIndex(i);
                Json written = JsonCodec<Element>::Write(context, element);
                values.push_back(std::move(written));
            });
        ++i;
    }
    return context.WrapCollection(std::move(values), typeName);
}

}  // namespace Detail

// Elements read from text are appended to those the vector already holds.
template <class T>
struct JsonCodec<std::vector<T>>
{
    static std::string Name(const JsonContext& context) { return JsonCodec<T>::Name(context) + "[]"; }
    static Json Write(JsonContext& context, const std::vector<T>& value)
    {
        return Detail::WriteElements(context, value, Name(context));
    }
    static void Read(JsonContext& context, const Json& value, std::vector<T>& target)
    {
        if (value.is_null())
        {
            target.clear();
            return;
        }
        Detail::ReadElements<T>(context, value, Name(context),
                                [&](T&& element) { target.push_back(std::move(element)); });
    }
};

template <class T>
struct JsonCodec<std::set<T>>
{
    static std::string Name(const JsonContext& context) { return "Set<" + JsonCodec<T>::Name(context) + ">"; }
    static Json Write(JsonContext& context, const std::set<T>& value)
    {
        return Detail::WriteElements(context, value, Name(context));
    }
    static void Read(JsonContext& context, const Json& value, std::set<T>& target)
    {
        if (value.is_null())
        {
            target.clear();
            return;
        }
        Detail::ReadElements<T>(context, value, Name(context),
                                [&](T&& element) { target.insert(std::move(element)); });
    }
};

// How a dictionary key is written as a member name: texts as they are, integers in decimal,
// enumeration values by member name (by number when no member has the value).
template <class K>
struct JsonKeyCodec;

template <>
struct JsonKeyCodec<std::string>
{
    static std::string ToKey(const JsonContext&, const std::string& key) { return key; }
    static std::string FromKey(const JsonContext&, const std::string& text) { return text; }
};

template <IntegerValue I>
struct JsonKeyCodec<I>
{
    static std::string ToKey(const JsonContext&, I key) { return std::to_string(key); }
    static I FromKey(const JsonContext& context, const std::string& text)
    {
        const std::optional<I> key = Detail::ParseInteger<I>(text);
        if (!key)
        {
            context.Fail("Could not convert the key \"" + text + "\" to " + Detail::IntegerName<I>());
        }
        return *key;
    }
};

template <EnumValue E>
struct JsonKeyCodec<E>
{
    static std::string ToKey(const JsonContext& context, E key)
    {
        return Detail::EnumKeyText(context.RequireEnum(typeid(E)), static_cast<std::int64_t>(key));
    }
    static E FromKey(const JsonContext& context, const std::string& text)
    {
        return Detail::ToEnum<E>(context,
                                 Detail::ParseEnumText(context, context.RequireEnum(typeid(E)), text));
    }
};

// Entries read from text are set by key: an existing key keeps its place and takes the stored
// value, a new key is appended. A text key "$type" is taken for the type name and cannot be stored.
template <class K, class V>
struct JsonCodec<OrderedMap<K, V>>
{
    static std::string Name(const JsonContext& context)
    {
        return "Map<" + JsonCodec<K>::Name(context) + "," + JsonCodec<V>::Name(context) + ">";
    }
    static Json Write(JsonContext& context, const OrderedMap<K, V>& value)
    {
        Json result = context.BeginDictionary(Name(context));
        for (const auto& [key, entry] : value)
        {
            const std::string name = JsonKeyCodec<K>::ToKey(context, key);
            context.Guard(
                [&]
                {
                    auto scope = context.EnterMember(name);
                    Json written = JsonCodec<V>::Write(context, entry);
                    result[name] = std::move(written);
                });
        }
        return result;
    }
    static void Read(JsonContext& context, const Json& value, OrderedMap<K, V>& target)
    {
        if (value.is_null())
        {
            target.Clear();
            return;
        }
        context.CheckDictionary(value, Name(context));
        for (const auto& [name, entry] : value.items())
        {
            if (name == "$type")
            {
                continue;
            }
            context.Guard(
                [&]
                {
                    auto scope = context.EnterMember(name);
                    K key = JsonKeyCodec<K>::FromKey(context, name);
                    V stored{};
                    JsonCodec<V>::Read(context, entry, stored);
                    target.Set(key, std::move(stored));
                });
        }
    }
};

}  // namespace Engine::Data
