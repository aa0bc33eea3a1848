// The browser build in headless Chromium (software WebGL2 through SwiftShader): the page loads
// and draws the game, a swipe and keys move the cat, progress outlives a reload, a page that
// loses focus pauses, and a phone-shaped page takes touches. Prints "N passed, N failed" and
// exits non-zero on a failure. Usage: node tests/web/browser_test.mjs [build/web]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/web-serve.mjs';

const folder = process.argv[2] || 'build/web';
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// Software GL on a busy two-core machine draws a few frames a second: waits are long, every step
// waits for what it needs rather than for a fixed time, and the game runs with ?fixedstep (1/60 s
// of game time per frame), so however slow the frames, the run is where the test expects it:
// the first obstacle is some 180 frames into the run, and everything below takes far fewer.
const kLoadMs = 120000;
const kStepMs = 30000;

let passed = 0;
let failed = 0;
async function check(name, body) {
  const t0 = Date.now();
  try {
    await body();
    passed++;
    console.log(`[ PASS ] ${name} (${Date.now() - t0} ms)`);
  } catch (e) {
    failed++;
    console.log(`[ FAIL ] ${name}: ${e.message}`);
  }
}
function expect(ok, what) {
  if (!ok) throw new Error(what);
}

const status = (page) => page.evaluate(() => window.laneCats);
const waitFor = (page, fn, arg, timeout = kStepMs) => page.waitForFunction(fn, { timeout, polling: 50 }, arg);
// Waits until `n` more frames have run: gestures need frames between their events, as a finger's do.
async function frames(page, n) {
  const start = (await status(page)).frames;
  await waitFor(page, (target) => window.laneCats.frames >= target, start + n);
}

// Pixel variety of a screenshot: the share of the commonest colour and how many colours there
// are (to 4 bits a channel). A blank or one-colour page has one colour covering nearly all of it.
function variety(png) {
  const image = PNG.sync.read(png);
  const counts = new Map();
  for (let i = 0; i < image.data.length; i += 4) {
    const key = (image.data[i] >> 4) << 8 | (image.data[i + 1] >> 4) << 4 | (image.data[i + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const pixels = image.width * image.height;
  return { colours: counts.size, commonest: Math.max(...counts.values()) / pixels };
}

// The game opens in its main menu: PLAY is tapped (through the page's button dispatch, as a tap on
// it would go), then the run is awaited.
async function play(page) {
  await waitFor(page, () => window.laneCats.playing || window.laneCats.press('PlayButton'), undefined, kLoadMs);
  await waitFor(page, () => window.laneCats.playing, undefined, kLoadMs);
}

async function openGame(context, viewport, query = '') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (process.env.LC_WEB_TEST_LOG) console.log('  page:', m.text()); });
  await page.setViewport(viewport);
  const t0 = Date.now();
  await page.goto(`${base}/${query}`);
  await waitFor(page, () => window.laneCats && window.laneCats.frames > 0, undefined, kLoadMs);
  const firstFrameMs = Date.now() - t0;
  return { page, errors, firstFrameMs };
}

