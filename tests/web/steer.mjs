// A finger on the level's on-screen steering wheel turns the truck, as on a phone: the page
// on a touch screen shows the wheel; a touch that grabs it at the top and drags it round to
// the right turns the truck's front wheels right, and they come back straight when the
// finger lifts (the wheels' angle through the page's --watch lines).
//   node tests/web/steer.mjs BUILD_WEB_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve, launchChromium, waitForStart, consoleOf, waitForLine } from './browser.mjs';
import { layoutOf, centre } from './layout.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = process.argv[3] ? resolve(process.argv[3]) : join(root, 'screenshots');
mkdirSync(shots, { recursive: true });
const { server, url } = await serve(root);
const [width, height] = [1280, 720];
const level = layoutOf('Level1', width, height);
const failures = [];
const browser = await launchChromium();

// The latest value a watch printed for NAME, or null.
const lastValue = (lines, name) => {
  for (let i = lines.length - 1; i >= 0; --i) {
    const m = new RegExp(`^frame \\d+ t=[\\d.]+ ${name.replace('.', '\\.')} = (-?[\\d.e+-]+)$`)
      .exec(lines[i]);
    if (m) return Number(m[1]);
  }
  return null;
};

// Polls `test` ten times a second for `seconds`; whether it came true.
async function until(page, test, seconds) {
  for (let i = 0; i < seconds * 10; ++i) {
    if (test()) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

try {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
  const page = await context.newPage();
  const log = consoleOf(page);
  try {
    await page.goto(`${url}?scene=Level1&touch&watch=time.scale&watch=Wheel.steerAngle`);
    const notStarted = await waitForStart(page);
    if (notStarted) throw new Error(notStarted);
    // The objective pauses the level first; its button lets the drive begin.
    if (!await waitForLine(page, log.lines, /time\.scale = 0$/, 90))
      throw new Error('the level never showed its objective (time.scale never 0)');
    await page.waitForTimeout(500);
    writeFileSync(join(shots, 'steer-objective.png'), await page.screenshot());
    await page.touchscreen.tap(...centre(level.rectOf('CloseObjective')));
    if (!await until(page, () => lastValue(log.lines, 'time.scale') === 1, 10))
      throw new Error('a tap on the objective\'s button did not start the drive');

    // The finger: down at the top of the wheel, round to its right side, held, then lifted.
    const wheel = level.rectOf('SteeringWheel');
    const [cx, cy] = centre(wheel);
    const r = (wheel.right - wheel.left) * 0.35;
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
    await touch('touchStart', [[cx, cy - r]]);
    for (let k = 1; k <= 12; ++k) {
      const a = (k / 12) * (Math.PI / 2);
      await touch('touchMove', [[cx + r * Math.sin(a), cy - r * Math.cos(a)]]);
      await page.waitForTimeout(30);
    }
    await until(page, () => lastValue(log.lines, 'Wheel.steerAngle') > 5, 5);
    writeFileSync(join(shots, 'steer-held.png'), await page.screenshot());
    const held = lastValue(log.lines, 'Wheel.steerAngle');
    if (!(held > 5))
      failures.push(`with the wheel turned right the front wheels stand at ${held} degrees`);
    await touch('touchEnd', []);
    await until(page, () => Math.abs(lastValue(log.lines, 'Wheel.steerAngle')) < 2, 10);
    const after = lastValue(log.lines, 'Wheel.steerAngle');
    if (!(Math.abs(after) < 2))
      failures.push(`after the finger lifts the front wheels stay at ${after} degrees`);
    if (log.errors.length)
      failures.push(`console errors:\n  ${[...new Set(log.errors)].slice(0, 5).join('\n  ')}`);
  } catch (e) {
    failures.push(String(e));
  } finally {
    if (process.env.HILLHAUL_WEB_VERBOSE) console.log(log.lines.join('\n'));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web steering test failed (screenshots in ${shots}):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web steering test passed: a finger on the wheel turns the truck right and lets go');
