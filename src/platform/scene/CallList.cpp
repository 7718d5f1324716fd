/*
 * Keeps components sorted by creation number while walks over them may be running. Outside a walk,
 * insert and remove edit entries_ directly. During one, insert queues in added_ and remove blanks
 * the slot, so the walk's indices stay valid. When the last nested walk ends, settle brings both
 * back into one sorted list.
 */
#include "platform/scene/CallList.hpp"

#include <algorithm>

namespace hh {

void CallList::insert(Component& c, std::uint64_t order) {
    if (walks_ > 0) {
        added_.push_back({order, &c});
        return;
    }
    // Most components join in creation order, at the end; one enabled again goes in its place.
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({order, &c});
        return;
    }
    auto at = std::upper_bound(entries_.begin(), entries_.end(), order,
                               [](std::uint64_t o, const Entry& e) { return o < e.order; });
    entries_.insert(at, {order, &c});
}

void CallList::remove(const Component& c, std::uint64_t order) {
    // The queue is searched first: a component removed and added again during one walk has a blank
    // slot in entries_ and its live entry here.
    if (auto it = std::find_if(added_.begin(), added_.end(),
                               [&](const Entry& e) { return e.component == &c; });
        it != added_.end()) {
        added_.erase(it);
        return;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (it == entries_.end() || it->component != &c) return;
    if (walks_ > 0) {
        it->component = nullptr;
        ++blanks_;
    } else {
        entries_.erase(it);
    }
}

std::vector<Component*> CallList::takeAll() {
    settle();
    std::vector<Component*> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.component);
    entries_.clear();
    return out;
}

// Blank slots are subtracted and queued entries count at once: 5 slots with 1 blank and 2 queued
// give 6.
std::size_t CallList::size() const {
    return entries_.size() - blanks_ + added_.size();
}

void CallList::settle() {
    if (blanks_ > 0) {
        // Blanks go before the merge, so a component that was removed and added again ends up
        // listed once.
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        blanks_ = 0;
    }
    if (added_.empty()) return;
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    std::sort(added_.begin(), added_.end(), byOrder);
    auto middle = static_cast<std::ptrdiff_t>(entries_.size());
    entries_.insert(entries_.end(), added_.begin(), added_.end());
    std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), byOrder);
    added_.clear();
}

} // namespace hh