const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}`;
const profile = mkdtempSync(join(tmpdir(), 'lanecats-browser-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
         '--disable-backgrounding-occluded-windows'],
});

try {
  const context = browser.defaultBrowserContext();
  let game;
  await check('the page loads and draws its first frames', async () => {
    game = await openGame(context, { width: 800, height: 450 }, '?seed=7&fixedstep');
    console.log(`         first frame ${game.firstFrameMs} ms after the page was asked for`);
    await frames(game.page, 10);
    expect(game.errors.length === 0, `page errors: ${game.errors.join('; ')}`);
  });
  if (!game) throw new Error('no page to test');
  const { page } = game;

  await check('the picture is the game, not a blank page', async () => {
    await play(page);
    const shot = await page.screenshot({ type: 'png' });
    const v = variety(shot);
    expect(v.colours >= 150, `only ${v.colours} colours`);
    expect(v.commonest < 0.5, `one colour covers ${(v.commonest * 100).toFixed(0)} % of the page`);
    const s = await status(page);
    expect(s.width === 800 && s.height === 450, `drawing buffer ${s.width}x${s.height}, the page is 800x450`);
  });

  let swipesBefore = 0;
  await check('a swipe (mouse drag) to the left moves the cat one lane left', async () => {
    await waitFor(page, () => window.laneCats.playing && window.laneCats.lane === 1);
    swipesBefore = await page.evaluate(() => window.laneCats.savedInt('MissionswipeLeftCount'));
    await page.mouse.move(400, 300);
    await page.mouse.down();
    await frames(page, 2);
    for (const x of [370, 330, 290, 250]) {
      await page.mouse.move(x, 300);
      await frames(page, 1);
    }
    await page.mouse.up();
    await waitFor(page, () => window.laneCats.lane === 0);
  });

  await check('the Up key makes the cat jump', async () => {
    const jumps = (await status(page)).jumps;
    await page.keyboard.press('ArrowUp');
    await waitFor(page, (before) => window.laneCats.jumps > before, jumps);
  });

  await check('the Right key moves the cat back to the middle lane', async () => {
    await page.keyboard.press('ArrowRight');
    await waitFor(page, () => window.laneCats.lane === 1);
  });

  await check('progress outlives a reload (the swipe counter is saved)', async () => {
    const after = await page.evaluate(() => window.laneCats.savedInt('MissionswipeLeftCount'));
    expect(after === swipesBefore - 1, `the counter went from ${swipesBefore} to ${after}, not down by one`);
    await waitFor(page, () => window.laneCats.pendingSaves === 0);
    await page.reload();
    await waitFor(page, () => window.laneCats && window.laneCats.frames > 0, undefined, kLoadMs);
    const reloaded = await page.evaluate(() => window.laneCats.savedInt('MissionswipeLeftCount'));
    expect(reloaded === after, `after the reload the counter reads ${reloaded}, it was saved as ${after}`);
  });

  await check('losing focus pauses the run, and getting it back resumes the page', async () => {
    await play(page);
    // The run pauses once its HUD is up, a second into it.
    await frames(page, 75);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await waitFor(page, () => window.laneCats.paused && window.laneCats.state === 'Pause');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await waitFor(page, () => !window.laneCats.paused);
    // The run waits under its pause menu for the player, as on desktop.
    await frames(page, 5);
    expect((await status(page)).state === 'Pause', 'the run went on by itself');
  });

  await check('a second tab is refused while the first one plays', async () => {
    const second = await context.newPage();
    await second.goto(`${base}/`);
    await waitFor(second, () => /already open in another tab/.test(document.getElementById('note').textContent),
                  undefined, kLoadMs);
    expect((await second.evaluate(() => window.laneCats.frames)) === 0, 'the second tab ran frames');
    await second.close();
  });
  await page.close();

  await check('a phone held upright: the page fills it and a touch swipe to the right changes lane', async () => {
    // A fresh profile of its own, so the claim on the save is free.
    const phoneContext = await browser.createBrowserContext();
    const phone = await openGame(phoneContext, { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 },
                                 '?seed=7&fixedstep');
    const p = phone.page;
    await play(p);
    await waitFor(p, () => window.laneCats.playing && window.laneCats.lane === 1, undefined, kLoadMs);
    const s = await status(p);
    expect(s.width === 390 && s.height === 844, `drawing buffer ${s.width}x${s.height}, the phone is 390x844`);
    await p.touchscreen.touchStart(195, 600);
    await frames(p, 2);
    for (const x of [215, 245, 275, 305]) {
      await p.touchscreen.touchMove(x, 600);
      await frames(p, 1);
    }
    await p.touchscreen.touchEnd();
    await waitFor(p, () => window.laneCats.lane === 2);
    expect(phone.errors.length === 0, `page errors: ${phone.errors.join('; ')}`);
    await phoneContext.close();
  });
} catch (e) {
  failed++;
  console.log(`[ FAIL ] ${e.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
