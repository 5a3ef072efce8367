// The browser build in Debian's chromium, headless: the page and the native headless driver
// agree on a first run, the title and the grill are drawn, saves survive a reload (a damaged
// record too), the web pop-up opens and closes, and the page works as an installed app
// (app_test.mjs); the settings page's download and file picker work (settings_test.mjs).
// Usage: node web_test.mjs BUILD_WEB_DIR NATIVE_KURUPON OUT_DIR
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'web/package.json'));
const { chromium } = require('playwright-core');
const { decodePng } = await import('./png.mjs');

const [webDir, nativeBinary, outDir] = process.argv.slice(2);
if (!webDir || !nativeBinary || !outDir) {
  console.error('usage: web_test.mjs BUILD_WEB_DIR NATIVE_KURUPON OUT_DIR');
  process.exit(2);
}
fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}
const timings = {};
async function timed(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
  } catch (e) {
    failures.push(`${name}: ${e.stack || e}`);
    console.log(`FAIL ${name}: ${e.stack || e}`);
  }
  timings[name] = (Date.now() - t0) / 1000;
}

// --- The server and the browser.
const pageDir = path.join(webDir, 'page');
const server = spawn(process.execPath, [path.join(root, 'web/server.js'), pageDir, '0'], {
  stdio: ['ignore', 'pipe', 'inherit'],
});
const base = await new Promise((resolve, reject) => {
  server.stdout.once('data', (d) => resolve(String(d).trim()));
  server.once('exit', () => reject(new Error('the server did not start')));
});
const browser = await chromium.launch({
  executablePath: process.env.KP_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--mute-audio'],
});
// The service worker has tests of its own, on a server of its own; here it stays out of the way
// of the routes that fake a missing picture.
const context = await browser.newContext({ viewport: { width: 400, height: 600 }, deviceScaleFactor: 2, serviceWorkers: 'block' });

async function openPage(query) {
  const page = await context.newPage();
  const log = [];
  page.errors = [];
  page.debug = [];
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') page.errors.push(m.text());
    if (m.type() === 'debug') page.debug.push(m.text());
  });
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  page.log = log;
  await page.goto(`${base}?${query}`);
  await page.waitForFunction(() => window.kurupon && window.kurupon.ready, null, { timeout: 60000 });
  return page;
}
const hook = (page, script) => page.evaluate((s) => window.kurupon.hook(s), script);

// --- The first run in the page and in the native driver, the same script, seed and clock.
const seed = 7, clock = 1800000000;
const script = fs.readFileSync(path.join(here, 'first_run.txt'), 'utf8');
const dumps = ['title', 'story', 'pounding', 'result', 'grill', 'demonstration'];

// Numbers that come from measuring text with a font engine differ by a fraction of a pixel
// between the backends; everything else must be equal.
const TEXT_TOLERANCE = 1.5;
function differences(a, b, where, out, tolerance) {
  if (typeof a === 'number' && typeof b === 'number') {
    if (Math.abs(a - b) > tolerance) out.push(`${where}: ${a} != ${b}`);
  } else if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) out.push(`${where}: ${a.length} entries != ${b.length}`);
    for (let i = 0; i < Math.min(a.length, b.length); i++) differences(a[i], b[i], `${where}[${i}]`, out, tolerance);
  } else if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      differences(a[k], b[k], `${where}.${k}`, out, k === 'texts' ? TEXT_TOLERANCE : tolerance);
    }
  } else if (JSON.stringify(a) !== JSON.stringify(b)) {
    out.push(`${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`);
  }
  return out;
}

