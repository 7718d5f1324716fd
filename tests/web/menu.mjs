// The browser build in headless Chromium: the page loads, the game starts on WebGL 2 and
// shows its main menu (its pixels checked, portrait and landscape), and nothing is reported
// as an error in the browser's console.
//   node tests/web/menu.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { mkdirSync, readFileSync, existsSync, writeFileSync } from 'node:fs';
import { join, extname, resolve } from 'node:path';
import { homedir } from 'node:os';
import { decodePng } from './png.mjs';

const cache = process.env.HILLHAUL_WEB_CACHE ||
  join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'hillhaul-web');
const { chromium } = createRequire(join(cache, 'node') + '/')('playwright-core');

const root = resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? resolve(process.argv[3]) : join(root, 'screenshots');
mkdirSync(shots, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const file = join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(root) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/hillhaul.html`;

// The main menu's own colours (its title bar and buttons), within a little of rounding.
const menuColours = JSON.parse(readFileSync(new URL('./menu-colours.json', import.meta.url)));
const near = (p, i, c) => Math.abs(p[i] - c[0]) <= 12 && Math.abs(p[i + 1] - c[1]) <= 12 &&
  Math.abs(p[i + 2] - c[2]) <= 12;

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

const browser = await chromium.launch({
  executablePath: process.env.HILLHAUL_CHROMIUM || '/usr/lib/chromium/chromium',
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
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
    await page.waitForFunction(() => document.body.dataset.started, null, { timeout: 120000 });
    const started = await page.evaluate(() => document.body.dataset.started);
    if (started !== 'yes') {
      failures.push(`${name}: the game did not start: ` +
        await page.evaluate(() => document.getElementById('message')?.textContent));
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
