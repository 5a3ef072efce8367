// The page's figures: its size (wasm and JavaScript, raw and compressed), the time from loading
// to the first frame on the loopback address, and the frame time of the grill's demonstration
// in headless chromium (set it beside build/kurupon_bench --benchmark_filter=WindowFrame).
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
console.log('file                 raw         gzip -9     brotli');
for (const f of ['kurupon.wasm', 'kurupon.js', 'kurupon_page.js', 'index.html', 'manifest.json', 'fonts/maruberi.ttf']) {
  const bytes = fs.readFileSync(path.join(webDir, f));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  const br = zlib.brotliCompressSync(bytes).length;
  console.log(`${f.padEnd(20)} ${kb(bytes.length).padEnd(11)} ${kb(gz).padEnd(11)} ${kb(br)}`);
}

const server = spawn(process.execPath, [path.join(root, 'web/server.js'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--mute-audio'],
});
const context = await browser.newContext({ viewport: { width: 400, height: 600 }, deviceScaleFactor: 2 });

const firsts = [], pictured = [];
for (let i = 0; i < 5; i++) {
  const page = await context.newPage();
  await page.goto(`${base}?db=measure-${Date.now()}-${i}`);
  await page.waitForFunction(() => window.kurupon && window.kurupon.timing.firstFrameMs !== null, null, { timeout: 60000 });
  firsts.push(await page.evaluate(() => window.kurupon.timing.firstFrameMs));
  await page.evaluate(() => window.kurupon.picturesSettled());
  pictured.push(await page.evaluate(() => performance.now()));
  await page.close();
}
firsts.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${firsts[2].toFixed(0)} ms (of ${firsts.map((t) => t.toFixed(0)).join(', ')})`);
pictured.sort((a, b) => a - b);
console.log(`its pictures all arrived by: median ${pictured[2].toFixed(0)} ms`);

// The frame at the native window's default size: 640 x 960 pixels.
const windowSized = await browser.newContext({ viewport: { width: 320, height: 480 }, deviceScaleFactor: 2 });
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