let parityPage = null;
await timed('first run agrees with the native driver', async () => {
  const nativeDir = path.join(outDir, 'native');
  fs.mkdirSync(nativeDir, { recursive: true });
  const file = path.join(nativeDir, 'first_run.txt');
  fs.writeFileSync(file, script.replaceAll('$D', nativeDir));
  const run = spawnSync(nativeBinary, ['--headless', '--data', path.join(nativeDir, 'data'),
    '--seed', String(seed), '--clock', String(clock), '--script', file], { encoding: 'utf8' });
  check(run.status === 0, `the native driver runs the first run (${run.stderr.slice(-200)})`);

  const page = await openPage(`hook=1&db=parity-${Date.now()}&seed=${seed}&clock=${clock}`);
  parityPage = page;
  // Up to the title first, for its screenshot; then on to the grill.
  const lines = script.replaceAll('$D', '/tmp').split('\n');
  const atTitle = lines.findIndex((l) => l.startsWith('dump /tmp/title.json')) + 1;
  check(await hook(page, lines.slice(0, atTitle).join('\n') + '\n') === 0, 'the page runs the script to the title');
  await page.evaluate(() => window.kurupon.picturesSettled());
  await page.evaluate(() => window.kurupon.drawTime(1));
  await page.locator('#game').screenshot({ path: path.join(outDir, 'title.png') });
  check(await hook(page, lines.slice(atTitle).join('\n')) === 0, 'the page runs the rest of the script');
  await page.evaluate(() => window.kurupon.picturesSettled());
  await page.evaluate(() => window.kurupon.drawTime(1));
  await page.locator('#game').screenshot({ path: path.join(outDir, 'grill.png') });
  // The native driver ends its script as the system ends a game: the same exit here.
  check(await hook(page, 'quit\n') === 0, 'the page quits as the native driver does');

  for (const name of dumps) {
    const mine = JSON.parse(await page.evaluate((p) => window.kurupon.readFile(p), `/tmp/${name}.json`));
    const theirs = JSON.parse(fs.readFileSync(path.join(nativeDir, `${name}.json`), 'utf8'));
    fs.writeFileSync(path.join(outDir, `page-${name}.json`), JSON.stringify(mine, null, 2));
    // Notices are each backend's own (the page's wait for a permission); notices_test.mjs has them.
    delete mine.notices;
    delete theirs.notices;
    const diff = differences(mine, theirs, name, [], 1e-3);
    check(diff.length === 0, `the ${name} dump is the native one${diff.length ? ':\n  ' + diff.slice(0, 8).join('\n  ') : ''}`);
  }
  // The routine save trace is the console's debug output; nothing of a first run is an error.
  check(page.errors.length === 0, `a first run writes no errors to the console (${page.errors.slice(0, 3).join(' | ')})`);
  check(page.debug.includes('save player'), 'the save trace is debug output');
  // The same files in the documents directory, byte for byte.
  const names = await page.evaluate(() => window.kurupon.docs());
  const nativeNames = fs.readdirSync(path.join(nativeDir, 'data')).sort();
  check(JSON.stringify([...names].sort()) === JSON.stringify(nativeNames),
    `the same save files (${names.length} in the page, ${nativeNames.length} native)`);
  for (const n of nativeNames) {
    const mine = await page.evaluate((p) => window.kurupon.readFile(p), `/docs/${n}`).catch(() => null);
    const theirs = fs.readFileSync(path.join(nativeDir, 'data', n), 'utf8');
    if (mine === theirs) continue;
    fs.writeFileSync(path.join(outDir, `page-doc-${n}`), mine ?? '');
    check(false, `the save file ${n} is the native one`);
  }
});

// --- What the screenshots show: the title's red signboard and the grill's coals, at the
// screen's density (400 x 600 CSS pixels at 2 device pixels each).
function colourAt(png, cx, cy) {
  // Content (cx, cy) in the 320 x 480 area, letterboxed into the screenshot.
  const s = Math.min(png.width / 320, png.height / 480);
  const x = Math.round((png.width - 320 * s) / 2 + cx * s), y = Math.round((png.height - 480 * s) / 2 + cy * s);
  const i = (y * png.width + x) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}
await timed('the title and the grill are drawn', async () => {
  const title = decodePng(fs.readFileSync(path.join(outDir, 'title.png')));
  check(title.width === 800 && title.height === 1200, `the canvas is drawn at the screen's density (${title.width} x ${title.height})`);
  const [r, g, b] = colourAt(title, 160, 130);
  check(r > 170 && g < 90 && b < 90, `the title's signboard is red (${r},${g},${b})`);
  const distinct = new Set();
  for (let i = 0; i < title.data.length; i += 4 * 997) distinct.add(title.data.slice(i, i + 3).join());
  check(distinct.size > 50, `the title is a picture, not a blank (${distinct.size} colours sampled)`);
  const grill = decodePng(fs.readFileSync(path.join(outDir, 'grill.png')));
  const [gr, gg, gb] = colourAt(grill, 160, 250);
  check(!(gr === r && gg === g && gb === b), 'the grill is not the title');
});

