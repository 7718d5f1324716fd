#pragma once

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ModalPanel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hh::test {

/// A control or words a player sees: the screen rectangle of an active Button, HoldButton,
/// Toggle, Slider or Label with text. The parts of a control (a button's caption) are its own.
struct ScreenElement {
    std::string name;
    UiRect::Box box;
};

inline void collectElements(SceneObject& o, std::vector<ScreenElement>& out) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    const Ref<UiRect> rect = o.component<UiRect>();
    const bool control = o.component<Button>() || o.component<HoldButton>() ||
                         o.component<Toggle>() || o.component<Slider>();
    const Ref<Label> label = o.component<Label>();
    if (rect && (control || (label && !label->text.empty()))) {
        const auto corners = rect->worldCorners();
        UiRect::Box b{corners[0], corners[0]};
        for (Vector2 c : corners) {
            b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
            b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
        }
        out.push_back({o.name(), b});
    }
    if (control) return;
    for (SceneObject* child : o.children())
        collectElements(*child, out);
}

inline void topmostModal(SceneObject& o, SceneObject*& found) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    if (ModalPanel::holds(o)) found = &o;
    for (SceneObject* child : o.children())
        topmostModal(*child, found);
}

/// What the player sees on top: the elements of the topmost modal panel shown (the last in
/// hierarchy order), or of the whole screen when none is.
inline std::vector<ScreenElement> elementsOnTop(Scene& scene) {
    SceneObject* modal = nullptr;
    for (auto& o : scene.objects())
        if (!o->parent()) topmostModal(*o, modal);
    std::vector<ScreenElement> out;
    if (modal) {
        collectElements(*modal, out);
    } else {
        for (auto& o : scene.objects())
            if (!o->parent()) collectElements(*o, out);
    }
    return out;
}

/// Fails the test for each element outside `view` and each two that overlap (edges may
/// touch; half a pixel of rounding allowed).
inline void expectApartAndInside(const std::vector<ScreenElement>& seen, const UiRect::Box& view) {
    const float e = 0.5f;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const UiRect::Box& a = seen[i].box;
        EXPECT_TRUE(a.min.x >= view.min.x - e && a.min.y >= view.min.y - e &&
                    a.max.x <= view.max.x + e && a.max.y <= view.max.y + e)
            << seen[i].name << " lies outside the drawn area";
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const UiRect::Box& b = seen[j].box;
            EXPECT_FALSE(a.min.x < b.max.x - e && b.min.x < a.max.x - e && a.min.y < b.max.y - e &&
                         b.min.y < a.max.y - e)
                << seen[i].name << " overlaps " << seen[j].name;
        }
    }
}

} // namespace hh::test
