// The browser build driven by touch, as on a phone: taps on the main menu's Levels button,
// Level 1 and, in the garage, Next, Buy (the second truck) and Drive reach the first level
// (the game's "scene: loading Level1" line on the console and the level's sky and ground on
// the page). Then a reload of the page keeps the progress: the level list's coin count
// shows what was left after the purchase, not the first run's coins, and the garage shows
// the bought truck without its Buy button.
//   node tests/web/road.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
// HILLHAUL_WEB_VERBOSE=1 prints the console lines of the page at the end.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng } from './png.mjs';
import { serve, launchChromium, waitForStart, near, consoleOf } from './browser.mjs';
import { layoutOf, centre, onFace } from './layout.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? resolve(process.argv[3]) : join(root, 'screenshots');
mkdirSync(shots, { recursive: true });
const { server, url } = await serve(root);

const [width, height] = [1280, 720];
const { rectOf, colourOf } = layoutOf('MainMenu', width, height);
const rgb = (c) => c.map((v) => Math.round(v * 255));

const failures = [];
const browser = await launchChromium();
let shot = null;
const save = (name) => writeFileSync(join(shots, `road-${name}.png`), shot);

// Screenshots once every half second until `test(pixels)` holds; false after `seconds`.
async function waitFor(page, test, seconds = 60) {
  for (let i = 0; i < seconds * 2; ++i) {
    shot = await page.screenshot();
    if (test(decodePng(shot).pixels)) return true;
    await page.waitForTimeout(500);
  }
  return false;
}
const at = (pixels, [x, y]) => (y * width + x) * 4;
const shows = (name, yes = true) => (pixels) =>
  near(pixels, at(pixels, onFace(rectOf(name))), colourOf(name), 16) === yes;

// The coin label's glyphs: the pixels in its rectangle of its yellow, whatever lies behind.
const coinYellow = rgb([1, 0.84, 0.25]);
function coinGlyphs(pixels, name) {
  const r = rectOf(name);
  const set = new Set();
  for (let y = Math.round(r.top); y < Math.round(r.bottom); ++y)
    for (let x = Math.round(r.left); x < Math.round(r.right); ++x)
      if (near(pixels, at(pixels, [x, y]), coinYellow, 40)) set.add(y * width + x);
  return set;
}
// How alike two glyph sets are: shared pixels over all pixels of either (1: the same).
function likeness(a, b) {
  let shared = 0;
  for (const p of a) if (b.has(p)) ++shared;
  return shared / Math.max(1, a.size + b.size - shared);
}

// Sky at the top of the picture (blue above red) and ground at the bottom (not).
function level(pixels) {
  let sky = 0, ground = 0;
  for (let x = 0; x < width; x += 8) {
    const top = at(pixels, [x, 4]), bottom = at(pixels, [x, height - 4]);
    if (pixels[top + 2] > pixels[top] + 20) ++sky;
    if (pixels[bottom + 2] <= pixels[bottom]) ++ground;
  }
  return sky > width / 8 * 0.6 && ground > width / 8 * 0.6;
}

async function step(page, what, done, seconds) {
  const ok = await waitFor(page, done, seconds);
  save(what);
  if (ok) return true;
  failures.push(`${what} (road-${what}.png)`);
  return false;
}

try {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
  const page = await context.newPage();
  const { lines, errors } = consoleOf(page);
  const tap = (name) => page.touchscreen.tap(...centre(rectOf(name)));

  await page.goto(url);
  const notStarted = await waitForStart(page);
  if (notStarted) throw new Error(notStarted);
  let fresh = null, bought = null;
  const run = async () => {
    if (!await step(page, 'menu-shown', shows('LevelsButton'), 90)) return;
    await tap('LevelsButton');
    if (!await step(page, 'levels-after-tap', shows('Level1Button'), 20)) return;
    fresh = coinGlyphs(decodePng(shot).pixels, 'Coins');
    await tap('Level1Button');
    if (!await step(page, 'garage-after-tap', shows('NextButton'), 20)) return;
    await tap('NextButton');
    if (!await step(page, 'buy-shown', shows('BuyButton'), 20)) return;
    await tap('BuyButton');
    if (!await step(page, 'bought', shows('BuyButton', false), 20)) return;
    bought = coinGlyphs(decodePng(shot).pixels, 'GarageCoins');
    save('garage');
    await tap('PlayButton');
    if (!await step(page, 'level-shown', (p) =>
      lines.includes('scene: loading Level1') && level(p), 120)) return;
    save('level1');
  };
  await run();

  if (fresh && bought) {
    await page.reload();
    const again = await waitForStart(page);
    if (again) throw new Error(`after the reload, ${again}`);
    if (await step(page, 'menu-after-reload', shows('LevelsButton'), 90)) {
      await tap('LevelsButton');
      if (await step(page, 'levels-after-reload', shows('Level1Button'), 20)) {
        save('levels-after-reload');
        const kept = coinGlyphs(decodePng(shot).pixels, 'Coins');
        const asBought = likeness(kept, bought), asFresh = likeness(kept, fresh);
        if (kept.size === 0 || asBought < 0.9 || asFresh > 0.75)
          failures.push(`after the reload the coins read like ${asFresh.toFixed(2)} the first ` +
            `run's and ${asBought.toFixed(2)} what was left after buying (road-levels-after-reload.png)`);
        // The bought truck is still owned: the garage opens on the chosen truck; Prev then
        // Next lands on truck 1 from either end (no wrap-around), where the first visit
        // showed Buy.
        await tap('Level1Button');
        if (await step(page, 'garage-after-reload', shows('NextButton'), 20)) {
          await tap('PrevButton');
          await page.waitForTimeout(500);
          await tap('NextButton');
          await page.waitForTimeout(1000);
          await step(page, 'bought-truck-after-reload', (p) =>
            shows('NextButton')(p) && shows('BuyButton', false)(p), 10);
        }
      }
    }
  }
  if (process.env.HILLHAUL_WEB_VERBOSE) console.log(lines.join('\n'));
  if (errors.length)
    failures.push(`console errors:\n  ${[...new Set(errors)].slice(0, 10).join('\n  ')}`);
  await context.close();
} catch (e) {
  failures.push(String(e));
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web road test failed (screenshots in ${shots}):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web road test passed: taps reach level 1 and a reload keeps the coins and the bought truck');
