/*
 * Wraps a std::vector so that both index operators pass through one check, checkedIndex, before
 * they touch the storage. Iterators and items() reach the vector directly, so they bypass that
 * check, and growing the list can invalidate them as with any vector.
 */
#pragma once

#include "platform/core/RefError.hpp"

#include <concepts>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hh {

/// A list from the scene (wheels, labels, numbers). Indexing checks bounds and throws
/// `RefError`, so a list that is too short ends the current component call, never memory.
template <class T> class List {
public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    // Explicit, so a vector never turns into a list unnoticed.
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    template <std::integral I> T& operator[](I index) { return items_[checkedIndex(index)]; }
    template <std::integral I> const T& operator[](I index) const {
        return items_[checkedIndex(index)];
    }

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    void resize(std::size_t n) { items_.resize(n); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

private:
    template <std::integral I> std::size_t checkedIndex(I index) const {
        // The std::cmp functions compare by value whatever the signedness, so -1 counts as below 0
        // and is reported as -1. A list of 3 accepts 0 to 2; an empty one accepts nothing.
        if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, items_.size()))
            throw RefError("Index " + std::to_string(index) + " is out of range for a list of " +
                           std::to_string(items_.size()));
        return static_cast<std::size_t>(index);
    }
    std::vector<T> items_;
};

} // namespace hh
