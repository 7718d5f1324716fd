/*
 * Turns the scene tree and the overlay's texts into one flat list of coloured, textured quads,
 * back to front. A depth-first walk carries the parent's placement and the opacity gathered so
 * far, and an object with a rectangle appends its own quads before its children append theirs.
 * Rectangles have y up from the bottom-left while the list has y down from the top-left, so box
 * and label corners are flipped on the way out. Textures enter the list on first use and are
 * referred to by index, which ties a builder and its index maps to the single list it fills.
 */
#include "platform/ui/UiDrawBuilder.hpp"

#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ModalPanel.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScreen.hpp"
#include "platform/ui/font/FontLibrary.hpp"
#include "platform/ui/font/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace hh {

namespace {

// The look of the controls that have no picture of their own.
constexpr Color kButtonFace{0.2f, 0.36f, 0.58f, 1};
constexpr Color kTrack{0.08f, 0.09f, 0.1f, 0.75f};
constexpr Color kFill{0.35f, 0.75f, 0.3f, 1};
constexpr Color kHandle{0.96f, 0.96f, 0.96f, 1};
constexpr Color kBoxEdge{0.08f, 0.09f, 0.1f, 0.9f};
constexpr Color kBox{0.96f, 0.96f, 0.96f, 1};
constexpr Color kCheck{0.2f, 0.62f, 0.25f, 1};

using Box = UiRect::Box;
using Placement = UiRect::Placement;

// Multiplies opacity along with colour, so a tint with an alpha of 0.5 also halves the opacity of
// a button's face.
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

/// A font size in layout units as whole screen pixels: text is baked at the size it is
/// drawn, so scaled text stays as sharp as text at its own size. No smaller than `floor`
/// pixels (the screen's smallest readable size; 0 for none).
int scaledFontSize(int size, float scale, float floor) {
    // A size of zero or less passes through untouched, so the floor does not lift it to a readable
    // size.
    if (size <= 0) return size;
    const int scaled =
        scale == 1 ? size
                   : std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    // Rounding the floor up keeps the result from falling below it: size 20 at scale 0.4 gives 8,
    // and a floor of 11.2 lifts that to 12. The floor applies at scale 1 too.
    return std::max(scaled, static_cast<int>(std::ceil(floor)));
}

/// Makes the list: walks the scene once from its top objects down.
class Builder {
public:
    // Keeps references to the scene and the list, so both must outlive the builder. The list's
    // height has to be set before the walk, because the flips between y up and y down subtract
    // from it.
    Builder(const Scene& scene, UiDrawList& out)
        : scene_(scene), out_(out), router_(scene.findSystem<PointerRouter>()) {
        // The list covers the whole screen; the layout fills its drawn area.
        const auto* ui = scene.context().services().find<UiScreen>();
        const Vector2 screen = ui ? ui->size() : UiRect::screenBox(scene).size();
        out_.width = screen.x;
        out_.height = screen.y;
        screenClip_ = {0, 0, out_.width, out_.height};
        if (const auto* s = scene.context().services().find<UiScreen>())
            minimumText_ = s->minimumTextSize();
    }

    // `inherited` is the product of the opacities above this object: under a parent at 0.5, an
    // object whose own graphics give 0.5 is drawn at 0.25. An object without a UiRect draws
    // nothing itself, but hands its children the placement it was given and its graphics' share of
    // the opacity.
    void walk(const SceneObject& o, const Placement& parent, float inherited) {
        if (!o.alive() || !o.activeSelf()) return; // a hidden object hides all under it
        float own = 1;
        for (const Ref<Graphic>& g : o.components<Graphic>())
            if (g->enabled()) own *= g->alpha();
        Placement placed = parent;
        if (Ref<UiRect> rect = o.component<UiRect>()) {
            // The shade below goes in before the panel's own quads, so it dims what was drawn
            // earlier and leaves the panel, its children and later siblings at full brightness.
            placed = rect->placeIn(parent);
            if (Ref<ModalPanel> modal = o.component<ModalPanel>(); modal && modal->enabled())
                shadeScreen(modal->shade, inherited * own);
            drawElements(o, placed, inherited * own);
        }
        for (const SceneObject* child : o.children())
            walk(*child, placed, inherited * own);
    }

