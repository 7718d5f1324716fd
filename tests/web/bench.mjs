// The browser build's frame time on the test course with the autopilot driving, in headless
// Chromium (WebGL 2 on SwiftShader, the CPU), at 1280x720: the page's own --stats lines
// (step: our work in a frame; frame: the interval between the browser's frames), printed as
// they come, for `seconds` of driving.
//   node tests/web/bench.mjs BUILD_WEB_FOLDER [SECONDS] [WIDTHxHEIGHT]
import { resolve } from 'node:path';
import { serve, launchChromium, waitForStart, consoleOf } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 60);
const [width, height] = (process.argv[4] || '1280x720').split('x').map(Number);
const { server, url } = await serve(root);
const browser = await launchChromium();
try {
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  const log = consoleOf(page);
  page.on('console', (m) => {
    if (m.text().startsWith('stats:') || process.env.HILLHAUL_WEB_VERBOSE) console.log(m.text());
  });
  await page.goto(`${url}?scene=TestCourse&autodrive&stats${process.env.HILLHAUL_WEB_TRACE ? "&trace=Player" : ""}`);
  const notStarted = await waitForStart(page);
  if (notStarted) throw new Error(notStarted);
  await page.waitForTimeout(seconds * 1000);
  if (log.errors.length) console.error(`console errors: ${log.errors.slice(0, 5).join('; ')}`);
} finally {
  await browser.close();
  server.close();
}
