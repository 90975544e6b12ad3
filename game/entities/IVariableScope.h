#pragma once

#include <cstdint>
#include <string>

namespace Quorvane::Entities::StateController
{

// A store of named texts that conditions, actions and counters share: an interactive object's own
// variables, a state's or the level's. Names are case-sensitive.
class IVariableScope
{
public:
    virtual ~IVariableScope() = default;

    // The stored text read as a decimal integer (white space around it and a sign allowed);
    // `defaultValue` when the name is absent or its text is no 32-bit integer.
    virtual std::int32_t GetInt(const std::string& name, std::int32_t defaultValue) const = 0;
    // Stores the value's decimal text.
    virtual void SetInt(const std::string& name, std::int32_t value) = 0;
    virtual void SetString(const std::string& name, std::string value) = 0;
    // The stored text; `defaultValue` when the name is absent.
    virtual std::string GetString(const std::string& name, const std::string& defaultValue) const = 0;
};

}  // namespace Quorvane::Entities::StateController