    // The overlay's rectangle and font size are taken as they stand, in pixels with y down: no
    // layout scale, minimum size or flip is applied.
    void overlayText(const Overlay::Text& t) {
        const UiDrawList::Rect box{t.rect.x, t.rect.y, t.rect.width, t.rect.height};
        const GlyphAtlas* atlas = atlasFor(t.style.fontSize, false);
        if (!atlas) return;
        out_.textSizes.push_back(t.style.fontSize);
        const int texture = bitmapTexture(atlas->bitmap());
        const UiDrawList::Rect clip = intersect(box, screenClip_);
        TextLayout layout(*atlas, static_cast<float>(t.style.fontSize));
        for (const TextLayout::Quad& q : layout.layOut(t.text, box, t.style.alignment, true)) {
            UiDrawList::Quad quad;
            quad.corners = {Vector2{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}};
            quad.uvMin = {q.u0, q.v0};
            quad.uvMax = {q.u1, q.v1};
            quad.color = t.style.color;
            quad.texture = texture;
            quad.clip = clip;
            // Must come before the quad is added: the list's size at this moment is the index the
            // new quad gets.
            out_.glyphQuads.push_back(out_.quads.size());
            out_.quads.push_back(quad);
        }
    }

private:
    /// Dims all drawn so far, the whole screen over (bars beside the drawn area too).
    void shadeScreen(Color shade, float alpha) {
        // A default placement has no turn and no shift, so the box below is in screen pixels,
        // wherever the panel itself sits.
        UiRect::Placement whole;
        box(whole, {{0, 0}, {out_.width, out_.height}}, faded(shade, alpha), -1);
    }

    void drawElements(const SceneObject& o, const Placement& at, float alpha) {
        Ref<Image> image = o.component<Image>();
        // A disabled image counts as none: a button then falls back to the plain face colour, and
        // an image on its own is not drawn.
        if (image && !image->enabled()) image = {};
        if (Ref<Button> button = o.component<Button>()) {
            // A button whose component is off is still drawn, in its disabled colour. The router
            // may be null, and then no button shows as pressed.
            const bool disabled = !button->interactable || !button->isActiveAndEnabled();
            const bool pressed = !disabled && router_ && router_->pressed(o);
            const Color tint = disabled  ? button->disabledColor
                               : pressed ? button->pressedColor
                                         : button->normalColor;
            const Color face = image ? ownColor(*image) : kButtonFace;
            box(at, at.box, faded(times(face, tint), alpha), image ? sprite(*image) : -1);
        } else if (Ref<HoldButton> hold = o.component<HoldButton>()) {
            const Color tint = hold->held() ? hold->pressedColor : hold->normalColor;
            const Color face = image ? ownColor(*image) : kButtonFace;
            box(at, at.box, faded(times(face, tint), alpha), image ? sprite(*image) : -1);
        } else if (image) {
            box(at, at.box, faded(ownColor(*image), alpha), sprite(*image));
        }
        // Slider, toggle and label are tested apart from the chain above, so a label on the same
        // object as a button lands on top of the button's face.
        if (Ref<Slider> slider = o.component<Slider>(); slider && slider->enabled())
            drawSlider(*slider, at, alpha);
        if (Ref<Toggle> toggle = o.component<Toggle>(); toggle && toggle->enabled())
            drawToggle(*toggle, at, toggle->interactable ? alpha : alpha * 0.5f);
        if (Ref<Label> label = o.component<Label>(); label && label->enabled())
            drawLabel(*label, at, alpha);
    }

    /// A graphic's colour tinted by its fade's colour; its opacity comes from the walk.
    static Color ownColor(const Graphic& g) {
        const Color tint = g.fadeColor();
        return {g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a};
    }

