// The page around the game: loads what the program needs before its first frame (the manifest,
// the web font, the saved documents) under its loading screen, then runs it on animation frames,
// hands it the player's input and the page's visibility, and does its drawing, sound and pop-up
// for it. Once the title is shown it registers the service worker that keeps the game offline;
// a newer build the worker fetched takes over at the next start, before anything is loaded.
// One page at a time plays on a database (a lock of the browser's): another waits and says so.
//
// The address may ask for:  ?hook=1  the automation driver's script language as a test hook
// (window.kurupon.hook(script)), off otherwise;  seed=N clock=S agent=A  as the driver's options;
// db=NAME  the IndexedDB database (tests keep theirs apart).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const hook = params.get('hook') === '1';
  const dbName = params.get('db') || 'kurupon';
  const FONT = 'KpMaru';
  const DOCS = '/docs';
  // The recommended-apps pages are served beside the game (site/), so their links can be watched.
  const SITE = new URL('site', location.href).href;
  // The build's version and the sizes the loading screen counts (written into index.html).
  const build = self.kuruponBuild || { version: 'unbuilt', sizes: {} };

  let Module = null;
  let manifest = { pictures: {}, sounds: {} };
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
  const measureCtx = document.createElement('canvas').getContext('2d');
  let view = { s: 1, ox: 0, oy: 0, dpr: 1 };

  // Milliseconds from the start of the page's navigation.
  // The loading screen's progress (0 to 1), when the title was shown whole, whether the page
  // had to wait for another page of the game.
  const timing = { firstFrameMs: null, titleMs: null, progress: 0, waitedForTurn: false };

  // A fault worth a look (a picture that did not come) is a warning; routine lines are not.
  function log(line) { console.warn('kurupon: ' + line); }
  function note(line) { console.info('kurupon: ' + line); }
  // The program's log is mostly its routine trace ("save player", "story: ... ends", a request
  // coming): that is debug output. A line saying something went wrong is an error, one saying
  // something was mended a warning.
  const FAULT = /\b(cannot|could not|missing|unknown|damaged|unreadable|not written|not a whole unit|fail(s|ed)?|no (scene|manifest|product|display|web font))\b|^script line \d+:|^kurupon: /i;
  const MENDED = /\b(repaired|brought into range|set aside|\.bad)\b/i;
  function programLine(line) {
    if (FAULT.test(line)) console.error(line);
    else if (MENDED.test(line)) console.warn(line);
    else console.debug(line);
  }
  // The file that serves an asset (a WebP for many pictures), by the game's name for it.
  const served = (asset) => 'assets/' + ((manifest.files && manifest.files[asset]) || asset);
  const fetched = [];  // the assets asked for, in order (the tests compare them with the precache)
  const drawnTexts = new Set();  // with the test hook on: every line drawn

  // --- The canvas: its backing store follows the screen's pixel density, so the game stays crisp.
  function fitCanvas() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    const s = Math.min(w / 320, h / 480);
    view = { s, ox: (w - 320 * s) / 2, oy: (h - 480 * s) / 2, dpr };
    placeFrame();
  }

  function setTransform(a, b, c, d, tx, ty) {
    const { s, ox, oy } = view;
    ctx.setTransform(s * a, s * b, s * c, s * d, s * tx + ox, s * ty + oy);
  }

  const images = new Map();  // id -> HTMLImageElement, with the picture's own size
  let pendingImages = 0;
  const page = {
    image(id, file, width, height) {
      const img = new Image();
      img.logicalWidth = width;
      img.logicalHeight = height;
      pendingImages++;
      img.onload = () => { pendingImages--; };
      img.onerror = () => { pendingImages--; log('cannot fetch picture ' + file); };
      fetched.push(file);
      img.src = served(file);
      images.set(id, img);
    },
    imageReady(id) {
      const img = images.get(id);
      return !!img && img.complete && img.naturalWidth > 0;
    },
    beginFrame() {
      fitCanvas();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      if (timing.firstFrameMs === null) timing.firstFrameMs = performance.now();
    },
    drawImage(id, a, b, c, d, tx, ty, sx, sy, w, h, alpha) {
      const img = images.get(id);
      if (!img) return;
      setTransform(a, b, c, d, tx, ty);
      ctx.globalAlpha = Math.min(1, alpha);
      // A larger copy's pixels map onto the picture's own size.
      const kx = img.naturalWidth / img.logicalWidth, ky = img.naturalHeight / img.logicalHeight;
      ctx.drawImage(img, sx * kx, sy * ky, w * kx, h * ky, 0, 0, w, h);
    },
    drawRect(a, b, c, d, tx, ty, w, h, r, g, bl, alpha) {
      setTransform(a, b, c, d, tx, ty);
      ctx.globalAlpha = Math.min(1, alpha);
      ctx.fillStyle = `rgb(${r * 255},${g * 255},${bl * 255})`;
      ctx.fillRect(0, 0, w, h);
    },
    // One line of text: (x, y) is its top-left in the text's box, in content points; the font
    // is set at the layout's pixel size and scaled down, so measuring and drawing agree.
    drawText(a, b, c, d, tx, ty, line, x, y, pixels, r, g, bl, alpha) {
      setTransform(a, b, c, d, tx, ty);
      ctx.translate(x, y);
      ctx.scale(0.5, 0.5);
      ctx.globalAlpha = Math.min(1, alpha);
      ctx.fillStyle = `rgb(${r * 255},${g * 255},${bl * 255})`;
      ctx.font = `${pixels}px ${FONT}`;
      ctx.textBaseline = 'alphabetic';
      ctx.fillText(line, 0, fontMetrics(pixels).ascent);
      if (hook) drawnTexts.add(line);
    },
    measure(pixels, text) {
      measureCtx.font = `${pixels}px ${FONT}`;
      return Math.round(measureCtx.measureText(text).width);
    },
    lineSkip(pixels) { return fontMetrics(pixels).skip; },
    soundPlay, soundVolume, soundStop,
    webOpen, webMove, webClose,
    download, pickFile, askNotify,
    shot(path) {
      try {
        const data = canvas.toDataURL('image/png').split(',')[1];
        Module.FS.writeFile(path, Uint8Array.from(atob(data), (ch) => ch.charCodeAt(0)));
        return true;
      } catch (e) {
        log('cannot write ' + path + ': ' + e);
        return false;
      }
    },
  };

  const metrics = new Map();
  function fontMetrics(pixels) {
    let m = metrics.get(pixels);
    if (!m) {
      measureCtx.font = `${pixels}px ${FONT}`;
      const t = measureCtx.measureText('あ');
      const ascent = Math.ceil(t.fontBoundingBoxAscent);
      const descent = Math.ceil(t.fontBoundingBoxDescent);
      m = { ascent, skip: ascent + descent };
      metrics.set(pixels, m);
    }
    return m;
  }

  // --- Sound: WebAudio, started by the first touch as browsers require. Each channel plays one
  // sound; the program decides which and at what level.
  let audio = null;
  const buffers = new Map();  // asset -> Promise<AudioBuffer|null>
  const channels = new Map(); // channel -> { asset, loops, volume, source, gain, token }
  let token = 0;
  function unlockAudio() {
    if (audio) { if (audio.state === 'suspended') audio.resume(); return; }
    try { audio = new AudioContext(); } catch (e) { log('no sound: ' + e); return; }
    // Music asked for before the first touch starts now.
    for (const [ch, c] of channels) if (c.loops < 0 && !c.source) startChannel(ch, c);
  }
  function buffer(asset) {
    if (!buffers.has(asset)) {
      fetched.push(asset);
      buffers.set(asset, fetch(served(asset))
        .then((r) => { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
        .then((bytes) => audio.decodeAudioData(bytes))
        .catch((e) => { log('cannot fetch sound ' + asset + ': ' + e); return null; }));
    }
    return buffers.get(asset);
  }
  function startChannel(ch, c) {
    if (!audio) return;
    const mine = c.token;
    buffer(c.asset).then((buf) => {
      if (!buf || channels.get(ch) !== c || c.token !== mine || c.source) return;
      const src = audio.createBufferSource();
      src.buffer = buf;
      const gain = audio.createGain();
      gain.gain.value = c.volume;
      src.connect(gain).connect(audio.destination);
      src.loop = c.loops !== 0;
      src.start();
      if (c.loops > 0) src.stop(audio.currentTime + buf.duration * (c.loops + 1));
      src.onended = () => { if (channels.get(ch) === c) channels.delete(ch); };
      c.source = src;
      c.gain = gain;
    });
  }
  function soundPlay(ch, asset, loops, volume) {
    const old = channels.get(ch);
    if (old && old.loops < 0 && loops < 0 && old.asset === asset) { soundVolume(ch, volume); return; }
    soundStop(ch);
    const c = { asset, loops, volume, source: null, gain: null, token: ++token };
    channels.set(ch, c);
    startChannel(ch, c);
  }
  function soundVolume(ch, volume) {
    const c = channels.get(ch);
    if (!c) return;
    c.volume = volume;
    if (c.gain) c.gain.gain.value = volume;
  }
  function soundStop(ch) {
    const c = channels.get(ch);
    if (!c) return;
    channels.delete(ch);
    if (c.source) { try { c.source.stop(); } catch (e) { /* already ended */ } }
  }

  // --- The web pop-up: a frame over the content area, which the game slides (webMove); the box
  // around it clips it to the content area. A link followed in it is asked about first, so the
  // page's close address closes it.
  let box = null, frame = null, frameY = 480;
  function placeFrame() {
    if (!box) return;
    const r = canvas.getBoundingClientRect();
    const { s, ox, oy, dpr } = view;
    const k = s / dpr;  // CSS pixels per content point
    Object.assign(box.style, {
      left: r.left + ox / dpr + 'px', top: r.top + oy / dpr + 'px',
      width: 320 * k + 'px', height: 480 * k + 'px',
    });
    Object.assign(frame.style, { top: frameY * k + 'px', width: 320 * k + 'px', height: 480 * k + 'px' });
  }
  // --- The save carried out and back (the settings page): a download of a Blob for keeping it,
  // and the file picker for choosing one, whose bytes go to the game (kp_web_chosen).
  function download(name, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    } catch (e) {
      log('cannot offer the download: ' + e);
      return false;
    }
  }
  function chosen(bytes, name) {
    if (!bytes) {
      Module.ccall('kp_web_chosen', null, ['number', 'number', 'string'], [0, -1, '']);
      return;
    }
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    Module.ccall('kp_web_chosen', null, ['number', 'number', 'string'], [at, bytes.length, name]);
    Module._free(at);
  }
  function pickFile() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.style.display = 'none';
    let answered = false;
    const answer = (bytes, name) => {
      if (answered) return;
      answered = true;
      input.remove();
      chosen(bytes, name);
    };
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      if (!file) return answer(null);
      file.arrayBuffer().then((b) => answer(new Uint8Array(b), file.name), () => answer(new Uint8Array(0), file.name));
    });
    input.addEventListener('cancel', () => answer(null));
    document.body.appendChild(input);
    input.click();
  }
  // The player turned notifications on in the settings: the only moment the browser is asked for
  // permission (kurupon_notices.js asks; the page counts, as window.kurupon.notifyAsks).
  let notifyAsks = 0;
  function askNotify() {
    notifyAsks += 1;
  }

  function webOpen(url) {
    if (!box) {
      box = document.createElement('div');
      box.id = 'webbox';
      frame = document.createElement('iframe');
      frame.id = 'web';
      box.appendChild(frame);
      document.body.appendChild(box);
      frame.addEventListener('load', watchFrame);
    }
    frame.dataset.url = url;
    if (frame.src !== url) frame.src = url;
    placeFrame();
  }
  function webMove(y) {
    frameY = y;
    placeFrame();
  }
  function webClose() {
    if (!box) return;
    box.remove();
    box = frame = null;
    frameY = 480;
  }
  function watchFrame(event) {
    let doc = null;
    try { doc = event.target.contentDocument; } catch (e) { return; }  // another site's page
    if (!doc) return;
    doc.addEventListener('click', (e) => {
      const a = e.target.closest && e.target.closest('a[href]');
      if (!a) return;
      const href = a.getAttribute('href');
      const url = /^[a-z][a-z0-9+.-]*:/i.test(href) ? href : a.href;
      const go = Module.ccall('kp_web_navigate', 'number', ['string'], [url]);
      if (!go) e.preventDefault();
    }, true);
  }

  // --- The documents directory in IndexedDB. Every frame's changes go in one transaction, and a
  // save unit is committed within one frame, so a closed tab never keeps half a unit.
  let db = null;
  const synced = new Map();  // name -> { node, timestamp, bytes }
  function openDb() {
    return new Promise((resolve) => {
      let req;
      try { req = indexedDB.open(dbName, 1); } catch (e) { resolve(null); return; }
      req.onupgradeneeded = () => req.result.createObjectStore('docs');
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => resolve(null);
      req.onblocked = () => resolve(null);
    });
  }
  function readDocs() {
    return new Promise((resolve) => {
      const out = [];
      const tx = db.transaction('docs', 'readonly');
      const cur = tx.objectStore('docs').openCursor();
      cur.onsuccess = () => {
        const c = cur.result;
        if (!c) { resolve(out); return; }
        out.push([String(c.key), c.value]);
        c.continue();
      };
      cur.onerror = () => resolve(out);
    });
  }
  function recordBytes(value) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (typeof value === 'string') return new TextEncoder().encode(value);
    return null;
  }
  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }
  function syncDocs() {
    if (!db || !Module) return;
    const FS = Module.FS;
    const puts = [], dels = [];
    const seen = new Set();
    for (const name of FS.readdir(DOCS)) {
      if (name === '.' || name === '..') continue;
      const node = FS.lookupPath(DOCS + '/' + name).node;
      if (FS.isDir(node.mode)) continue;
      seen.add(name);
      const was = synced.get(name);
      if (was && was.node === node && was.timestamp === node.timestamp &&
          was.bytes.length === node.usedBytes) continue;
      const bytes = FS.readFile(DOCS + '/' + name);
      if (was && sameBytes(was.bytes, bytes)) { synced.set(name, { node, timestamp: node.timestamp, bytes }); continue; }
      synced.set(name, { node, timestamp: node.timestamp, bytes });
      puts.push([name, bytes]);
    }
    for (const name of synced.keys()) if (!seen.has(name)) dels.push(name);
    if (!puts.length && !dels.length) return;
    for (const name of dels) synced.delete(name);
    const tx = db.transaction('docs', 'readwrite');
    const store = tx.objectStore('docs');
    for (const [name, bytes] of puts) store.put(bytes, name);
    for (const name of dels) store.delete(name);
    tx.onerror = () => log('cannot save to IndexedDB: ' + (tx.error && tx.error.message));
  }

  // --- Input: pointers as touches, Escape and the browser's back as the back key, the page's
  // visibility as suspend and resume.
  const phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  let pointer = null;
  function onPointer(e) {
    unlockAudio();
    if (e.type === 'pointerdown') {
      if (pointer !== null) return;
      pointer = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
    } else if (pointer !== e.pointerId) {
      return;
    }
    if (e.type === 'pointerup' || e.type === 'pointercancel') pointer = null;
    const r = canvas.getBoundingClientRect();
    Module._kp_web_touch(phases[e.type], e.clientX - r.left, e.clientY - r.top, r.width, r.height);
    e.preventDefault();
  }
  function listen() {
    for (const type of Object.keys(phases)) canvas.addEventListener(type, onPointer);
    // No long-press menu on the game, and no double-tap zoom or scroll from a touch anywhere.
    document.addEventListener('contextmenu', (e) => e.preventDefault());
    for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick']) {
      document.addEventListener(type, (e) => { if (e.cancelable && !e.target.closest('#kp-rotate')) e.preventDefault(); }, { passive: false });
    }
    window.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') { Module._kp_web_back(); e.preventDefault(); }
    });
    history.pushState({ kurupon: true }, '');
    window.addEventListener('popstate', () => {
      Module._kp_web_back();
      history.pushState({ kurupon: true }, '');
    });
    document.addEventListener('visibilitychange', () => {
      Module._kp_web_system(document.hidden ? 0 : 1);
      syncDocs();
    });
    window.addEventListener('pagehide', syncDocs);
    window.addEventListener('resize', fitCanvas);
  }

  // --- The loading screen: what the program needs, fetched with its progress counted in the
  // bytes the page receives (decoded), against the sizes the build wrote into the page; then
  // the first screen's pictures. It fades once the first screen is drawn whole.
  const loading = document.getElementById('kp-loading');
  const fill = document.getElementById('kp-fill');
  const status = document.getElementById('kp-status');
  const progress = { got: new Map(), total: Object.values(build.sizes).reduce((a, b) => a + b, 0) || 1 };
  const PROGRAM_SHARE = 0.9;  // the rest is the first screen's pictures
  function showProgress(fraction) {
    // Pictures asked for later than the first ones never take the bar back.
    const p = Math.max(timing.progress, Math.min(1, fraction));
    fill.style.width = (p * 100).toFixed(1) + '%';
    timing.progress = p;
  }
  function counted(file, bytes) {
    progress.got.set(file, bytes);
    let got = 0;
    for (const n of progress.got.values()) got += n;
    showProgress(PROGRAM_SHARE * Math.min(1, got / progress.total));
  }
  async function fetchCounted(file) {
    const res = await fetch(file);
    if (!res.ok) throw new Error(`${file}: ${res.status}`);
    if (!res.body) { const b = new Uint8Array(await res.arrayBuffer()); counted(file, b.length); return b; }
    const reader = res.body.getReader();
    const chunks = [];
    let n = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      n += value.length;
      counted(file, n);
    }
    const out = new Uint8Array(n);
    let at = 0;
    for (const c of chunks) { out.set(c, at); at += c.length; }
    return out;
  }
  let firstScreenAsked = 0;
  function loadingDone() {
    if (timing.titleMs !== null) return;
    showProgress(1);
    loading.classList.add('kp-done');
    timing.titleMs = performance.now();
    // The test hook's screenshots are of the game alone, not of the fade.
    if (hook) loading.remove();
    else setTimeout(() => loading.remove(), 400);
    registerWorker();
  }
  // After the first frame: the pictures it asked for count the last part of the bar.
  function watchFirstScreen() {
    if (timing.titleMs !== null) return;
    firstScreenAsked = Math.max(1, firstScreenAsked, pendingImages);
    showProgress(PROGRAM_SHARE + (1 - PROGRAM_SHARE) * (1 - pendingImages / firstScreenAsked));
    // A picture that never comes does not keep the player waiting.
    if (pendingImages === 0 || performance.now() - timing.firstFrameMs > 4000) loadingDone();
  }
  function say(text) { status.textContent = text; }

  function loop() {
    Module._kp_web_tick();
    syncDocs();
    watchFirstScreen();
    requestAnimationFrame(loop);
  }

  // --- The service worker, registered once the title is up so that its fetching never slows
  // the first load. Without one (an old browser, a test that blocks it) the game plays online.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(
      () => note('kept for offline play'),
      (e) => note('no offline copy: ' + e.message));
    // An installed game keeps its saves when the device runs short of space.
    if (matchMedia('(display-mode: standalone)').matches && navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
    }
  }
  // At a start, before anything of the game is loaded: a newer build that the worker fetched in
  // an earlier session takes over now, and the page starts again on it. With another page of the
  // game open the worker refuses, and this page plays the build it has.
  async function newerBuildTakesOver() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
    const reg = await navigator.serviceWorker.getRegistration().catch(() => null);
    if (!reg || !reg.waiting) return false;
    const answer = await new Promise((resolve) => {
      const timer = setTimeout(() => resolve(null), 3000);
      navigator.serviceWorker.addEventListener('message', function on(e) {
        if (!e.data || e.data.kurupon !== 'take over') return;
        navigator.serviceWorker.removeEventListener('message', on);
        clearTimeout(timer);
        resolve(e.data);
      });
      reg.waiting.postMessage({ kurupon: 'take over' });
    });
    if (!answer || !answer.done) return false;
    note('starting on the newer build ' + answer.version);
    await new Promise((resolve) => {
      if (navigator.serviceWorker.controller && reg.active && reg.active === reg.waiting) resolve();
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
      setTimeout(resolve, 3000);
    });
    location.reload();
    return true;
  }

  // --- One page at a time on a database: the browser's lock, held while the page lives (a
  // closed or crashed tab lets go of it). A second page says so and waits for its turn, and
  // reads the saves only once it has it, so two pages never interleave their save units.
  function takeTurn() {
    if (!navigator.locks) return Promise.resolve();
    const name = 'kurupon-docs:' + dbName;
    return new Promise((resolve) => {
      const hold = () => { resolve(); return new Promise(() => {}); };
      navigator.locks.request(name, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        timing.waitedForTurn = true;
        say('べつの画面で くるぽんが ひらいています。そちらを とじると、ここで つづきから あそべます。');
        navigator.locks.request(name, hold);
        return null;
      });
    });
  }

  async function start() {
    if (await newerBuildTakesOver()) return;
    showProgress(0);
    const program = fetchCounted('kurupon.js').then((b) => new TextDecoder().decode(b));
    const wasm = fetchCounted('kurupon.wasm');
    const [man, font, opened] = await Promise.all([
      fetchCounted('manifest.json').then((b) => new TextDecoder().decode(b)).catch(() => ''),
      fetchCounted('fonts/maruberi.woff2').then((b) => new FontFace(FONT, b).load())
        .catch((e) => { log('no web font: ' + e); return null; }),
      openDb(),
    ]);
    if (font) document.fonts.add(font);
    try { manifest = JSON.parse(man); } catch (e) { log('the manifest cannot be read'); }
    const [source, wasmBinary] = await Promise.all([program, wasm]);
    const script = document.createElement('script');
    script.text = source;
    document.head.appendChild(script);
    await takeTurn();
    say('じゅんびちゅう…');
    db = opened;
    const records = db ? await readDocs() : [];
    Module = await createKurupon({ page, wasmBinary, printErr: programLine, print: (l) => console.info(l) });
    const FS = Module.FS;
    FS.writeFile('/manifest.json', man || '{}');
    for (const [asset, head] of Object.entries(manifest.sounds || {})) {
      const path = '/assets/' + asset;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, Uint8Array.from(atob(head), (ch) => ch.charCodeAt(0)));
    }
    FS.mkdirTree(DOCS);
    for (const [name, value] of records) {
      // A record that is not a file's bytes is damaged: the game finds a file it cannot use, as
      // it would on the desktop.
      const bytes = recordBytes(value) || new Uint8Array(0);
      FS.writeFile(DOCS + '/' + name, bytes);
      const node = FS.lookupPath(DOCS + '/' + name).node;
      synced.set(name, { node, timestamp: node.timestamp, bytes: recordBytes(value) || new Uint8Array([0]) });
    }
    const args = [];
    if (hook) args.push('--headless');
    for (const k of ['seed', 'clock', 'agent']) if (params.has(k)) args.push('--' + k, params.get(k));
    args.push('--web-server', SITE);
    Module.callMain(args);
    if (!db) Module.ccall('kp_web_notice', null, [], []);
    listen();
    fitCanvas();
    requestAnimationFrame(loop);
    // The test hook draws frames of its own and waits for pictures itself.
    if (hook) loadingDone();
    window.kurupon.ready = true;
  }

  // A phone held sideways is asked to turn; a tap on the word plays on sideways.
  const rotate = document.getElementById('kp-rotate');
  rotate.addEventListener('pointerup', () => rotate.classList.add('kp-dismissed'));

  // The test hook and the page's figures.
  window.kurupon = {
    ready: false,
    timing,
    version: build.version,
    fetched,
    drawnTexts: () => [...drawnTexts],
    notifyAsks: () => notifyAsks,
    hook(script) {
      if (!hook) throw new Error('the test hook is off; add ?hook=1 to the address');
      const status = Module.ccall('kp_web_hook', 'number', ['string', 'number'], [script, 1]);
      syncDocs();
      return status;
    },
    dump() { return JSON.parse(Module.UTF8ToString(Module._kp_web_dump())); },
    readFile(path) { return Module.FS.readFile(path, { encoding: 'utf8' }); },
    docs() { return Module.FS.readdir(DOCS).filter((n) => n !== '.' && n !== '..'); },
    picturesSettled() {
      return new Promise((resolve) => {
        const wait = () => (pendingImages === 0 ? resolve() : setTimeout(wait, 20));
        wait();
      });
    },
    // Draws the current frame n times and gives the mean milliseconds per frame.
    drawTime(n) {
      const t0 = performance.now();
      for (let i = 0; i < n; i++) Module._kp_web_tick();
      return (performance.now() - t0) / n;
    },
    // The mean milliseconds of frame-locked frames of the test hook, n drawn and rasterised
    // (reading a pixel back makes the canvas finish its drawing) and n undrawn, taken in turns.
    frameTime(n) {
      const frame = (draw) => Module.ccall('kp_web_hook', 'number', ['string', 'number'], ['frames 1\n', draw]);
      let drawn = 0, logic = 0;
      for (let i = 0; i < n; i++) {
        const t0 = performance.now();
        frame(1);
        ctx.getImageData(0, 0, 1, 1);
        const t1 = performance.now();
        frame(0);
        const t2 = performance.now();
        drawn += t1 - t0;
        logic += t2 - t1;
      }
      return { drawnMs: drawn / n, logicMs: logic / n };
    },
  };
  start().catch((e) => {
    console.error('kurupon: cannot start: ' + e);
    say('くるぽんを よみこめませんでした。つながる ところで、もういちど ひらいてください。');
  });
})();
