// The page as a phone sees it: the game's drawing follows the page through a rotation at no
// more than two pixels a point, laid out for the new shape; full screen is asked of the
// browser on the first touch, and on a key once the game wants it, never without the
// player; the loading bar fills while the packed assets arrive and a failed load says so;
// More Games opens the game's address in a new tab. No console errors on the way.
//   node tests/web/page.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng } from './png.mjs';
import { serve, launchChromium, waitForStart, near, consoleOf } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? resolve(process.argv[3]) : join(root, 'screenshots');
mkdirSync(shots, { recursive: true });
const { server, url } = await serve(root);
const menuColours = JSON.parse(readFileSync(new URL('./menu-colours.json', import.meta.url)));
const mainMenu = JSON.parse(readFileSync(new URL('../../assets/scenes/MainMenu.json',
  import.meta.url)));
const moreGames = mainMenu.objects.find((o) => o.name === 'MoreGamesButton').components
  .find((c) => c.type === 'Button').fields.onClick
  .find((b) => b.operation === 'OpenURL').argument;

const failures = [];
const browser = await launchChromium();

// Counts the page's requests for full screen, passed on to the browser as they are.
function countFullScreenRequests() {
  window.hhFullScreenRequests = 0;
  const request = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) {
    ++window.hhFullScreenRequests;
    return request.apply(this, args);
  };
}

async function open(options, name) {
  const context = await browser.newContext(options);
  await context.addInitScript(countFullScreenRequests);
  const page = await context.newPage();
  const { errors } = consoleOf(page);
  await page.goto(url);
  const notStarted = await waitForStart(page);
  if (notStarted) throw new Error(`${name}: ${notStarted}`);
  return { context, page, errors };
}

// Where each of the menu's colours lies in a picture: the box around its pixels.
function boxes(png) {
  const { width, height, pixels } = decodePng(png);
  const found = menuColours.map(() => ({ n: 0, left: width, right: 0, top: height, bottom: 0 }));
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      menuColours.forEach((c, k) => {
        if (!near(pixels, (y * width + x) * 4, c.rgb)) return;
        const b = found[k];
        ++b.n;
        b.left = Math.min(b.left, x); b.right = Math.max(b.right, x);
        b.top = Math.min(b.top, y); b.bottom = Math.max(b.bottom, y);
      });
    }
  }
  return { width, height, at: (name) => found[menuColours.findIndex((c) => c.name.includes(name))] };
}

// The menu laid out for a `width` x `height` page, whatever its scale, in the 16:9 area the
// menu's camera is drawn in (the whole width of a page held upright, bars above and below):
// the mode buttons' orange about its middle, the green coin buttons in its bottom right
// corner, Exit's red in its bottom left.
function laidOut(seen) {
  const { width, height } = seen;
  const w = Math.min(width, height * 16 / 9), h = Math.min(height, width * 9 / 16);
  const x0 = (width - w) / 2, y0 = (height - h) / 2;
  const orange = seen.at('orange'), green = seen.at('green'), red = seen.at('red');
  const problems = [];
  if (orange.n < 300 || Math.abs((orange.left + orange.right) / 2 - width / 2) > w * 0.05)
    problems.push('the mode buttons are not in the middle');
  if (green.n < 300 || green.right < x0 + w * 0.85 || green.bottom < y0 + h * 0.85)
    problems.push('the coin buttons are not in the bottom right corner');
  if (red.n < 120 || red.left > x0 + w * 0.15 || red.bottom < y0 + h * 0.85)
    problems.push('Exit is not in the bottom left corner');
  return problems;
}

const drawingSize = (page) => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
  next();
}), n);

// Screenshots (in CSS pixels) once a second until the menu shows laid out for the page;
// what is wrong with the last one, and where its colours lie.
async function menuShown(page, name) {
  let problems = ['nothing shown'], seen = null;
  for (let second = 0; second < 60 && problems.length; ++second) {
    const png = await page.screenshot({ scale: 'css' });
    writeFileSync(join(shots, `${name}.png`), png);
    seen = boxes(png);
    problems = laidOut(seen);
    if (problems.length) await page.waitForTimeout(1000);
  }
  return { problems, seen };
}

// A phone held upright at three pixels a point, then turned: the canvas is drawn at two
// pixels a point each way, within a couple of frames of the turn.
async function rotation() {
  const { context, page, errors } =
    await open({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 }, 'rotation');
  for (const [width, height, drawn] of [[390, 844, [780, 1688]], [844, 390, [1688, 780]]]) {
    const name = `page-${width}x${height}`;
    if (width !== 390) {
      await page.setViewportSize({ width, height });
      await frames(page, 2);
      const now = await drawingSize(page);
      if (now.join() !== drawn.join())
        failures.push(`${name}: two frames after the turn the game draws ${now.join('x')} pixels`);
    }
    const { problems } = await menuShown(page, name);
    if (problems.length) failures.push(`${name}: ${problems.join('; ')} (${name}.png)`);
    const now = await drawingSize(page);
    if (now.join() !== drawn.join())
      failures.push(`${name}: the game draws ${now.join('x')} pixels, not ${drawn.join('x')}`);
  }
  if (errors.length) failures.push(`rotation: console errors:\n  ${errors.join('\n  ')}`);
  await context.close();
}