    void drawSlider(const Slider& s, const Placement& at, float alpha) {
        const Box& b = at.box;
        const Vector2 size = b.size();
        const float span = s.maxValue - s.minValue;
        // Equal limits would divide by zero, so such a slider reads as empty. With limits 0 and
        // 10, a value of 2.5 gives 0.25, and a track 200 pixels wide is filled for 50.
        const float along = span != 0 ? std::clamp((s.value() - s.minValue) / span, 0.0f, 1.0f) : 0;
        const float u = at.scale; // the pixels of a layout unit
        // `band` is half the track's thickness, as it is applied on both sides of `mid`: a slider
        // 20 pixels high at scale 1 gives max(4, 7) / 2 = 3.5.
        const float mid = b.min.y + size.y / 2, band = std::max(4.0f * u, size.y * 0.35f) / 2;
        const float x = b.min.x + along * size.x;
        box(at, {{b.min.x, mid - band}, {b.max.x, mid + band}}, faded(kTrack, alpha), -1);
        box(at, {{b.min.x, mid - band}, {x, mid + band}}, faded(kFill, alpha), -1);
        if (!s.interactable) return; // a gauge: nothing to take hold of
        const float handle = std::clamp(size.y * 0.4f, 6.0f * u, 24.0f * u) / 2;
        // Holds the handle's centre half a handle in from either end: with a half width of 8, a
        // slider at its minimum has its handle centred 8 pixels from the left edge.
        const float hx = std::clamp(x, b.min.x + handle, b.max.x - handle);
        box(at, {{hx - handle, b.min.y + size.y * 0.1f}, {hx + handle, b.max.y - size.y * 0.1f}},
            faded(kHandle, alpha), -1);
    }

    void drawToggle(const Toggle& t, const Placement& at, float alpha) {
        const Box& b = at.box;
        // The tick box is a square on the shorter side, set against the left edge and centred
        // vertically. An element 100 by 20 at scale 1 has side 20, edge 1.6 and inset 4.8, leaving
        // a check 10.4 pixels wide.
        const float side = std::min(b.size().x, b.size().y);
        const float mid = b.min.y + b.size().y / 2;
        const Box outer{{b.min.x, mid - side / 2}, {b.min.x + side, mid + side / 2}};
        const float edge = std::max(at.scale, side * 0.08f), inset = side * 0.24f;
        box(at, outer, faded(kBoxEdge, alpha), -1);
        box(at, {outer.min + Vector2{edge, edge}, outer.max - Vector2{edge, edge}},
            faded(kBox, alpha), -1);
        if (t.isOn())
            box(at, {outer.min + Vector2{inset, inset}, outer.max - Vector2{inset, inset}},
                faded(kCheck, alpha), -1);
    }

    void drawLabel(const Label& label, const Placement& at, float alpha) {
        if (label.text.empty()) return;
        const int size = scaledFontSize(label.fontSize, at.scale, minimumText_);
        const GlyphAtlas* atlas = atlasFor(size, label.fontStyle == Label::FontStyle::Bold);
        if (!atlas) return;
        // Laid out in the label's own unturned frame with y down, then carried to the screen.
        const Box& b = at.box;
        // The box's top edge becomes the frame's y: on a screen 720 high, a box from y 600 to 700
        // gives a frame at y 20, 100 high.
        const UiDrawList::Rect frame{b.min.x, out_.height - b.max.y, b.size().x, b.size().y};
        out_.textSizes.push_back(size);
        const int texture = bitmapTexture(atlas->bitmap());
        const Color color = faded(ownColor(label), alpha);
        // The clip is the upright rectangle around the turned box, so a turned label may show text
        // slightly outside its own box.
        const UiDrawList::Rect clip = intersect(boundsOf(at, b), screenClip_);
        TextLayout layout(*atlas, static_cast<float>(size));
        for (const TextLayout::Quad& q :
             layout.layOut(label.text, frame, label.alignment, label.wrap)) {
            UiDrawList::Quad quad;
            // Undoes the frame's flip first, because the placement turns points with y up;
            // `screen` then flips the result back.
            auto corner = [&](float x, float y) { return screen(at, {x, out_.height - y}); };
            quad.corners = {corner(q.x0, q.y0), corner(q.x1, q.y0), corner(q.x1, q.y1),
                            corner(q.x0, q.y1)};
            quad.uvMin = {q.u0, q.v0};
            quad.uvMax = {q.u1, q.v1};
            quad.color = color;
            quad.texture = texture;
            quad.clip = clip;
            out_.glyphQuads.push_back(out_.quads.size());
            out_.quads.push_back(quad);
        }
    }

