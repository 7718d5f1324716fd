// The browser build's input from outside the game: the page's address as the desktop's
// options (the scripts run and print to the console, refused options shown on the page while
// the game starts as without them), and the phone's tilt from devicemotion readings, in
// portrait and landscape and behind the permission some browsers ask for.
//   node tests/web/input.mjs BUILD_WEB_FOLDER
// HILLHAUL_WEB_VERBOSE=1 prints the console lines of each page; HILLHAUL_WEB_ONLY=REGEX runs
// the cases whose names match.
import { resolve } from 'node:path';
import { serve, launchChromium, waitForStart, consoleOf, waitForLine } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const { server, url } = await serve(root);
const browser = await launchChromium();
const failures = [];

/// Opens the game at `query` in a fresh context (fresh storage) and runs `check(page, log)`,
/// which returns its failures.
const only = process.env.HILLHAUL_WEB_ONLY && new RegExp(process.env.HILLHAUL_WEB_ONLY);

async function withGame(what, query, check, viewport = { width: 640, height: 360 }, prepare) {
  if (only && !only.test(what)) return;
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const log = consoleOf(page);
  if (prepare) await prepare(page);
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

  // Tilt: synthetic devicemotion readings (m/s², the reaction to gravity) reach the game's
  // accelerometer in g in the screen's axes: the same reading reads otherwise with the
  // screen turned to landscape (orientation angle 90, the phone's top to the left).
  const g = 9.80665;
  const motion = (page, reading) => page.evaluate(([x, y, z]) => window.dispatchEvent(
    new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x, y, z } })), reading);
  const reads = (value) => new RegExp(`accelerometer = ${value.replace(/[[\]]/g, '\\$&')}$`);
  const tiltCases = [
    ['portrait', { width: 390, height: 844 }, 0, [[0, g, 0], [0, g / 2, g / 4]],
      ['[0, -1, 0]', '[0, -0.5, -0.25]']],
    ['landscape', { width: 844, height: 390 }, 90, [[g, 0, 0], [0, g / 2, g / 4]],
      ['[0, -1, 0]', '[0.5, 0, -0.25]']],
  ];
  for (const [what, viewport, angle, readings, values] of tiltCases)
    await withGame(`tilt in ${what}`, '?scene=MainMenu&watch=accelerometer', async (page, log) => {
      if (angle) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Emulation.setDeviceMetricsOverride', { ...viewport,
          deviceScaleFactor: 1, mobile: true,
          screenOrientation: { type: 'landscapePrimary', angle } });
      }
      const shown = await page.evaluate(() => screen.orientation.angle);
      if (shown !== angle) return [`the screen's orientation angle is ${shown}, not ${angle}`];
      const out = await expectLines(page, log, [reads('[0, 0, -1]')], 30);
      for (let i = 0; i < readings.length; ++i) {
        await motion(page, readings[i]);
        out.push(...await expectLines(page, log, [reads(values[i])], 10));
      }
      return out;
    }, viewport);

  // Where the browser asks first (Safari on iOS), the first tap asks, once; a refusal stops
  // the readings and says so, a grant keeps them coming.
  for (const answer of ['denied', 'granted'])
    await withGame(`motion permission ${answer}`, '?scene=MainMenu&watch=accelerometer',
      async (page, log) => {
        const out = await expectLines(page, log, [reads('[0, 0, -1]')], 30);
        await page.mouse.click(20, 20);
        await page.mouse.click(30, 30);
        if (answer === 'denied')
          out.push(...await expectLines(page, log,
            [/^hillhaul: motion sensor not allowed \(denied\): tilt steering is off$/], 10));
        else
          await page.waitForTimeout(500);
        await motion(page, [g, 0, 0]);
        const took = await waitForLine(page, log.lines, reads('[-1, 0, 0]'),
          answer === 'granted' ? 10 : 2);
        if (answer === 'granted' && !took) out.push('a reading after the grant did not come in');
        if (answer === 'denied' && took) out.push('a reading came in after the refusal');
        const asked = await page.evaluate(() => window.motionAsked);
        if (asked !== 1) out.push(`the player was asked ${asked} times`);
        return out;
      }, { width: 640, height: 360 }, (page) => page.addInitScript((reply) => {
        window.motionAsked = 0;
        DeviceMotionEvent.requestPermission = () => {
          ++window.motionAsked;
          return Promise.resolve(reply);
        };
      }, answer));

  // A gamepad of the browser's standard mapping (a stand-in for navigator.getGamepads, plugged
  // in by its gamepadconnected event) is a game controller to the game: its right trigger
  // (button 7) drives the truck on.
  await withGame('gamepad', '?scene=TestCourse&trace=Player&ui=150:click:CloseObjective',
    async (page, log) => {
      const speed = async (seconds) => {
        const from = log.lines.length;
        await page.waitForTimeout(seconds * 1000);
        const speeds = log.lines.slice(from).map((l) => /^trace .* speed ([\d.]+) m\/s$/.exec(l))
          .filter(Boolean).map((m) => Number(m[1]));
        return speeds.length ? speeds[speeds.length - 1] : null;
      };
      const out = await expectLines(page, log, [/^ui: 150:click:CloseObjective$/], 60);
      await page.evaluate(() => window.plugInPad());
      const idle = await speed(3);
      if (idle === null || idle > 0.3) out.push(`with the pad idle the truck moves at ${idle} m/s`);
      await page.evaluate(() => window.padButton(7, 1));
      const driven = await speed(4);
      if (driven === null || driven < 2) out.push(`with the trigger held the truck moves at ${driven} m/s`);
      return out;
    }, { width: 640, height: 360 }, (page) => page.addInitScript(() => {
      const pad = { id: 'Test Pad (STANDARD GAMEPAD)', index: 0, connected: true,
        mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      let pads = [];
      Object.defineProperty(navigator, 'getGamepads', { value: () => pads });
      window.plugInPad = () => {
        pads = [pad];
        const e = new Event('gamepadconnected');
        Object.defineProperty(e, 'gamepad', { value: pad });
        window.dispatchEvent(e);
      };
      window.padButton = (i, value) => {
        pad.buttons[i] = { pressed: value > 0.5, touched: value > 0, value };
        pad.timestamp += 1;
      };
    }));
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web input test failed:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web input test passed: the address\'s options run, refused ones are shown; tilt reaches the game in portrait and landscape, after the permission where one is asked; a standard gamepad drives');
