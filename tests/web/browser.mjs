// What the browser tests share: the web build served over HTTP on a free local port by the
// server of ./play --web, Debian's Chromium headless (WebGL 2 through SwiftShader) driven by
// playwright-core from the web cache (scripts/bootstrap-web installs it there), and the
// page's errors.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { homedir } from 'node:os';
import { gameServer } from '../../scripts/web-server.mjs';

const cache = process.env.HILLHAUL_WEB_CACHE ||
  join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'hillhaul-web');
const { chromium } = createRequire(join(cache, 'node') + '/')('playwright-core');

/// Serves the game in `root` as `./play --web` does; resolves to the server and the game
/// page's address.
export async function serve(root) {
  const server = gameServer(root);
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, url: `http://127.0.0.1:${server.address().port}/hillhaul.html` };
}

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.HILLHAUL_CHROMIUM || '/usr/lib/chromium/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

/// Waits for the page's shell to say whether the game started; null when it did, else why not.
export async function waitForStart(page) {
  await page.waitForFunction(() => document.body.dataset.started, null, { timeout: 120000 });
  if (await page.evaluate(() => document.body.dataset.started) === 'yes') return null;
  return 'the game did not start: ' +
    await page.evaluate(() => document.getElementById('message')?.textContent);
}

/// Whether pixel `i` of an RGBA buffer is within `tolerance` of colour `c` in each channel.
export const near = (p, i, c, tolerance = 12) => Math.abs(p[i] - c[0]) <= tolerance &&
  Math.abs(p[i + 1] - c[1]) <= tolerance && Math.abs(p[i + 2] - c[2]) <= tolerance;

/// Collects the page's console: every line, and the errors (WebGL's refused draws, which it
/// reports as warnings, and uncaught exceptions among them).
export function consoleOf(page) {
  const log = { lines: [], errors: [] };
  page.on('console', (m) => {
    log.lines.push(m.text());
    if (m.type() === 'error' || /GL_INVALID|WebGL:/.test(m.text())) log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  return log;
}

/// Waits for a console line matching `pattern` among `lines` (consoleOf); the line, or null
/// after `seconds`.
export async function waitForLine(page, lines, pattern, seconds = 60) {
  for (let i = 0; i < seconds * 10; ++i) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    await page.waitForTimeout(100);
  }
  return null;
}
