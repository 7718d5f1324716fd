// The game at a phone's size, held upright (390x844) and sideways (844x390), at the pixel
// ratio of a phone: taps on the menu's Levels button, Level 1 and the garage's Drive button
// reach the first level, which shows its sky and ground and, once the objective is closed,
// its on-screen controls. Screenshots of the menu and the level at each size are kept.
//   node tests/web/phone.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng } from './png.mjs';
import { serve, launchChromium, waitForStart, near, consoleOf } from './browser.mjs';
import { layoutOf, centre, onFace } from './layout.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? resolve(process.argv[3]) : join(root, 'screenshots');
mkdirSync(shots, { recursive: true });
const { server, url } = await serve(root);
const failures = [];
const browser = await launchChromium();

async function drive(width, height) {
  const name = `${width}x${height}`;
  const menu = layoutOf('MainMenu', width, height);
  const level = layoutOf('Level1', width, height);
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const { lines, errors } = consoleOf(page);
  let shot = null;
  const at = ([x, y]) => (y * width + x) * 4;
  const shows = (layout, object, yes = true) => (p) =>
    near(p, at(onFace(layout.rectOf(object))), layout.colourOf(object), 16) === yes;
  // The level's 16:9 view sits undistorted in the middle of the page, black beside it: sky
  // across its top and ground across its bottom, most of the way over.
  const view = width / height > 16 / 9
    ? { x0: Math.round((width - height * 16 / 9) / 2), y0: 0, w: Math.round(height * 16 / 9), h: height }
    : { x0: 0, y0: Math.round((height - width * 9 / 16) / 2), w: width, h: Math.round(width * 9 / 16) };
  const inLevel = (p) => {
    let sky = 0, ground = 0, n = 0;
    for (let x = view.x0 + 2; x < view.x0 + view.w - 2; x += 6, ++n) {
      const top = at([x, view.y0 + 4]), bottom = at([x, view.y0 + view.h - 4]);
      if (p[top + 2] > p[top] + 20) ++sky;
      if (p[bottom + 2] <= p[bottom] + 10 && p[bottom] + p[bottom + 1] > 30) ++ground;
    }
    return sky > n * 0.6 && ground > n * 0.4;
  };
  const step = async (what, test, seconds) => {
    for (let i = 0; i < seconds * 2; ++i) {
      shot = await page.screenshot({ scale: 'css' });
      if (test(decodePng(shot).pixels)) return true;
      await page.waitForTimeout(500);
    }
    writeFileSync(join(shots, `phone-${name}-${what}.png`), shot);
    failures.push(`${name}: ${what} (phone-${name}-${what}.png)`);
    return false;
  };
  const keep = (what) => writeFileSync(join(shots, `phone-${what}-${name}.png`), shot);
  const tap = (layout, object) => page.touchscreen.tap(...centre(layout.rectOf(object)));
  try {
    await page.goto(url);
    const notStarted = await waitForStart(page);
    if (notStarted) throw new Error(notStarted);
    if (!await step('menu', shows(menu, 'LevelsButton'), 90)) return;
    keep('menu');
    await tap(menu, 'LevelsButton');
    if (!await step('levels', shows(menu, 'Level1Button'), 20)) return;
    await tap(menu, 'Level1Button');
    if (!await step('garage', shows(menu, 'PlayButton'), 20)) return;
    await tap(menu, 'PlayButton');
    if (!await step('level', (p) => lines.includes('scene: loading Level1') && inLevel(p), 120))
      return;
    // The objective shows first; its button closes it, then the controls are the player's.
    if (!await step('objective', shows(level, 'CloseObjective'), 30)) return;
    await tap(level, 'CloseObjective');
    if (!await step('objective closed', shows(level, 'CloseObjective', false), 10)) return;
    await page.waitForTimeout(1500);
    shot = await page.screenshot({ scale: 'css' });
    keep('level1');
    const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (drawn[0] < width || drawn[1] < height)
      failures.push(`${name}: the game draws only ${drawn.join('x')} pixels into the page`);
  } catch (e) {
    failures.push(`${name}: ${e}`);
  } finally {
    if (errors.length)
      failures.push(`${name}: console errors:\n  ${[...new Set(errors)].slice(0, 10).join('\n  ')}`);
    await context.close();
  }
}

try {
  await drive(844, 390);
  await drive(390, 844);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web phone test failed (screenshots in ${shots}):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web phone test passed: taps reach level 1 at 844x390 and 390x844');
