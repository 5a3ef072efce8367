// The page's notices in Debian's chromium, headless: with the permission granted, the game going
// away plans its notices and each is shown once at its moment through the Notifications API, a
// click brings the tab to the front, and none is shown in front; refused, turning notices on asks
// once (never at load) and nothing is shown.
// Usage: node notices_test.mjs BUILD_WEB_DIR NATIVE_KURUPON OUT_DIR
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'web/package.json'));
const { chromium } = require('playwright-core');

const [webDir, nativeBinary, outDir] = process.argv.slice(2);
if (!webDir || !nativeBinary || !outDir) {
  console.error('usage: notices_test.mjs BUILD_WEB_DIR NATIVE_KURUPON OUT_DIR');
  process.exit(2);
}
fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// --- A save past the tutorial made by the native driver: one raw creature at its best at +101,
// the random request's timer ending at +1000.
const clock = 1800000000;
const data = path.join(outDir, 'data');
fs.writeFileSync(path.join(outDir, 'quit.txt'), 'wait 500\nquit\n');
const made = spawnSync(nativeBinary, ['--headless', '--data', data, '--clock', String(clock),
  '--script', path.join(outDir, 'quit.txt')], { encoding: 'utf8' });
check(made.status === 0, 'the native driver makes a save' + (made.status === 0 ? '' : `: ${made.stderr.slice(-200)}`));
const read = (name) => JSON.parse(fs.readFileSync(path.join(data, name), 'utf8'));
const player = read('player');
player.state = 3;
player.rndOnegai = [clock + 1000, 150];
const note = read('note');
note['1'] = { num: [1, 0], state: 1 };
const grill = read('kurupon');
grill[5] = { flg: true, name: 'kurupon', state: 1, type: 1,
  time: { 0: clock - 40, 1: clock - 30, 2: clock + 20, 3: clock + 60, 4: clock + 100.5,
    5: clock + 400.25, 6: clock + 700.75 } };
const docs = {};
for (const name of fs.readdirSync(data)) docs[name] = fs.readFileSync(path.join(data, name), 'utf8');
Object.assign(docs, { player: JSON.stringify(player), note: JSON.stringify(note), kurupon: JSON.stringify(grill) });

