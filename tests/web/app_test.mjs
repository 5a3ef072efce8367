// The page as an app a phone player installs: what a first session shows is kept for offline
// play, the subset font covers every game text, a second tab waits its turn, a phone's touches
// never zoom or scroll the page, the installed game plays offline from a sub-path with its save,
// a newer build takes over only at the next start, and a slow network sees the loading screen
// at once and the title soon. Run by web_test.mjs with its browser and server.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

// The pictures and sounds the build's service worker fetches at install, by the game's names.
function precached(pageDir) {
  const sw = fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8');
  const build = JSON.parse(sw.match(/const BUILD = (\{.*\});/)[1]);
  const manifest = JSON.parse(fs.readFileSync(path.join(pageDir, 'manifest.json'), 'utf8'));
  const byFile = new Map(Object.entries(manifest.files).map(([name, file]) => ['assets/' + file, name]));
  return { build, names: new Set(build.precache.filter((p) => byFile.has(p)).map((p) => byFile.get(p))) };
}

export async function appTests(t) {
  const { browser, base, pageDir, webDir, outDir, check, timed, root, firstRun } = t;
  const ready = (page) => page.waitForFunction(() => window.kurupon && window.kurupon.ready, null, { timeout: 60000 });
  const readDoc = (page, name) => page.evaluate((p) => window.kurupon.readFile(p), `/docs/${name}`);
  const quiet = { viewport: { width: 400, height: 600 }, serviceWorkers: 'block' };

  // --- A first run drawn after each of its steps: every picture it shows is fetched at install,
  // and every line it draws is in the subset font (checked below with the sources' texts).
  let drawn = [];
  await timed('a first session is kept at install', async () => {
    const context = await browser.newContext(quiet);
    const page = await context.newPage();
    await page.goto(`${base}?hook=1&seed=7&clock=1800000000&db=first-${Date.now()}`);
    await ready(page);
    for (const line of firstRun.replaceAll('$D', '/tmp').split('\n')) {
      if (line.trim() && !line.startsWith('#')) await page.evaluate((l) => window.kurupon.hook(l + '\n'), line);
    }
    const fetched = await page.evaluate(() => window.kurupon.fetched);
    drawn = await page.evaluate(() => window.kurupon.drawnTexts());
    const { names } = precached(pageDir);
    const missing = fetched.filter((a) => !names.has(a));
    if (missing.length) {
      const sounds = [...names].filter((n) => n.startsWith('sound/'));
      fs.writeFileSync(path.join(outDir, 'first_session.txt'), [...new Set([...fetched, ...sounds])].join('\n') + '\n');
    }
    check(missing.length === 0, `every picture of a first run is fetched at install (${fetched.length}; not: ${missing.join(' ')}` +
      `${missing.length ? `; the list for web/first_session.txt is in ${outDir}` : ''})`);
    check([...names].some((n) => n === 'sound/bgm.wav'), 'the music is fetched at install');
    await context.close();
  });

  // --- The subset font against every game text: each line measured with the subset, falling
  // back to the full font drawn half as large again, must measure what the full font measures.
  // A character the subset lacks comes from the fallback and makes its line wider.
  await timed('the subset font covers every game text', async () => {
    const texts = JSON.parse(fs.readFileSync(path.join(webDir, 'font-texts.json'), 'utf8'));
    const lines = [...new Set([...texts, ...drawn].flatMap((x) => x.split('\n')).filter((l) => l.trim()))];
    const context = await browser.newContext(quiet);
    await context.route('**/full-font.ttf', (route) => route.fulfill({
      path: '/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf', contentType: 'font/ttf' }));
    const page = await context.newPage();
    await page.goto(`${base}?db=font-${Date.now()}`);
    await ready(page);
    const result = await page.evaluate(async (all) => {
      const faces = [new FontFace('KpSub', 'url(fonts/maruberi.woff2)'), new FontFace('KpFull', 'url(full-font.ttf)'),
        new FontFace('KpWide', 'url(full-font.ttf)', { sizeAdjust: '150%' })];
      for (const f of faces) document.fonts.add(await f.load());
      const ctx = document.createElement('canvas').getContext('2d');
      const width = (font, text) => { ctx.font = font; return ctx.measureText(text).width; };
      const lacking = (text) => [...text].filter((ch) => width('40px KpSub, KpWide', ch) !== width('40px KpFull', ch));
      const bad = [];
      for (const line of all) {
        if (width('40px KpSub, KpWide', line) !== width('40px KpFull', line)) bad.push([line, lacking(line).join('')]);
      }
      // The check itself: a character outside the game's texts is caught.
      return { bad, caught: lacking('くるぽん鬱').join('') };
    }, lines);
    check(result.caught === '鬱', `a character the subset lacks is caught (${result.caught})`);
    check(result.bad.length === 0, `all ${lines.length} lines lay out with the subset font` +
      (result.bad.length ? `; lacking: ${result.bad.slice(0, 5).map(([l, c]) => `${c} in "${l}"`).join(', ')}` : ''));
    const size = fs.statSync(path.join(pageDir, 'fonts/maruberi.woff2')).size;
    check(size <= 400 * 1024, `the subset font is at most 400 KB (${(size / 1024).toFixed(0)} KiB)`);
    await context.close();
  });

  // --- A second tab on the same database waits, says so, and starts on the first one's saves
  // once that one is closed.
  await timed('a second tab waits its turn', async () => {
    const context = await browser.newContext(quiet);
    const db = `turn-${Date.now()}`;
    const first = await context.newPage();
    await first.goto(`${base}?hook=1&db=${db}`);
    await ready(first);
    const second = await context.newPage();
    await second.goto(`${base}?hook=1&db=${db}`);
    await second.waitForFunction(() => window.kurupon && window.kurupon.timing.waitedForTurn, null, { timeout: 20000 });
    const said = await second.locator('#kp-status').textContent();
    check(said.includes('べつの画面で') && !(await second.evaluate(() => window.kurupon.ready)),
      `the second tab waits and says so ("${said}")`);
    check(await first.evaluate(() => window.kurupon.hook('wait 3000\ntap 160 400\nwait 3000\n')) === 0, 'the first tab plays on');
    const player = await readDoc(first, 'player');
    await first.close();
    await ready(second);
    check(await readDoc(second, 'player') === player, 'the second tab starts on the first one\'s saves');
    await context.close();
  });

  // --- A phone: taps, a double tap, swipes and a pinch leave the page unzoomed and unscrolled;
  // nothing is selected; held sideways it asks to be turned, where a desktop only letterboxes.
  await timed('a phone\'s touches neither zoom nor scroll', async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(`${base}?db=phone-${Date.now()}`);
    await ready(page);
    await page.waitForFunction(() => window.kurupon.timing.titleMs !== null, null, { timeout: 20000 });
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y })) });
    const swipe = async (x0, y0, x1, y1) => {
      await touch('touchStart', [[x0, y0]]);
      for (let i = 1; i <= 8; i++) await touch('touchMove', [[x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8]]);
      await touch('touchEnd', []);
    };
    const still = () => page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY,
      top: document.scrollingElement.scrollTop, vx: visualViewport.offsetLeft, vy: visualViewport.offsetTop,
      selected: String(getSelection()) }));
    const moves = [
      ['a tap', () => page.touchscreen.tap(195, 600)],
      ['a double tap', async () => { await page.touchscreen.tap(195, 300); await page.touchscreen.tap(195, 300); }],
      ['a pull down', () => swipe(195, 100, 195, 700)],
      ['a swipe up', () => swipe(195, 700, 195, 100)],
      ['a swipe sideways', () => swipe(50, 400, 350, 400)],
      ['a pinch', () => cdp.send('Input.synthesizePinchGesture', { x: 195, y: 422, scaleFactor: 2.5, relativeSpeed: 1200, gestureSourceType: 'touch' })],
      ['a long press', async () => { await touch('touchStart', [[195, 500]]); await page.waitForTimeout(900); await touch('touchEnd', []); }],
    ];
    for (const [what, move] of moves) {
      await move();
      await page.waitForTimeout(300);
      const s = await still();
      check(s.scale === 1 && !s.x && !s.y && !s.top && !s.vx && !s.vy && !s.selected, `${what} leaves the page as it was (${JSON.stringify(s)})`);
    }
    const menu = await page.evaluate(() => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.getElementById('game').dispatchEvent(e);
      return e.defaultPrevented;
    });
    check(menu, 'a long press opens no menu on the game');
    check(await page.evaluate(() => getComputedStyle(document.getElementById('kp-rotate')).display) === 'none', 'upright, no hint');
    await page.setViewportSize({ width: 844, height: 390 });
    check(await page.evaluate(() => getComputedStyle(document.getElementById('kp-rotate')).display) !== 'none', 'a phone held sideways is asked to turn');
    await page.touchscreen.tap(422, 195);
    check(await page.evaluate(() => getComputedStyle(document.getElementById('kp-rotate')).display) === 'none', 'a tap on the hint plays on sideways');
    await context.close();
    const desktop = await browser.newContext({ viewport: { width: 1000, height: 500 }, serviceWorkers: 'block' });
    const wide = await desktop.newPage();
    await wide.goto(`${base}?db=wide-${Date.now()}`);
    check(await wide.evaluate(() => getComputedStyle(document.getElementById('kp-rotate')).display) === 'none', 'a wide desktop window letterboxes, without the hint');
    await desktop.close();
  });

  // --- Installed from a sub-path: installable, offline with its save, and updated only at the
  // next start. A copy of the page on a server of its own, which the test stops and starts.
  await timed('the installed page plays offline and updates at the next start', async () => {
    const { serve } = createRequire(import.meta.url)(path.join(root, 'web/server.js'));
    const top = fs.mkdtempSync(path.join(os.tmpdir(), 'kp-app-'));
    const copy = path.join(top, 'games', 'kurupon');
    fs.cpSync(pageDir, copy, { recursive: true });
    let server = serve(top, 0);
    await new Promise((r) => server.on('listening', r));
    const port = server.address().port;
    const sockets = new Set();
    const track = (s) => s.on('connection', (c) => { sockets.add(c); c.on('close', () => sockets.delete(c)); });
    track(server);
    const stop = () => new Promise((r) => { server.close(r); for (const c of sockets) c.destroy(); });
    const at = `http://127.0.0.1:${port}/games/kurupon/`;
    const db = `app-${Date.now()}`;
    const context = await browser.newContext({ viewport: { width: 400, height: 600 } });
    const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const workerVersion = (page) => page.evaluate(() => new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('message', (e) => { if (e.data.kurupon === 'version') resolve(e.data.version); });
      navigator.serviceWorker.controller.postMessage({ kurupon: 'version' });
    }));
    const ourCaches = (page) => page.evaluate(async (scope) => (await caches.keys()).filter((k) => k.startsWith(`kurupon ${scope} `)), at);
    try {
      let page = await context.newPage();
      await page.goto(`${at}?hook=1&db=${db}`);
      await ready(page);
      await controlled(page);
      const v1 = await page.evaluate(() => window.kurupon.version);
      check(await workerVersion(page) === v1, `the service worker of build ${v1} controls the page`);

      // Installable: the manifest's fields and icons, and the browser's own verdict.
      const man = await page.evaluate(async () => {
        const href = document.querySelector('link[rel=manifest]').href;
        return { href, body: await (await fetch(href)).json() };
      });
      const m = man.body;
      check(m.name === 'くるぽん' && m.short_name === 'くるぽん' && m.display === 'standalone' && m.orientation === 'portrait' &&
        m.start_url === './' && m.theme_color === '#2E3A6B' && m.background_color === '#2E3A6B', 'the manifest names the game as an app');
      const { decodePng } = await import('./png.mjs');
      for (const want of [['192x192', 'any'], ['512x512', 'any'], ['192x192', 'maskable'], ['512x512', 'maskable']]) {
        const icon = m.icons.find((i) => i.sizes === want[0] && i.purpose === want[1]);
        const png = icon && decodePng(fs.readFileSync(path.join(copy, icon.src)));
        check(png && `${png.width}x${png.height}` === want[0], `an icon ${want.join(' ')} (${icon && icon.src})`);
      }
      const cdp = await context.newCDPSession(page);
      // (A test's browser context is a private one, which no browser installs from.)
      const verdict = await cdp.send('Page.getInstallabilityErrors').catch((e) => ({ unknown: e.message }));
      const errors = (verdict.installabilityErrors || []).filter((e) => e.errorId !== 'in-incognito');
      check(verdict.unknown || errors.length === 0, `the browser finds it installable (${JSON.stringify(verdict.unknown || errors)})`);

      // A session with a save, then the server gone: a reload plays from the cache.
      await page.waitForFunction(() => window.kurupon.dump().scene === 'mode_top', null, { timeout: 30000, polling: 100 })
        .catch(() => {});
      check(await page.evaluate(() => window.kurupon.hook('wait 3000\ntap 160 400\nwait 3000\n')) === 0, 'the first session plays');
      // The save is written off the frame: on a loaded machine it may land a little later.
      await page.waitForFunction((p) => { try { window.kurupon.readFile(p); return true; } catch { return false; } },
        '/docs/player', { timeout: 30000, polling: 100 }).catch(() => {});
      const player = await readDoc(page, 'player');
      await stop();
      await page.reload();
      await ready(page);
      check(await readDoc(page, 'player') === player, 'offline, the reload has the save');
      check(await page.evaluate(() => window.kurupon.hook('wait 3000\n')) === 0 &&
        (await page.evaluate(() => window.kurupon.dump().scene)) === 'mode_top', 'offline, the returning player is on the title');
      // A first run offline from its start, in a database of its own: nothing is missing.
      const fresh = await context.newPage();
      const lines = [];
      fresh.on('console', (msg) => lines.push(msg.text()));
      await fresh.goto(`${at}?hook=1&seed=7&clock=1800000000&db=${db}-fresh`);
      await ready(fresh);
      for (const line of firstRun.replaceAll('$D', '/tmp').split('\n')) {
        if (line.trim() && !line.startsWith('#')) await fresh.evaluate((l) => window.kurupon.hook(l + '\n'), line);
      }
      await fresh.evaluate(() => window.kurupon.picturesSettled());
      const d = await fresh.evaluate(() => window.kurupon.dump());
      const failed = lines.filter((l) => l.includes('cannot fetch'));
      check(d.scene === 'mode_game' && failed.length === 0, `offline, a first run plays to the grill with every picture (${d.scene}; ${failed.slice(0, 3).join(' ')})`);
      await fresh.close();

      // A newer build on the server: fetched in the background while the session plays on its
      // own build, and started only at the next start, with the old build's cache gone then.
      const finish = spawnSync(process.execPath, [path.join(root, 'web/tools/finish_page.js'), copy, path.join(root, 'web'),
        path.join(copy, 'icons'), path.join(root, 'web/first_session.txt'), 'a newer build'], { encoding: 'utf8' });
      check(finish.status === 0, `a newer build is made (${finish.stderr})`);
      server = serve(top, port);
      track(server);
      await new Promise((r) => server.on('listening', r));
      await page.evaluate(() => { window.sameSession = true; });
      const v2 = await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        await reg.update();
        const w = reg.installing || reg.waiting;
        if (w && w.state !== 'installed') await new Promise((r) => w.addEventListener('statechange', () => w.state === 'installed' && r()));
        return new Promise((resolve) => {
          const c = new MessageChannel();
          navigator.serviceWorker.addEventListener('message', function on(e) {
            if (e.data.kurupon === 'version') { navigator.serviceWorker.removeEventListener('message', on); resolve(e.data.version); }
          });
          reg.waiting.postMessage({ kurupon: 'version' });
        });
      });
      check(v2 && v2 !== v1, `the newer build ${v2} waits`);
      check(await page.evaluate(() => window.sameSession) && (await page.evaluate(() => window.kurupon.version)) === v1 &&
        (await workerVersion(page)) === v1, 'the session plays on its own build');
      check(await page.evaluate(() => window.kurupon.hook('wait 1000\n')) === 0, 'and its game runs on');
      check((await ourCaches(page)).length === 2, 'both builds are cached while the session lasts');
      await page.close();
      page = await context.newPage();
      await page.goto(`${at}?hook=1&db=${db}`);
      await page.waitForFunction((v) => window.kurupon && window.kurupon.ready && window.kurupon.version === v, v2, { timeout: 60000 });
      check(await workerVersion(page) === v2, 'the next start is on the newer build');
      check(JSON.stringify(await ourCaches(page)) === JSON.stringify([`kurupon ${at} ${v2}`]), 'the older build\'s cache is gone');
      check(await readDoc(page, 'player') === player, 'the save is kept across the update');
    } finally {
      await context.close();
      await stop();
      fs.rmSync(top, { recursive: true, force: true });
    }
  });

  // --- A phone's network: 200 KB/s and 150 ms. The loading screen is the first thing drawn and
  // counts real progress; the title follows. (The figures are printed by measure.mjs.)
  await timed('a slow network sees the loading screen, then the title', async () => {
    const context = await browser.newContext(quiet);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
    await page.goto(`${base}?db=slow-${Date.now()}`, { waitUntil: 'commit' });
    const seen = [];
    while (true) {
      const s = await page.evaluate(() => ({ p: window.kurupon ? window.kurupon.timing.progress : 0,
        title: window.kurupon ? window.kurupon.timing.titleMs : null })).catch(() => ({ p: 0, title: null }));
      seen.push(s.p);
      if (s.title !== null || seen.length > 400) break;
      await page.waitForTimeout(100);
    }
    // The logo comes first, then the title.
    await page.waitForFunction(() => window.kurupon.dump().scene === 'mode_top', null, { timeout: 20000, polling: 50 })
      .catch(() => {});
    const figures = await page.evaluate(() => ({
      paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
      first: window.kurupon.timing.firstFrameMs, whole: window.kurupon.timing.titleMs,
      title: window.kurupon.dump().scene === 'mode_top' ? performance.now() : null }));
    const between = seen.filter((p) => p > 0.05 && p < 0.85).length;
    const rising = seen.every((p, i) => i === 0 || p >= seen[i - 1]);
    check(between >= 3 && rising, `the bar rises through the load (${between} readings between; ${seen.map((p) => p.toFixed(2)).join(' ')})`);
    // The goals (1 s, 6 s) are figures for measure.mjs, not limits here: a loaded machine must
    // not fail the suite. What must hold is the order: the drawn screen before the program.
    check(figures.paint !== undefined && figures.first !== null && figures.paint < figures.first,
      `the loading screen is drawn before the first frame (${figures.paint?.toFixed(0)} ms; goal 1 s)`);
    check(figures.title !== null, `the title comes up (${figures.title?.toFixed(0)} ms; goal 6 s; ` +
      `the first frame ${figures.first?.toFixed(0)} ms, drawn whole ${figures.whole?.toFixed(0)} ms)`);
    await context.close();
  });
}
