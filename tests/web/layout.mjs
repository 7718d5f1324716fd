// Where the game's user interface puts a scene's objects on a page of a given size, as the
// game lays it out: in the 16:9 area the scene's camera is drawn in (bars beside or above
// it), each rectangle from its parent's by anchors (fractions) and offsets (reference
// pixels, y up), the offsets scaled by the area's UI scale, min(w/1280, h/720); a frame
// marked `safeArea` from the area within the screen's default safe area (a page 2:1 or
// longer keeps 12 % of its height clear at each side and 5 % at the bottom).
import { readFileSync } from 'node:fs';

/// The layout of scene NAME (assets/scenes/NAME.json) on a page of `width` x `height` pixels.
export function layoutOf(name, width, height) {
  const scene = JSON.parse(readFileSync(new URL(`../../assets/scenes/${name}.json`, import.meta.url)));
  const byId = new Map(scene.objects.map((o) => [o.id, o]));
  const w16 = Math.min(width, height * 16 / 9), h9 = Math.min(height, width * 9 / 16);
  const view = [(width - w16) / 2, (height - h9) / 2, (width + w16) / 2, (height + h9) / 2];
  const scale = Math.min(w16 / 1280, h9 / 720);
  const inset = width >= 2 * height ? [0.12 * height, 0.05 * height, 0.12 * height, 0] : [0, 0, 0, 0];
  const safe = [Math.max(view[0], inset[0]), Math.max(view[1], inset[1]),
    Math.min(view[2], width - inset[2]), Math.min(view[3], height - inset[3])];
  const find = (objectName) => {
    const object = scene.objects.find((o) => o.name === objectName);
    if (!object) throw new Error(`no ${objectName} in ${name}`);
    return object;
  };
  /// An object's rectangle on the page, in pixels from the top left.
  const rectOf = (objectName) => {
    const chain = [];
    for (let o = find(objectName); o; o = byId.get(o.parent)) chain.unshift(o);
    let [x0, y0, x1, y1] = view;
    for (const o of chain) {
      const rect = o.components.find((c) => c.type === 'UiRect')?.fields;
      if (!rect) continue;
      if (rect.safeArea) [x0, y0, x1, y1] = safe;
      const [w, h] = [x1 - x0, y1 - y0];
      [x0, y0, x1, y1] = [x0 + rect.anchorMin[0] * w + rect.offsetMin[0] * scale,
        y0 + rect.anchorMin[1] * h + rect.offsetMin[1] * scale,
        x0 + rect.anchorMax[0] * w + rect.offsetMax[0] * scale,
        y0 + rect.anchorMax[1] * h + rect.offsetMax[1] * scale];
    }
    return { left: x0, right: x1, top: height - y1, bottom: height - y0 };
  };
  const rgb = (c) => c.map((v) => Math.round(v * 255));
  /// The colour of an object's Image, 0..255.
  const colourOf = (objectName) => rgb(find(objectName).components
    .find((c) => c.type === 'Image').fields.color);
  return { rectOf, colourOf, scale };
}

export const centre = (r) => [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
/// A point on a button's own colour: inside its left edge, clear of its centred text.
export const onFace = (r) => [Math.round(r.left + Math.max(3, (r.right - r.left) * 0.04)),
  Math.round((r.top + r.bottom) / 2)];
