/*
 * Stores the records of classes and enumerations, indexes them by C++ type and by name, and turns
 * "$type" texts into canonical type names. AddType and AddEnum finish their checks before they
 * store anything, so a refused registration leaves the registry as it was. Classes, enumerations
 * and built-in values share one set of names, tested by IsKnownName. ResolveTypeName uses the same
 * test through TypeNameParser, so a name resolves only after its registration.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <array>

#include "engine/text/Trim.h"

namespace Engine::Data
{

namespace
{

// The names the standard codecs give to built-in values.
constexpr std::array<std::string_view, 13> BuiltinNames = {
    "bool",   "int8",   "int16",   "int32",   "int64",  "uint8",    "uint16",
    "uint32", "uint64", "float32", "float64", "string", "datetime",
};

bool IsIdentifierStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// Dot-separated identifiers: "Services.EventService.ScheduleCondition".
bool IsValidFullName(std::string_view name)
{
    // True while the next character must begin an identifier. It is still true at the end of an
    // empty text or after a trailing dot, so both are refused, as is the second dot of "A..B".
    bool segmentStart = true;
    for (char c : name)
    {
        if (c == '.')
        {
            if (segmentStart)
            {
                return false;
            }
            segmentStart = true;
        }
        else if (segmentStart ? IsIdentifierStart(c) : IsIdentifierPart(c))
        {
            segmentStart = false;
        }
        else
        {
            return false;
        }
    }
    return !segmentStart;
}

// Reads a type name of the grammar
//   type := (("Map" "<" type "," type ">") | ("Set" "<" type ">") | name) ("[]" | "?")*
// into its canonical form without blanks. The text comes from files, so nesting is bounded.
class TypeNameParser
{
public:
    // Keeps only a view of `text`, so the characters must outlive the parser.
    TypeNameParser(std::string_view text, std::function<bool(std::string_view)> isKnown)
        : _text(text)
        , _isKnown(std::move(isKnown))
    {
    }

    // The type must use up the whole text apart from trailing blanks: "int32 int32" parses one
    // name and is then refused for what is left.
    std::optional<std::string> ParseAll()
    {
        std::string result;
        if (!ParseType(result, 0))
        {
            return std::nullopt;
        }
        SkipBlanks();
        return _position == _text.size() ? std::optional<std::string>(std::move(result)) : std::nullopt;
    }

private:
    // The outermost type is at nesting 0, so 17 levels pass and the next is refused. This bounds
    // the recursion of ParseType; the suffixes are read in a loop and do not count.
    static constexpr int MaxNesting = 16;

    // Appends nothing useful to `out` on failure, so callers drop the result as soon as this
    // returns false.
    bool ParseType(std::string& out, int nesting)
    {
        if (nesting > MaxNesting)
        {
            return false;
        }
        SkipBlanks();
        const std::size_t start = _position;
        // This scan is looser than the name grammar and accepts runs such as "1..x"; the
        // known-name test below rejects them.
        while (_position < _text.size() && (IsIdentifierPart(_text[_position]) || _text[_position] == '.'))
        {
            ++_position;
        }
        const std::string_view name = _text.substr(start, _position - start);
        SkipBlanks();
        // "Map" and "Set" are generic only when '<' follows. Without it, Take leaves the position
        // alone and the word is looked up like any other name.
        if ((name == "Map" || name == "Set") && Take('<'))
        {
            std::string first;
            if (!ParseType(first, nesting + 1))
            {
                return false;
            }
            out = std::string(name) + "<" + first;
            if (name == "Map")
            {
                std::string second;
                SkipBlanks();
                if (!Take(',') || !ParseType(second, nesting + 1))
                {
                    return false;
                }
                out += "," + second;
            }
            SkipBlanks();
            if (!Take('>'))
            {
                return false;
            }
            out += ">";
        }
        else if (!name.empty() && _isKnown(name))
        {
            out = std::string(name);
        }
        else
        {
            return false;
        }
        // Suffixes may repeat and keep their order, so "int32 [] ?" becomes "int32[]?". The
        // brackets must touch: "[ ]" ends the type here, and the unread rest then makes the
        // enclosing parse fail.
        while (true)
        {
            SkipBlanks();
            if (Take('?'))
            {
                out += "?";
            }
            else if (_text.substr(_position, 2) == "[]")
            {
                _position += 2;
                out += "[]";
            }
            else
            {
                return true;
            }
        }
    }

    void SkipBlanks()
    {
        while (_position < _text.size() && _text[_position] == ' ')
        {
            ++_position;
        }
    }

    bool Take(char c)
    {
        if (_position < _text.size() && _text[_position] == c)
        {
            ++_position;
            return true;
        }
        return false;
    }

    std::string_view _text;
    std::function<bool(std::string_view)> _isKnown;
    std::size_t _position = 0;
};

}  // namespace

std::vector<std::pair<std::string_view, std::type_index>> TypeRegistry::RegisteredTypes() const
{
    std::vector<std::pair<std::string_view, std::type_index>> all;
    for (const auto& [name, type] : _typesByName)
    {
        all.emplace_back(name, type->CppType());
    }
    for (const auto& [name, enumeration] : _enumsByName)
    {
        all.emplace_back(name, enumeration->CppType());
    }
    // Each map is already in name order, but the enumerations were appended after the classes, so
    // the joined list needs its own sort. The names are views into the map keys and last as long
    // as the registry.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    auto it = _typesByCppType.find(type);
    return it == _typesByCppType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view fullName) const
{
    auto it = _typesByName.find(fullName);
    return it == _typesByName.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const
{
    auto it = _enumsByCppType.find(type);
    return it == _enumsByCppType.end() ? nullptr : it->second;
}

std::optional<std::string> TypeRegistry::ResolveTypeName(std::string_view qualifiedName) const
{
    // The module follows the last comma outside angle brackets ("Map<K,V>, Quorvane").
    int nesting = 0;
    std::size_t comma = std::string_view::npos;
    for (std::size_t i = 0; i < qualifiedName.size(); ++i)
    {
        const char c = qualifiedName[i];
        // Each comparison counts as 1 or 0, so '<' adds one and '>' subtracts one. In
        // "Map<string,int32>, Quorvane" the first comma is met at nesting 1 and skipped, and the
        // second, at 0, is taken.
        nesting += (c == '<') - (c == '>');
        if (c == ',' && nesting == 0)
        {
            comma = i;
        }
    }
    // The npos test must come first: npos + 1 wraps to 0, and the whole text would be compared as
    // the module name.
    if (comma == std::string_view::npos || Trim(qualifiedName.substr(comma + 1)) != _moduleName)
    {
        return std::nullopt;
    }
    return TypeNameParser(qualifiedName.substr(0, comma),
                          [this](std::string_view name) { return IsKnownName(name); })
        .ParseAll();
}

TypeInfo& TypeRegistry::AddType(std::string fullName, std::type_index type)
{
    CheckNewName(fullName);
    if (_typesByCppType.contains(type))
    {
        throw DuplicateKeyException("The type of " + fullName + " is already registered");
    }
    // The vector may move its pointers as it grows, but each record stays at its address, which
    // the maps and builders rely on. `fullName` is moved from here, so the name index reads the
    // name from the record.
    auto& info = _types.emplace_back(std::make_unique<TypeInfo>(std::move(fullName), type, _moduleName));
    _typesByCppType.emplace(type, info.get());
    _typesByName.emplace(info->FullName(), info.get());
    return *info;
}

const EnumInfo& TypeRegistry::AddEnum(std::string fullName, std::type_index type,
                                      std::vector<std::pair<std::int64_t, std::string>> entries)
{
    CheckNewName(fullName);
    if (_enumsByCppType.contains(type))
    {
        throw DuplicateKeyException("The enumeration of " + fullName + " is already registered");
    }
    // Compares each entry with those before it, since a repeated value would make NameOf ambiguous
    // and a repeated name would do the same to ValueOf. Names differing only in case are allowed.
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        for (std::size_t j = 0; j < i; ++j)
        {
            if (entries[i].first == entries[j].first || entries[i].second == entries[j].second)
            {
                throw DuplicateKeyException("Enumeration " + fullName + " repeats the member " +
                                            entries[i].second);
            }
        }
    }
    auto& info =
        _enums.emplace_back(std::make_unique<EnumInfo>(std::move(fullName), type, std::move(entries)));
    _enumsByCppType.emplace(type, info.get());
    _enumsByName.emplace(info->FullName(), info.get());
    return *info;
}

void TypeRegistry::CheckNewName(const std::string& fullName) const
{
    if (!IsValidFullName(fullName))
    {
        throw ArgumentException("A registered type name is dot-separated identifiers: \"" + fullName + "\"");
    }
    // This also refuses the built-in names, so a class cannot be registered as "string".
    if (IsKnownName(fullName))
    {
        throw DuplicateKeyException("The type name " + fullName + " is already registered");
    }
}

bool TypeRegistry::IsKnownName(std::string_view name) const
{
    return _typesByName.contains(name) || _enumsByName.contains(name) ||
           std::find(BuiltinNames.begin(), BuiltinNames.end(), name) != BuiltinNames.end();
}

}  // namespace Engine::Data