// --- Saves survive a reload, and a damaged record is set aside as a damaged file is.
await timed('saves survive a reload', async () => {
  const db = `reload-${Date.now()}`;
  let page = await openPage(`hook=1&db=${db}`);
  check(await hook(page, 'wait 3000\ntap 160 400\nwait 3000\n') === 0, 'the first session starts the story');
  const before = await page.evaluate(() => window.kurupon.readFile('/docs/player'));
  // A record IndexedDB holds that is no file's bytes.
  await page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open(new URLSearchParams(location.search).get('db'));
    req.onsuccess = () => {
      const tx = req.result.transaction('docs', 'readwrite');
      tx.objectStore('docs').put({ not: 'bytes' }, 'note');
      tx.oncomplete = () => { req.result.close(); resolve(); };
    };
  }));
  await page.close();
  page = await openPage(`hook=1&db=${db}`);
  const after = await page.evaluate(() => window.kurupon.readFile('/docs/player'));
  check(before.length > 0 && after === before, 'the player record came back from IndexedDB');
  check(await hook(page, 'wait 3000\n') === 0, 'the second session plays on');
  const docs = await page.evaluate(() => window.kurupon.docs());
  check(docs.some((n) => n.startsWith('note.bad')), `the damaged record was set aside (${docs.join(' ')})`);
  const dump = await page.evaluate(() => window.kurupon.dump());
  check(dump.scene === 'mode_top', `the returning player is on the title (${dump.scene})`);
  await page.close();
});

// --- A save exported in the page imports natively: the same files, byte for byte.
await timed('a page export imports natively', async () => {
  const page = await openPage(`hook=1&db=export-${Date.now()}&seed=${seed}&clock=${clock}`);
  check(await hook(page, 'wait 3000\ntap 160 400\nwait 3000\nexport /tmp/page.kurupon\n') === 0,
    'the page exports its save');
  const text = await page.evaluate(() => window.kurupon.readFile('/tmp/page.kurupon'));
  const dir = path.join(outDir, 'imported');
  fs.mkdirSync(path.join(dir, 'data'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'page.kurupon'), text);
  const run = spawnSync(nativeBinary, ['--import', path.join(dir, 'page.kurupon'), '--data', path.join(dir, 'data')],
    { encoding: 'utf8' });
  check(run.status === 0, `the desktop imports it (${run.stderr.slice(-200)})`);
  for (const n of JSON.parse(text).files ? Object.keys(JSON.parse(text).files) : []) {
    const mine = await page.evaluate((p) => window.kurupon.readFile(p), `/docs/${n}`);
    check(fs.readFileSync(path.join(dir, 'data', n), 'utf8') === mine, `${n} is the page's, byte for byte`);
  }
  await page.close();
});

// --- The web pop-up: the home menu's recommendation slides the recommended-apps page over the
// canvas; its close link slides it away and closes it.
await timed('the web pop-up opens and closes', async () => {
  const page = parityPage;
  const go = 'restart\nwait 3000\ntap 160 400\nwait 3000\npress bt_top_page\nwait 1000\npress bt07\nwait 600\n';
  check(await hook(page, go) === 0, 'the home menu\'s recommendation is pressed');
  const open = await page.evaluate(() => window.kurupon.dump());
  check(open.webview && open.webview.url.endsWith('/site/main/recapp/Android/10/') && open.webview.y === 0,
    `the page has slid over the content area (${JSON.stringify(open.webview)})`);
  const frame = page.frameLocator('#web');
  await frame.locator('a.back').waitFor({ timeout: 10000 });
  const box = await page.locator('#web').boundingBox();
  check(Math.abs(box.y) < 1 && Math.abs(box.height - 600) < 1, `the frame covers the content area (${JSON.stringify(box)})`);
  await page.screenshot({ path: path.join(outDir, 'web.png') });
  await frame.locator('a.back').click();
  check(await hook(page, 'wait 600\n') === 0, 'the slide away runs');
  await page.waitForSelector('#web', { state: 'detached', timeout: 10000 });
  const closed = await page.evaluate(() => window.kurupon.dump());
  check(closed.webview === null, 'the close address closed the pop-up');
});