// Full screen waits for the player: nothing is asked of the browser until a key (the game
// asked for full screen when its menu opened), and on a touch screen the first tap asks.
// Then More Games opens its address in a new tab.
async function fullScreenAndLinks() {
  const requests = (page) => page.evaluate(() => window.hhFullScreenRequests);
  {
    const { context, page, errors } = await open({ viewport: { width: 844, height: 390 } }, 'keys');
    if ((await menuShown(page, 'page-keys')).problems.length)
      failures.push('keys: no menu (page-keys.png)');
    if (await requests(page) !== 0) failures.push('full screen was asked for with no key pressed');
    await page.keyboard.press('Shift');
    await frames(page, 2);
    if (await requests(page) !== 1)
      failures.push(`a key asked for full screen ${await requests(page)} times, not once`);
    if (errors.length) failures.push(`keys: console errors:\n  ${errors.join('\n  ')}`);
    await context.close();
  }
  const { context, page, errors } =
    await open({ viewport: { width: 844, height: 390 }, hasTouch: true }, 'touch');
  await context.route('https://hillhaul.example/**', (route) =>
    route.fulfill({ contentType: 'text/html', body: '<title>More games</title>' }));
  const menu = await menuShown(page, 'page-touch');
  if (menu.problems.length) failures.push('touch: no menu (page-touch.png)');
  // A tap on the title, which does nothing in the game.
  await page.touchscreen.tap(422, 40);
  await frames(page, 2);
  if (await requests(page) < 1) failures.push('the first tap did not ask for full screen');
  const full = await page.evaluate(() => !!document.fullscreenElement);
  console.log(`  the browser ${full ? 'granted' : 'refused'} full screen`);

  // More Games is the lowest of the green buttons in the bottom right corner: a tap just
  // inside the corner of their green, whatever the scale of the menu.
  const green = menu.seen.at('green');
  const opened = context.waitForEvent('page', { timeout: 20000 }).catch(() => null);
  await page.touchscreen.tap(green.right - 10, green.bottom - 10);
  const tab = await opened;
  if (!tab) {
    failures.push('More Games opened no new tab');
  } else {
    await tab.waitForLoadState().catch(() => {});
    if (tab.url() !== moreGames) failures.push(`More Games opened ${tab.url()}, not ${moreGames}`);
    if (await tab.evaluate(() => window.opener !== null))
      failures.push('the new tab can reach the game\'s page');
  }
  if (errors.length) failures.push(`touch: console errors:\n  ${errors.join('\n  ')}`);
  await context.close();
}

// The bar grows while the packed assets come in at a phone's pace, and goes with the start;
// a package that is not there is said on the page.
async function loading() {
  {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 3e6, uploadThroughput: -1 });
    await page.goto(url, { waitUntil: 'commit' });
    const widths = new Set();
    for (let i = 0; i < 1200; ++i) {
      const [width, started] = await page.evaluate(() => [
        document.querySelector('#loading > div')?.style.width, document.body?.dataset.started]);
      if (started) break;
      if (width) widths.add(width);
      await page.waitForTimeout(50);
    }
    const between = [...widths].map(parseFloat).filter((w) => w > 0 && w < 100);
    if (between.length < 3)
      failures.push(`loading: the bar took only ${[...widths].join(', ') || 'no width'}`);
    console.log(`  the loading bar took ${between.length} widths between empty and full`);
    if (await waitForStart(page)) failures.push('loading: the slow page did not start');
    if (await page.evaluate(() => !!document.getElementById('loading')))
      failures.push('loading: the bar stays once the game runs');
    await context.close();
  }
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  await page.route('**/hillhaul.data', (route) => route.fulfill({ status: 404, body: '' }));
  await page.goto(url);
  const why = await waitForStart(page);
  if (!why || !/could not load/.test(why))
    failures.push(`loading: with no assets the page says ${JSON.stringify(why)}`);
  if (await page.evaluate(() => !!document.getElementById('loading')))
    failures.push('loading: the bar stays after a failed load');
  await context.close();
}

try {
  await rotation();
  await fullScreenAndLinks();
  await loading();
} catch (e) {
  failures.push(String(e));
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web page test failed (screenshots in ${shots}):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web page test passed: the page follows a rotation, asks for full screen on a ' +
  'touch or key, shows the loading and opens links in a new tab');
