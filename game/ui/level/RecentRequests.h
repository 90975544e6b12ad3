#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Quorvane::UI::CoreGame
{

// The latest requests of a headless overlay, oldest first, at most `Capacity` of them. A level
// asks its overlays for something on almost every tap for as long as it is played; keeping only
// the latest requests holds memory and the cost of a request steady however long the level runs.
template <class T>
class RecentRequests
{
public:
    static constexpr std::size_t Capacity = 64;

    // Keeps `request` as the latest; the oldest one is let go when `Capacity` are kept already.
    void Add(T request)
    {
        if (_requests.size() == Capacity)
        {
            _requests.erase(_requests.begin());
        }
        _requests.push_back(std::move(request));
    }

    const std::vector<T>& Get() const { return _requests; }

private:
    std::vector<T> _requests;
};

}  // namespace Quorvane::UI::CoreGame
