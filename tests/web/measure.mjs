// The page's figures: its sizes (raw and compressed; the font and the pictures and sounds before
// and after the page's build packs them), the time from loading to the first frame on the
// loopback address and on a phone's network (200 KB/s, 150 ms) beside the floor the bytes set,
// and the frame time of the grill's demonstration in headless chromium (set it beside
// build/kurupon_bench --benchmark_filter=WindowFrame).
// Usage: node measure.mjs BUILD_WEB_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const { chromium } = createRequire(path.join(root, 'web/package.json'))('playwright-core');
const webDir = path.resolve(process.argv[2] || path.join(root, 'build-web'));

const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
const pageDir = path.join(webDir, 'page');
const sizes = (bytes) => [bytes.length, zlib.gzipSync(bytes, { level: 9 }).length,
  zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
const row = (name, [raw, gz, br]) => console.log(`${name.padEnd(30)} ${kb(raw).padEnd(12)} ${kb(gz).padEnd(12)} ${kb(br)}`);
console.log(`${'file'.padEnd(30)} ${'raw'.padEnd(12)} ${'gzip -9'.padEnd(12)} brotli`);
for (const f of ['kurupon.wasm', 'kurupon.js', 'kurupon_page.js', 'index.html', 'sw.js', 'manifest.json']) {
  row(f, sizes(fs.readFileSync(path.join(pageDir, f))));
}
row('font before (TrueType)', sizes(fs.readFileSync('/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf')));
row('font after (WOFF2 subset)', sizes(fs.readFileSync(path.join(pageDir, 'fonts/maruberi.woff2'))));
// The pictures and sounds: the native build's files, and what the page serves for them.
const manifest = JSON.parse(fs.readFileSync(path.join(pageDir, 'manifest.json'), 'utf8'));
const assets = path.resolve(webDir, fs.readFileSync(path.join(webDir, 'CMakeCache.txt'), 'utf8').match(/^KP_WEB_ASSETS:PATH=(.*)$/m)[1]);
function setSizes(names, file) {
  const total = [0, 0, 0];
  for (const n of names) sizes(fs.readFileSync(file(n))).forEach((v, k) => { total[k] += v; });
  return total;
}
for (const [what, filter] of [['pictures', (n) => n.endsWith('.png')], ['sounds', (n) => n.endsWith('.wav')]]) {
  const names = Object.keys(manifest.files).filter(filter);
  row(`${what} before (${names.length})`, setSizes(names, (n) => path.join(assets, n)));
  row(`${what} after`, setSizes(names, (n) => path.join(pageDir, 'assets', manifest.files[n].split('?')[0])));
}

const server = spawn(process.execPath, [path.join(root, 'web/server.js'), pageDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--mute-audio'],
});
const context = await browser.newContext({ viewport: { width: 400, height: 600 }, deviceScaleFactor: 2, serviceWorkers: 'block' });
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const list = (xs) => xs.map((t) => t.toFixed(0)).join(', ');

const firsts = [], pictured = [];
for (let i = 0; i < 5; i++) {
  const page = await context.newPage();
  await page.goto(`${base}?db=measure-${Date.now()}-${i}`);
  await page.waitForFunction(() => window.kurupon && window.kurupon.timing.titleMs !== null, null, { timeout: 60000 });
  firsts.push(await page.evaluate(() => window.kurupon.timing.firstFrameMs));
  pictured.push(await page.evaluate(() => window.kurupon.timing.titleMs));
  await page.close();
}
console.log(`loopback: first frame after navigation: median ${median(firsts).toFixed(0)} ms (of ${list(firsts)}; goal < 300 ms)`);
console.log(`loopback: the first screen drawn whole: median ${median(pictured).toFixed(0)} ms`);

// A phone's network: 200 KB/s down, 150 ms latency, a fresh browser cache each time. The floor is
// what the bytes alone take at that rate, with one round trip for the page and one for the rest.
const slow = { paint: [], first: [], title: [], bytes: [] };
for (let i = 0; i < 3; i++) {
  const ctx = await browser.newContext({ viewport: { width: 390, height: 844 }, serviceWorkers: 'block' });
  const page = await ctx.newPage();
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
  let bytes = 0;
  let counting = true;
  cdp.on('Network.loadingFinished', (e) => { if (counting) bytes += e.encodedDataLength; });
  await page.goto(`${base}?db=slow-${Date.now()}-${i}`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.kurupon && window.kurupon.ready && window.kurupon.dump().scene === 'mode_top', null, { timeout: 60000, polling: 50 });
  counting = false;
  const f = await page.evaluate(() => ({ paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    first: window.kurupon.timing.firstFrameMs, title: performance.now() }));
  for (const k of ['paint', 'first', 'title']) slow[k].push(f[k]);
  slow.bytes.push(bytes);
  await ctx.close();
}
const floor = median(slow.bytes) / 200000 * 1000 + 2 * 150;
console.log(`200 KB/s + 150 ms: loading screen drawn: median ${median(slow.paint).toFixed(0)} ms (of ${list(slow.paint)}; goal <= 1000)`);
console.log(`200 KB/s + 150 ms: first frame: median ${median(slow.first).toFixed(0)} ms (of ${list(slow.first)})`);
console.log(`200 KB/s + 150 ms: title up: median ${median(slow.title).toFixed(0)} ms (of ${list(slow.title)}; goal <= 6000)`);
console.log(`fetched before the title: ${kb(median(slow.bytes))} over the wire (goal <= 1 MB); its floor at that rate ${floor.toFixed(0)} ms`);

// The frame at the native window's default size: 640 x 960 pixels.
const windowSized = await browser.newContext({ viewport: { width: 320, height: 480 }, deviceScaleFactor: 2, serviceWorkers: 'block' });
// Plays the script (dumps left out) from the saves given, then times the frames there.
async function frameOf(name, script, saves) {
  const db = `measure-${name.replace(/\W/g, '')}-${Date.now()}`;
  const page = await windowSized.newPage();
  await page.goto(`${base}?hook=1&seed=7&db=${db}`);
  await page.waitForFunction(() => window.kurupon && window.kurupon.ready);
  if (saves) {
    await page.evaluate((files) => new Promise((resolve) => {
      const req = indexedDB.open(new URLSearchParams(location.search).get('db'));
      req.onsuccess = () => {
        const tx = req.result.transaction('docs', 'readwrite');
        for (const [n, text] of Object.entries(files)) tx.objectStore('docs').put(new TextEncoder().encode(text), n);
        tx.oncomplete = () => { req.result.close(); resolve(); };
      };
    }), saves);
    await page.reload();
    await page.waitForFunction(() => window.kurupon && window.kurupon.ready);
  }
  const lines = script.split('\n').filter((l) => !l.startsWith('dump')).join('\n');
  await page.evaluate((s) => window.kurupon.hook(s), lines);
  await page.evaluate(() => window.kurupon.picturesSettled());
  await page.evaluate(() => window.kurupon.frameTime(60));  // warm up
  const t = await page.evaluate(() => window.kurupon.frameTime(600));
  const d = await page.evaluate(() => window.kurupon.dump());
  console.log(`${name} (${d.scene}, ${d.images.length} pictures): ${(t.drawnMs * 1000).toFixed(0)} us drawn, ${(t.logicMs * 1000).toFixed(0)} us undrawn`);
  await page.close();
}
await frameOf('grill demonstration', fs.readFileSync(path.join(here, 'first_run.txt'), 'utf8'), null);
await frameOf('full grill', 'wait 3000\ntap 160 400\nwait 3000\n',
  JSON.parse(fs.readFileSync(path.join(here, 'full_grill.json'), 'utf8')));
await browser.close();
server.kill();
