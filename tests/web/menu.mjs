// The browser build in headless Chromium: the page loads, the game starts on WebGL 2 and
// shows its main menu (its pixels checked, portrait and landscape), and nothing is reported
// as an error in the browser's console.
//   node tests/web/menu.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng } from './png.mjs';
import { serve, launchChromium, waitForStart, near } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? resolve(process.argv[3]) : join(root, 'screenshots');
mkdirSync(shots, { recursive: true });
const { server, url } = await serve(root);

// The main menu's own colours (its title bar and buttons), within a little of rounding.
const menuColours = JSON.parse(readFileSync(new URL('./menu-colours.json', import.meta.url)));

function look(png) {
  const { pixels } = decodePng(png);
  const first = [pixels[0], pixels[1], pixels[2]];
  let uniform = true;
  const found = menuColours.map(() => 0);
  for (let i = 0; i < pixels.length; i += 4) {
    if (uniform && !near(pixels, i, first)) uniform = false;
    menuColours.forEach((c, k) => { if (near(pixels, i, c.rgb)) found[k]++; });
  }
  const missing = menuColours.filter((c, k) => found[k] < c.atLeast).map((c) => c.name);
  return { uniform, missing };
}

const browser = await launchChromium();
const failures = [];
try {
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const name = `menu-${width}x${height}`;
    const context = await browser.newContext({ viewport: { width, height } });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url);
    const notStarted = await waitForStart(page);
    if (notStarted) {
      failures.push(`${name}: ${notStarted}`);
    } else {
      // Past the splash, the menu: looked for once a second.
      let seen = null;
      for (let second = 0; second < 60; ++second) {
        await page.waitForTimeout(1000);
        const png = await page.screenshot();
        seen = look(png);
        writeFileSync(join(shots, `${name}.png`), png);
        if (!seen.uniform && seen.missing.length === 0) break;
      }
      if (seen.uniform) failures.push(`${name}: the page is all one colour`);
      const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      if (drawn[0] !== width || drawn[1] !== height)
        failures.push(`${name}: the game draws ${drawn.join('x')} pixels into the page`);
      if (seen.missing.length) failures.push(`${name}: no ${seen.missing.join(', ')} on the page`);
    }
    if (errors.length) failures.push(`${name}: console errors:\n  ${errors.join('\n  ')}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web test failed (screenshots in ${shots}):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log(`web test passed: the menu shows in Chromium at 390x844 and 844x390 (${shots})`);