    /// A point of an element's unturned frame (y up) in the list's pixels (y down).
    Vector2 screen(const Placement& at, Vector2 local) const {
        const Vector2 p = at.toScreen(local);
        return {p.x, out_.height - p.y};
    }

    // The box has y up, so its top-left is (min.x, max.y). The order is the one Quad expects,
    // which keeps the texture upright.
    std::array<Vector2, 4> corners(const Placement& at, const Box& b) const {
        return {screen(at, {b.min.x, b.max.y}), screen(at, b.max), screen(at, {b.max.x, b.min.y}),
                screen(at, b.min)};
    }

    UiDrawList::Rect boundsOf(const Placement& at, const Box& b) const {
        UiDrawList::Quad q;
        q.corners = corners(at, b);
        return q.bounds();
    }

    static UiDrawList::Rect intersect(const UiDrawList::Rect& a, const UiDrawList::Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
        // Rectangles that do not meet give a width or height of 0, not a negative one.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    void box(const Placement& at, const Box& b, Color color, int texture) {
        // Invisible and empty boxes add no quad, which covers a slider's fill at its minimum and a
        // shade faded to nothing.
        if (color.a <= 0 || b.size().x <= 0 || b.size().y <= 0) return;
        UiDrawList::Quad q;
        q.corners = corners(at, b);
        q.color = color;
        q.texture = texture;
        q.clip = screenClip_;
        out_.quads.push_back(q);
    }

    int sprite(const Image& image) {
        if (image.picture) return bitmapTexture(image.picture);
        if (image.sprite.empty()) return -1;
        // Images with the same path share one texture entry. The -1 is a placeholder, replaced
        // below by the index the new entry gets. If the asset cannot be resolved, the entry is
        // still added, with an empty `file`.
        auto [it, fresh] = sprites_.try_emplace(image.sprite.path, -1);
        if (fresh) {
            UiDrawList::Texture t;
            t.sprite = image.sprite.path;
            if (auto file = resolveAsset(scene_.context().assetsDir(), image.sprite.path))
                t.file = file.value();
            it->second = static_cast<int>(out_.textures.size());
            out_.textures.push_back(std::move(t));
        }
        return it->second;
    }

    int bitmapTexture(const std::shared_ptr<const UiBitmap>& bitmap) {
        // Keyed by address, which stays unique during the build because the texture entry holds a
        // share of the bitmap and keeps it alive.
        auto [it, fresh] = bitmaps_.try_emplace(bitmap.get(), -1);
        if (fresh) {
            UiDrawList::Texture t;
            t.bitmap = bitmap;
            it->second = static_cast<int>(out_.textures.size());
            out_.textures.push_back(std::move(t));
        }
        return it->second;
    }

    // Can return null, in which case the callers skip the text and record no size for it.
    const GlyphAtlas* atlasFor(int size, bool bold) {
        const auto file = scene_.context().assetsDir() / "fonts" /
                          (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        return FontLibrary::shared().atlas(file, size);
    }

    const Scene& scene_;
    UiDrawList& out_;
    const PointerRouter* router_;
    UiDrawList::Rect screenClip_;
    float minimumText_ = 0;
    std::map<std::string, int> sprites_;
    std::map<const UiBitmap*, int> bitmaps_;
};

} // namespace

UiDrawList buildUiDrawList(const Scene& scene, const Overlay& overlay) {
    UiDrawList list;
    Builder builder(scene, list);
    const Placement screen = UiRect::screenPlacement(scene);
    // Starts from parentless objects alone, since the walk reaches the rest through their parents;
    // starting from a child as well would draw it twice.
    for (const auto& o : scene.objects())
        if (!o->parent()) builder.walk(*o, screen, 1);
    for (const Overlay::Text& t : overlay.texts())
        builder.overlayText(t);
    return list;
}

} // namespace hh
