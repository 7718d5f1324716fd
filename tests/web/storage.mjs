// The browser build's saves survive a tab closed mid-copy whole: the garage's purchase
// (coins 1400 -> 600 and the second truck owned, saved in one frame) is cut off by closing
// the page while its copy to IndexedDB is under way (held open from its first file on, closed
// at once or a little later); a new page on the same storage starts without setting a
// damaged store aside and reads the old progress whole: coins 1400 and no second truck,
// never one without the other. Without a close the new progress is there.
//   node tests/web/storage.mjs BUILD_WEB_FOLDER
// HILLHAUL_WEB_VERBOSE=1 prints the console lines of each page.
import { resolve } from 'node:path';
import { serve, launchChromium, waitForStart, consoleOf, waitForLine } from './browser.mjs';

const root = resolve(process.argv[2] || 'build-web');
const { server, url } = await serve(root);
const browser = await launchChromium();
const failures = [];
const watches = '&watch=prefs.Coins&watch=prefs.Truck1';
const buy = '&ui=60:click:LevelsButton+90:click:Level1Button+150:click:NextButton+' +
  '180:click:BuyButton';

// Opens the game on `context`; the console log and the page.
async function open(context, query, what, prepare) {
  const page = await context.newPage();
  const log = consoleOf(page);
  if (prepare) await prepare(page);
  await page.goto(url + query);
  const notStarted = await waitForStart(page);
  if (notStarted) throw new Error(`${what}: ${notStarted}`);
  return { page, log };
}

const verbose = (what, log) => {
  if (process.env.HILLHAUL_WEB_VERBOSE) console.log(`--- ${what}\n${log.lines.join('\n')}`);
};

/// The saved coins and second truck the store reads at the start (null: nothing saved).
async function progressOf(page, log) {
  const coins = await waitForLine(page, log.lines, /prefs\.Coins( = |: )/, 30);
  const truck = await waitForLine(page, log.lines, /prefs\.Truck1( = |: )/, 30);
  const value = (line) => (/ = (\d+)$/.exec(line || '') || [])[1] ?? null;
  return { coins: value(coins), truck: value(truck) };
}

// cut: null for no close, else milliseconds after the copy's first file is put.
async function run(cut) {
  const what = cut === null ? 'no close' : `closed ${cut} ms into the copy`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    // The first run saves its coins; its copy lands before the page goes.
    const first = await open(context, `?scene=MainMenu${watches}`, `${what}, first run`);
    if (!await waitForLine(first.page, first.log.lines, /prefs\.Coins = 1400$/, 30))
      throw new Error(`${what}: the first run saved no coins`);
    await first.page.waitForTimeout(1500);
    verbose(`${what}, first run`, first.log);
    await first.page.close();

    // The purchase, with the page closed once its copy starts.
    let closing = null;
    const buying = await open(context, `?scene=MainMenu${watches}${buy}`, `${what}, purchase`,
      async (page) => {
        if (cut === null) return;
        await page.exposeFunction('copyStarted', () => {
          closing ??= new Promise((done) => setTimeout(done, cut)).then(() => page.close());
        });
        // The armed copy's transaction is kept busy for 5 s after its first file, so that
        // the close lands inside it.
        await page.addInitScript(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            const request = put.apply(this, args);
            if (window.armed) {
              window.armed = false;
              const until = Date.now() + 5000;
              const busy = () => {
                if (Date.now() < until) this.get('').onsuccess = busy;
              };
              busy();
              window.copyStarted();
            }
            return request;
          };
        });
      });
    if (cut === null) {
      if (!await waitForLine(buying.page, buying.log.lines, /prefs\.Coins = 600$/, 30))
        throw new Error(`${what}: the purchase saved no coins`);
      await buying.page.waitForTimeout(1500);
      await buying.page.close();
    } else {
      // Armed once the garage shows, before the purchase's frame.
      if (!await waitForLine(buying.page, buying.log.lines, /^ui: 150:click:NextButton$/, 30))
        throw new Error(`${what}: the garage did not show`);
      await buying.page.evaluate(() => { window.armed = true; });
      for (let i = 0; i < 100 && !closing; ++i) await new Promise((done) => setTimeout(done, 100));
      if (!closing) throw new Error(`${what}: the purchase's copy never started`);
      await closing;
    }
    verbose(`${what}, purchase`, buying.log);

    const again = await open(context, `?scene=MainMenu${watches}`, `${what}, reopened`);
    const progress = await progressOf(again.page, again.log);
    verbose(`${what}, reopened`, again.log);
    const old = progress.coins === '1400' && progress.truck === null;
    const bought = progress.coins === '600' && progress.truck === '3';
    if (cut === null ? !bought : !old)
      failures.push(`${what}: the store reads coins ${progress.coins}, truck ${progress.truck}`);
    const trouble = again.log.lines.filter((l) => /damaged|could not be (read|saved)/i.test(l));
    if (trouble.length) failures.push(`${what}: ${trouble.join('; ')}`);
    if (again.log.errors.length) failures.push(`${what}: console errors: ${again.log.errors[0]}`);
    console.log(`${what}: ${old ? 'the old progress' : bought ? 'the new progress' : 'a mix'}`);
  } catch (e) {
    failures.push(String(e));
  } finally {
    await context.close();
  }
}

try {
  for (const cut of [null, 0, 50, 500]) await run(cut);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web storage test failed:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web storage test passed: a page closed mid-copy leaves the old progress whole');
