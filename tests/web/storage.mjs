// The browser build's saves survive a tab closed mid-copy whole: the garage's purchase
// (coins 1400 -> 200 and the second truck owned, saved in one frame) is cut off by closing
// the page while its copy to IndexedDB is under way (held open from its first file on, closed
// at once or a little later); a new page on the same storage starts without setting a
// damaged store aside and reads the old progress whole: coins 1400 and no second truck,
// never one without the other. Closed after the copy, the new progress is there; and so it
// is when the copy was refused and the page was then left or hidden (its flush copies again).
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

// How the purchase's page goes: 'landed' closes it once its copy has landed; { cut: ms }
// holds the copy's transaction open from its first file on and closes the page `ms` later;
// 'left' and 'hidden' have the copy refused (its transaction aborted), then close the page
// (pagehide) or hide it and then crash it (no pagehide): each flush must copy again.
async function run(how) {
  const what = how === 'landed' ? 'closed after the copy'
    : how === 'left' ? 'copy refused, then the page closed'
    : how === 'hidden' ? 'copy refused, then the page hidden and crashed'
    : `closed ${how.cut} ms into the copy`;
  const refused = how === 'left' || how === 'hidden';
  const expectOld = how.cut !== undefined;
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    // The first run saves its coins; its copy lands before the page goes.
    const first = await open(context, `?scene=MainMenu${watches}`, `${what}, first run`);
    if (!await waitForLine(first.page, first.log.lines, /prefs\.Coins = 1400$/, 30))
      throw new Error(`${what}: the first run saved no coins`);
    await first.page.waitForTimeout(1500);
    verbose(`${what}, first run`, first.log);
    await first.page.close();

    let started = null;
    const buying = await open(context, `?scene=MainMenu${watches}${buy}`, `${what}, purchase`,
      async (page) => {
        if (how === 'landed') return;
        await page.exposeFunction('copyStarted', () => { started ??= Date.now(); });
        await page.addInitScript((abort) => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            const request = put.apply(this, args);
            if (window.armed) {
              window.armed = false;
              if (abort) {
                this.transaction.abort();
              } else {
                const until = Date.now() + 5000;
                const busy = () => {
                  if (Date.now() < until) this.get('').onsuccess = busy;
                };
                busy();
              }
              window.copyStarted();
            }
            return request;
          };
        }, refused);
      });
    if (how !== 'landed') {
      // Armed once the garage shows, before the purchase's frame.
      if (!await waitForLine(buying.page, buying.log.lines, /^ui: 150:click:NextButton$/, 30))
        throw new Error(`${what}: the garage did not show`);
      await buying.page.evaluate(() => { window.armed = true; });
      for (let i = 0; i < 100 && !started; ++i) await new Promise((done) => setTimeout(done, 100));
      if (!started) throw new Error(`${what}: the purchase's copy never started`);
    }
    if (refused && !await waitForLine(buying.page, buying.log.lines, /progress could not be saved/, 10))
      throw new Error(`${what}: the refused copy was not reported`);
    if (expectOld) {
      await new Promise((done) => setTimeout(done, how.cut));
    } else if (!await waitForLine(buying.page, buying.log.lines, /prefs\.Coins = 200$/, 30)) {
      throw new Error(`${what}: the purchase saved no coins`);
    }
    if (how === 'hidden') {
      await buying.page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await buying.page.waitForTimeout(1500);
      const cdp = await buying.page.context().newCDPSession(buying.page);
      cdp.send('Page.crash').catch(() => {});
      await buying.page.waitForEvent('crash', { timeout: 10000 });
    } else if (how === 'landed') {
      await buying.page.waitForTimeout(1500);
    }
    await buying.page.close();
    verbose(`${what}, purchase`, buying.log);

    const again = await open(context, `?scene=MainMenu${watches}`, `${what}, reopened`);
    const progress = await progressOf(again.page, again.log);
    verbose(`${what}, reopened`, again.log);
    const old = progress.coins === '1400' && progress.truck === null;
    const bought = progress.coins === '200' && progress.truck === '3';
    if (expectOld ? !old : !bought)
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
  for (const how of ['landed', { cut: 0 }, { cut: 50 }, { cut: 500 }, 'left', 'hidden'])
    await run(how);
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`web storage test failed:\n${failures.join('\n')}`);
  process.exit(1);
}
console.log('web storage test passed: a page closed mid-copy leaves the old progress whole');
