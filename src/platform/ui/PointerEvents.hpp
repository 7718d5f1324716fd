#pragma once

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerListener.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace hh {

/// A pointer-event dispatcher an element's object carries, so components elsewhere can
/// hear its pointer: a list of entries, each a kind of event and the handlers it calls, in
/// order, each guarded.
class PointerEvents : public Component, public PointerListener {
public:
    static constexpr std::string_view kType = "PointerEvents";

    enum class Kind { Down, Drag, Up };
    using Handler = std::function<void(const PointerEvent&)>;
    struct Entry {
        Kind kind = Kind::Down;
        std::vector<Handler> handlers;
    };
    std::vector<Entry> entries; ///< made in code; a scene writes none

    /// Adds an entry calling `handler` for `kind`, after those already there.
    void add(Kind kind, Handler handler) { entries.push_back({kind, {std::move(handler)}}); }

    void onPointerDown(const PointerEvent& e) override { dispatch(Kind::Down, e); }
    void onDrag(const PointerEvent& e) override { dispatch(Kind::Drag, e); }
    void onPointerUp(const PointerEvent& e) override { dispatch(Kind::Up, e); }

private:
    void dispatch(Kind kind, const PointerEvent& e);
};

} // namespace hh