// --- The server and the browser.
const server = spawn(process.execPath, [path.join(root, 'web/server.js'), path.join(webDir, 'page'), '0'], {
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

// Every notice the page makes, every question for the permission and every focus it asks for.
function spy() {
  const Real = window.Notification;
  window.kpSeen = { notes: [], asked: 0, focused: 0 };
  class Seen extends Real {
    constructor(title, options) {
      super(title, options);
      window.kpSeen.notes.push({ title, body: options && options.body, tag: options && options.tag, note: this });
    }
    static get permission() { return Real.permission; }
    static requestPermission(...args) {
      window.kpSeen.asked++;
      return Real.requestPermission(...args);
    }
  }
  window.Notification = Seen;
  const focus = window.focus.bind(window);
  window.focus = () => { window.kpSeen.focused++; focus(); };
}

async function openGame(context, db) {
  await context.addInitScript(spy);
  // The save goes into the page's store before the game starts.
  const setup = await context.newPage();
  await setup.goto(new URL('manifest.json', base).href);
  await setup.evaluate(async ({ db, docs }) => {
    const open = indexedDB.open(db, 1);
    open.onupgradeneeded = () => open.result.createObjectStore('docs');
    const handle = await new Promise((resolve, reject) => { open.onsuccess = () => resolve(open.result); open.onerror = reject; });
    const tx = handle.transaction('docs', 'readwrite');
    for (const [name, text] of Object.entries(docs)) tx.objectStore('docs').put(text, name);
    await new Promise((resolve) => { tx.oncomplete = resolve; });
    handle.close();
  }, { db, docs });
  await setup.close();
  const page = await context.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('pageerror: ' + e.message));
  await page.goto(`${base}?hook=1&db=${db}&seed=3&clock=${clock}`);
  await page.waitForFunction(() => window.kurupon && window.kurupon.ready, null, { timeout: 60000 });
  return page;
}
const hook = (page, script) => page.evaluate((s) => window.kurupon.hook(s), script);
const notices = async (page) => (await page.evaluate(() => window.kurupon.dump())).notices;
const seen = (page) => page.evaluate(() => ({ ...window.kpSeen, notes: window.kpSeen.notes.map(({ title, body, tag }) => ({ title, body, tag })) }));
const wall = (offset) => `wall ${clock + offset}\n`;

try {
  // --- Granted.
  const granted = await browser.newContext({ viewport: { width: 400, height: 600 } });
  await granted.grantPermissions(['notifications'], { origin: new URL(base).origin });
  let page = await openGame(granted, `notices-granted-${Date.now()}`);
  check(await hook(page, 'wait 2000\n' + wall(0)) === 0, 'the page reaches the title');
  let n = await notices(page);
  check(n && n.on === false, `notices are off until the player turns them on (${JSON.stringify(n)})`);
  await hook(page, 'notices on\n');
  n = await notices(page);
  check(n && n.on === true && n.allowed === true, `turned on where they are allowed (${JSON.stringify(n)})`);
  check(await hook(page, 'suspend\n') === 0, 'the game goes away');
  n = await notices(page);
  const kinds = n.pending.map((p) => p.kind).sort();
  check(JSON.stringify(kinds) === JSON.stringify(['best', 'burning', 'request']), `the moments are planned (${kinds})`);
  await hook(page, wall(100));
  check((await seen(page)).notes.length === 0, 'nothing is shown before the first moment');
  await hook(page, wall(101));
  let s = await seen(page);
  check(s.notes.length === 1 && s.notes[0].title === 'くるぽん' &&
    s.notes[0].body === 'くるぽんが たべごろに なりましたよ！\nたべごろは あと 5分くらいです。',
    `the best moment is shown once, in deroze's words (${JSON.stringify(s.notes)})`);
  await hook(page, wall(110) + wall(120));
  check((await seen(page)).notes.length === 1, 'the same moment is not shown twice');
  n = await notices(page);
  check(n.shown.length === 1 && n.shown[0] === `best@${clock + 101}`, 'the game knows it is on screen');
  await page.evaluate(() => window.kpSeen.notes[0].note.onclick());
  s = await seen(page);
  n = await notices(page);
  check(s.focused === 1 && n.clicks === 1 && n.shown.length === 0, 'a click brings the tab to the front');
  check(s.asked === 0, 'nothing asked for the permission');
  // Back in front: the moments that pass show nothing.
  await hook(page, 'resume\n' + wall(2000));
  check((await seen(page)).notes.length === 1, 'nothing is shown while the game is in front');
  check(!page.log.some((l) => l.startsWith('pageerror')), `no page error (${page.log.filter((l) => l.startsWith('pageerror'))})`);
  await granted.close();

  // --- Refused.
  const refused = await browser.newContext({ viewport: { width: 400, height: 600 } });
  page = await openGame(refused, `notices-refused-${Date.now()}`);
  await hook(page, 'wait 2000\n' + wall(0));
  n = await notices(page);
  s = await seen(page);
  check(n.on === false && s.asked === 0, `off where they are not allowed, and never asked at load (${JSON.stringify(n)})`);
  await hook(page, 'notices on\n');
  await page.waitForFunction(() => window.kpSeen.asked === 1, null, { timeout: 10000 });
  // The answer comes back to the game asynchronously.
  await page.waitForTimeout(300);
  await hook(page, 'frames 2\n');
  n = await notices(page);
  check(n.on === false, 'turning them on asks once, and they stay off when refused');
  await hook(page, 'suspend\n' + wall(101) + wall(2000));
  n = await notices(page);
  s = await seen(page);
  check(n.pending.length === 0 && s.notes.length === 0, 'nothing is planned or shown when refused');
  await refused.close();
} catch (e) {
  check(false, `the test ran: ${e.stack || e}`);
} finally {
  await browser.close();
  server.kill();
}
if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
console.log('all passed');
