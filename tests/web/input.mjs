// The browser build's input from outside the game: the page's address as the desktop's
// options (the scripts run and print to the console, refused options shown on the page while
// the game starts as without them).
//   node tests/web/input.mjs BUILD_WEB_FOLDER
// HILLHAUL_WEB_VERBOSE=1 prints the console lines of each page.
import { resolve } from 'node:path';
import { serve, launchChromium, waitForStart, consoleOf, waitForLine } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const { server, url } = await serve(root);
const browser = await launchChromium();
const failures = [];

/// Opens the game at `query` in a fresh context (fresh storage) and runs `check(page, log)`,
/// which returns its failures.
async function withGame(what, query, check, viewport = { width: 640, height: 360 }) {
  const context = await browser.newContext({ viewport, hasTouch: true });
  const page = await context.newPage();
  const log = consoleOf(page);
  try {
    await page.goto(url + query);
    const notStarted = await waitForStart(page);
    if (notStarted) throw new Error(notStarted);
    for (const f of await check(page, log)) failures.push(`${what}: ${f}`);
    if (log.errors.length)
      failures.push(`${what}: console errors:\n  ${[...new Set(log.errors)].slice(0, 5).join('\n  ')}`);
  } catch (e) {
    failures.push(`${what}: ${e}`);
  } finally {
    if (process.env.HILLHAUL_WEB_VERBOSE) console.log(`--- ${what}\n${log.lines.join('\n')}`);
    await context.close();
  }
}

/// The failures of each pattern not seen on the console within `seconds`.
async function expectLines(page, log, patterns, seconds = 60) {
  const missing = [];
  for (const p of patterns)
    if (!await waitForLine(page, log.lines, p, seconds)) missing.push(`no console line like ${p}`);
  return missing;
}

const noticeOf = (page) => page.evaluate(() => document.getElementById('notice')?.textContent || '');

try {
  await withGame('address options',
    '?scene=MainMenu&watch=scene&watch=time.scale&ui=60:click:LevelsButton+90:click:Nothing&stats',
    (page, log) => expectLines(page, log, [
      /^frame \d+ t=[\d.]+ scene = "MainMenu"$/,
      /^frame \d+ t=[\d.]+ time\.scale = 1$/,
      /^ui: 60:click:LevelsButton$/,
      /^ui: 90:click:Nothing: /,
      /^stats: frames 300 step median [\d.]+ ms p95 [\d.]+ ms frame median [\d.]+ ms p95 [\d.]+ ms$/,
    ]));

  await withGame('autopilot and trace', '?scene=TestCourse&autodrive&trace=Player',
    async (page, log) => {
      const moving = await waitForLine(page, log.lines,
        /^trace t=\d+ \S+ position .* speed (?:[1-9]\d*|0*[1-9])\.\d+ m\/s$/, 60);
      return moving ? [] : ['the autopilot did not move the truck (no trace line above 1 m/s)'];
    });

  // Refused: shown on the page and on the console, the game starts at its first scene (the
  // splash, which goes on to the main menu by itself).
  const refused = [
    ['?headless&scene=MainMenu', /--headless is for the desktop game/],
    ['?data-dir=/tmp', /--data-dir: the page keeps its progress in the browser's storage/],
    ['?ui=nonsense', /--ui: /],
    ['?scene=NoSuchScene', /NoSuchScene/],
  ];
  for (const [query, says] of refused)
    await withGame(`refused ${query}`, query, async (page, log) => {
      const out = await expectLines(page, log, [says], 10);
      const notice = await noticeOf(page);
      if (!says.test(notice)) out.push(`the page shows '${notice}'`);
      return out.concat(await expectLines(page, log, [/^scene: loading MainMenu$/], 60));
    });
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web input test failed:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web input test passed: the address\'s options run, refused ones are shown');
