#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh {

class Component;

/// Components in creation order that one kind of call goes to. A walk may add and remove
/// entries from inside its calls: a removed entry is skipped from then on, an added one
/// waits for the walk to end (it gets the next walk's call), and the list is tidied then.
class CallList {
public:
    /// Adds `c`, which has creation number `order` (higher: made later).
    void insert(Component& c, std::uint64_t order);
    /// Removes `c` (added with creation number `order`); nothing when it is not there.
    void remove(const Component& c, std::uint64_t order);

    /// Calls `f(Component&)` for every entry, in creation order.
    template <class F> void walk(F&& f) {
        Walking walking(*this);
        // Entries are only blanked during a walk, never moved, so the size is fixed.
        for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
            if (Component* c = entries_[i].component) f(*c);
    }

    /// Empties the list, handing back what it held in creation order.
    std::vector<Component*> takeAll();

    /// How many components the list holds (those added during a walk count once it ends).
    std::size_t size() const;
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        std::uint64_t order;
        Component* component; ///< null: removed during a walk
    };
    class Walking {
    public:
        explicit Walking(CallList& list) : list_(list) { ++list_.walks_; }
        ~Walking() {
            if (--list_.walks_ == 0) list_.settle();
        }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;

    private:
        CallList& list_;
    };

    /// Drops blanked entries and merges what was added during the walk.
    void settle();

    std::vector<Entry> entries_; ///< sorted by creation number
    std::vector<Entry> added_;   ///< added during a walk, in the order they came
    int walks_ = 0;
    std::size_t blanks_ = 0;
};

} // namespace hh
