#pragma once

#include <optional>

namespace Quorvane::Core
{

// One value computed on first demand and kept for good.
template <typename T>
class CachedValue
{
public:
    // The kept value; on the first call, the result of `getter`, which is then kept. Later calls
    // ignore their getter.
    template <typename Getter>
    const T& GetCachedOrUseGetter(Getter&& getter)
    {
        if (!_value.has_value())
        {
            _value.emplace(getter());
        }
        return *_value;
    }

private:
    std::optional<T> _value;
};

}  // namespace Quorvane::Core
