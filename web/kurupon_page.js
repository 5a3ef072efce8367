// The page around the game: loads what the program needs before its first frame (the manifest,
// the web font, the saved documents), then runs it on animation frames, hands it the player's
// input and the page's visibility, and does its drawing, sound and pop-up for it.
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

  let Module = null;
  let manifest = { pictures: {}, sounds: {} };
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
  const measureCtx = document.createElement('canvas').getContext('2d');
  let view = { s: 1, ox: 0, oy: 0, dpr: 1 };

  // Milliseconds from the start of the page's navigation.
  const timing = { firstFrameMs: null };

  function log(line) { console.log('kurupon: ' + line); }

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
      img.src = 'assets/' + file;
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
    },
    measure(pixels, text) {
      measureCtx.font = `${pixels}px ${FONT}`;
      return Math.round(measureCtx.measureText(text).width);
    },
    lineSkip(pixels) { return fontMetrics(pixels).skip; },
    soundPlay, soundVolume, soundStop,
    webOpen, webMove, webClose,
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
      buffers.set(asset, fetch('assets/' + asset)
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

  function loop() {
    Module._kp_web_tick();
    syncDocs();
    requestAnimationFrame(loop);
  }

  async function start() {
    const [man, font, opened] = await Promise.all([
      fetch('manifest.json').then((r) => r.text()).catch(() => ''),
      new FontFace(FONT, 'url(fonts/maruberi.ttf)').load().catch((e) => { log('no web font: ' + e); return null; }),
      openDb(),
    ]);
    if (font) document.fonts.add(font);
    try { manifest = JSON.parse(man); } catch (e) { log('the manifest cannot be read'); }
    db = opened;
    const records = db ? await readDocs() : [];
    Module = await createKurupon({ page, printErr: (l) => console.error(l), print: (l) => console.log(l) });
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
    window.kurupon.ready = true;
  }

  // The test hook and the page's figures.
  window.kurupon = {
    ready: false,
    timing,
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
  window.kuruponStart = () => start().catch((e) => { log('cannot start: ' + e); console.error(e); });
})();