// --- Played, not scripted, in a page wider than the content: a click lands where the letterbox
// put the content (the alert drawn in the game answers only on its button), the browser's back
// navigation stays in the game, and hiding the page suspends it. Without IndexedDB, so that the
// page opens with its alert.
await timed('the played page takes the player\'s input', async () => {
  const wide = await browser.newContext({ viewport: { width: 600, height: 500 }, deviceScaleFactor: 1, serviceWorkers: 'block' });
  await wide.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const page = await wide.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.kurupon && window.kurupon.ready, null, { timeout: 60000 });
  await page.waitForFunction(() => window.kurupon.dump().scene === 'mode_top', null, { timeout: 20000 });
  await page.waitForTimeout(1500);
  const s = 500 / 480, left = (600 - 320 * s) / 2;
  const click = (x, y) => page.mouse.click(left + x * s, y * s);
  const alerts = () => page.evaluate(() => window.kurupon.dump().alerts.length);
  await click(20, 262);  // left of its button, on the same row
  await page.waitForTimeout(200);
  check(await alerts() === 1, 'a click beside the alert\'s button leaves it open');
  await click(160, 262);  // the middle of its one button
  await page.waitForTimeout(200);
  check(await alerts() === 0, 'a click on the alert\'s button answers it');
  await click(160, 400);
  await page.waitForFunction(() => window.kurupon.dump().scene === 'mode_mission', null, { timeout: 20000 })
    .then(() => check(true, 'a click on the title starts the story'), () => check(false, 'a click on the title starts the story'));
  const url = page.url();
  await page.goBack();
  await page.keyboard.press('Escape');
  check(page.url() === url && (await page.evaluate(() => window.kurupon.dump().scene)) === 'mode_mission',
    'back and Escape stay in the game');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  check(await page.evaluate(() => window.kurupon.dump().scene) === 'mode_mission', 'the page hides without a fault');
  await wide.close();
});

// --- Bad input and faults: a script error names its line as the native driver does; a browser
// without IndexedDB plays on in memory and says so once; a picture that cannot be fetched is
// left out with one line in the log.
await timed('faults', async () => {
  const page = parityPage;
  check(await hook(page, 'wait 10\nframes many\n') === 1, 'a bad script line fails the hook');
  check(page.errors.some((l) => l.startsWith('script line 2: frames N')), 'the bad line is reported as an error, with its number');

  const context2 = await browser.newContext({ viewport: { width: 320, height: 480 }, serviceWorkers: 'block' });
  await context2.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  await context2.route('**/assets/image/frame.*', (route) => route.fulfill({ status: 404, body: '' }));
  const page2 = await context2.newPage();
  const log2 = [];
  page2.on('console', (m) => log2.push(m.text()));
  await page2.goto(`${base}?hook=1`);
  await page2.waitForFunction(() => window.kurupon && window.kurupon.ready, null, { timeout: 60000 });
  check(await page2.evaluate(() => window.kurupon.hook('wait 3000\n')) === 0, 'the game plays without IndexedDB');
  const d = await page2.evaluate(() => window.kurupon.dump());
  check(d.alerts.length === 1 && d.alerts[0].message.includes('のこりません'), `it says progress will not be kept (${JSON.stringify(d.alerts)})`);
  check((await page2.evaluate(() => window.kurupon.docs())).includes('player'), 'the saves go to memory');
  await page2.evaluate(() => window.kurupon.picturesSettled());
  const missing = log2.filter((l) => l.includes('cannot fetch picture image/frame'));
  check(missing.length === 1, `one line for the picture that failed (${missing.length})`);
  check(d.scene === 'mode_top', `the title shows without it (${d.scene})`);
  await context2.close();
});

// --- The page as an installed app (tests/web/app_test.mjs).
const { appTests } = await import('./app_test.mjs');
await appTests({ browser, base, pageDir, webDir, outDir, check, timed, root, firstRun: script });

// --- The settings page's notifications, download and file picker (tests/web/settings_test.mjs).
const { settingsTests } = await import('./settings_test.mjs');
await settingsTests({ browser, base, outDir, check, timed, nativeBinary });

await browser.close();
server.kill();
fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 2));
console.log('seconds:', JSON.stringify(timings));
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('all web checks passed');
