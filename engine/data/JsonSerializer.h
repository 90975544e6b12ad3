#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/JsonCodec.h"
#include "engine/data/JsonContext.h"
#include "engine/data/TypeRegistry.h"

namespace Engine::Data
{

// What reading a settings text gives: the value, or why the whole text is unreadable.
template <class T>
struct SettingsReadResult
{
    // Null when the text is unreadable.
    std::shared_ptr<T> Value;
    // "JSON Error at " + path + ": " + reason when the text is unreadable; empty otherwise.
    std::string Error;

    bool Ok() const { return Value != nullptr; }
};

// Reads and writes values of registered types in the three JSON forms (see EJsonForm and
// JsonCodec for the shapes). T is anything JsonCodec binds: a registered class, a collection, a
// dictionary, a built-in value.
//
// "$type" names resolve only against the registry given at construction, which must outlive the
// serializer; a serializer holds no other state and may be used from several threads at once.
//
// Exceptions other than member errors, such as one raised by a property's setter, pass on to the
// caller.
class JsonSerializer
{
public:
    explicit JsonSerializer(const TypeRegistry& registry) : _registry(registry) {}
    explicit JsonSerializer(const TypeRegistry&& registry) = delete;

    // The typed form, indented by two blanks with LF line endings. A member that cannot be written
    // (a reference loop, an unregistered dynamic type) is logged as "JSON Error at " + path + ": " +
    // reason and left out.
    template <class T>
    std::string WriteTyped(const T& value) const
    {
        return Write(value, EJsonForm::Typed);
    }
    // The typed form on one line, for a text kept inside another saved text.
    template <class T>
    std::string WriteTypedCompact(const T& value) const
    {
        return Write(value, EJsonForm::Typed, false);
    }

    // Reads the typed form into a freshly constructed T: members missing from the text keep their
    // construction values, unknown members are ignored, collections are added to and dictionaries
    // set by key. A bad member is logged and skipped. Null ("no document") for an empty or blank
    // text, the literal null, and a text that cannot be read at the root (logged the same way, with
    // an empty path). A root "$type" may name a registered type derived from T.
    template <class T>
    std::shared_ptr<T> ReadTyped(std::string_view text) const
    {
        return Read<T>(text, EJsonForm::Typed);
    }

    // Reads a settings text: for a vector of records, a JSON array of them or a {"$type", "$values"}
    // wrapper; for a single record, its object. Any error, a "$type" that names no registered type
    // or an abstract member without "$type" included, makes the whole text unreadable; an empty
    // text or the literal null is unreadable too.
    template <class T>
    SettingsReadResult<T> ReadSettings(std::string_view text) const
    {
        JsonContext context(_registry, EJsonForm::Settings);
        try
        {
            const Json json = Parse(context, text);
            if (json.is_null())
            {
                context.Fail("The text holds no value");
            }
            return {ReadRoot<T>(context, json), {}};
        }
        catch (const JsonMemberError& error)
        {
            return {nullptr, error.what()};
        }
    }

    // The plain form: no type names, compact ({"Version":5,"MinVersion":"2.0"}). Member errors as
    // in the typed form.
    template <class T>
    std::string WritePlain(const T& value) const
    {
        return Write(value, EJsonForm::Plain);
    }
    template <class T>
    std::shared_ptr<T> ReadPlain(std::string_view text) const
    {
        return Read<T>(text, EJsonForm::Plain);
    }

private:
    template <class T>
    std::string Write(const T& value, EJsonForm form, bool indented = true) const
    {
        JsonContext context(_registry, form);
        Json json;
        context.Guard([&] { json = JsonCodec<T>::Write(context, value); });
        return Dump(json, form, indented);
    }

    template <class T>
    std::shared_ptr<T> Read(std::string_view text, EJsonForm form) const
    {
        JsonContext context(_registry, form);
        std::shared_ptr<T> result;
        context.Guard(
            [&]
            {
                const Json json = Parse(context, text);
                if (!json.is_null())
                {
                    result = ReadRoot<T>(context, json);
                }
            });
        return result;
    }

    template <class T>
    static std::shared_ptr<T> ReadRoot(JsonContext& context, const Json& json)
    {
        if constexpr (JsonObjectType<T>)
        {
            std::shared_ptr<T> root;
            JsonCodec<std::shared_ptr<T>>::Read(context, json, root);
            return root;
        }
        else
        {
            auto root = std::make_shared<T>();
            JsonCodec<T>::Read(context, json, *root);
            return root;
        }
    }

    // The DOM of `text`: null for an empty or blank text; a member error at the root when
    // JsonParser refuses it (not JSON, nested too deep, a number no double holds).
    static Json Parse(const JsonContext& context, std::string_view text);
    // The typed form is indented unless `indented` is false; the others are always compact.
    static std::string Dump(const Json& json, EJsonForm form, bool indented);

    const TypeRegistry& _registry;
};

}  // namespace Engine::Data
