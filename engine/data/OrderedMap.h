#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Engine::Data
{

// A dictionary that enumerates its entries in insertion order. Replacing the value of a key keeps
// the entry where it was; erasing closes the gap. Keys cannot be changed through iterators (entries
// are `std::pair<const K, V>`, as in `std::map`).
//
// Lookups are linear: this is the dictionary of save documents and data records, which hold tens
// to a few hundred entries and are enumerated far more often than searched. K needs `==`.
// Entries live in a deque, so appending never moves the existing values.
template <class K, class V>
class OrderedMap
{
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::deque<value_type>::iterator;
    using const_iterator = typename std::deque<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& entry : entries)
        {
            Set(entry.first, entry.second);
        }
    }

    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) = default;
    // Entries have a const key, so they cannot be assigned in place: assignment rebuilds.
    OrderedMap& operator=(const OrderedMap& other)
    {
        OrderedMap copy(other);
        _entries.swap(copy._entries);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other)
    {
        _entries.swap(other._entries);
        other._entries.clear();
        return *this;
    }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

    bool Contains(const K& key) const { return FindEntry(key) != _entries.end(); }

    // The value under `key`, or null when there is none. The pointer is valid until the map changes.
    V* Find(const K& key)
    {
        auto it = FindEntry(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const
    {
        auto it = FindEntry(key);
        return it == _entries.end() ? nullptr : &it->second;
    }

    // The value under `key`; throws KeyNotFoundException when there is none.
    V& At(const K& key)
    {
        V* value = Find(key);
        if (value == nullptr)
        {
            throw KeyNotFoundException("The given key was not present in the dictionary.");
        }
        return *value;
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // The value under `key`, appending a value-initialised entry when there is none.
    V& operator[](const K& key)
    {
        if (V* value = Find(key))
        {
            return *value;
        }
        return _entries.emplace_back(key, V{}).second;
    }

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(const K& key, V value)
    {
        if (V* existing = Find(key))
        {
            *existing = std::move(value);
            return;
        }
        _entries.emplace_back(key, std::move(value));
    }

    // Appends an entry without looking for its key, for a caller that knows the key is not
    // present: filling a map with many distinct keys stays linear.
    void AppendNew(K key, V value) { _entries.emplace_back(std::move(key), std::move(value)); }

    // Appends a new entry; throws DuplicateKeyException when the key is already present.
    void Add(const K& key, V value)
    {
        if (Contains(key))
        {
            throw DuplicateKeyException("An item with the same key has already been added.");
        }
        _entries.emplace_back(key, std::move(value));
    }

    // Removes the entry of `key`; false when there was none. Later entries keep their order.
    bool Erase(const K& key)
    {
        auto it = FindEntry(key);
        if (it == _entries.end())
        {
            return false;
        }
        std::deque<value_type> rest;
        for (auto& entry : _entries)
        {
            if (&entry != &*it)
            {
                rest.emplace_back(entry.first, std::move(entry.second));
            }
        }
        _entries.swap(rest);
        return true;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Equal when both hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    typename std::deque<value_type>::iterator FindEntry(const K& key)
    {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    typename std::deque<value_type>::const_iterator FindEntry(const K& key) const
    {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }

    std::deque<value_type> _entries;
};

}  // namespace Engine::Data
