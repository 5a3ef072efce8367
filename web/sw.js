// The page's service worker: it keeps this build of the game for playing offline. At install it
// fetches the page, the program, the font and what a first session shows into a cache of this
// build's own; everything else goes into the same cache as it is first fetched. A newer build
// waits until a page starts alone (see kurupon_page.js), so a session never mixes two builds,
// and once it takes over the older builds' caches are removed.
'use strict';

// Written by the build (web/tools/finish_page.js): { version, precache: [paths in the page] }.
const BUILD = /*KP_BUILD*/null;
const SCOPE = self.registration.scope;
// Caches are kept apart by the page's address too, for two copies served on one site.
const PREFIX = `kurupon ${SCOPE} `;
const CACHE = PREFIX + BUILD.version;
const PAGE = new URL('index.html', SCOPE).href;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
    BUILD.precache.map((p) => new Request(new URL(p, SCOPE).href, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// A page starting alone asks a waiting build to take over before it loads anything; with other
// pages of the game open, the build waits for a start without them.
self.addEventListener('message', (event) => {
  if (!event.data || event.data.kurupon !== 'take over') return;
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    const alone = pages.length <= 1;
    if (alone) await self.skipWaiting();
    event.source.postMessage({ kurupon: 'take over', version: BUILD.version, done: alone });
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || !req.url.startsWith(SCOPE)) return;
  const url = new URL(req.url);
  // The page's own address, with whatever it asks for after the '?', is the cached page.
  const page = req.mode === 'navigate' && (url.href.split(/[?#]/)[0] === SCOPE || url.href.split(/[?#]/)[0] === PAGE);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = page ? PAGE : req.url;
    const hit = await cache.match(key);
    if (hit) return hit;
    const res = await fetch(req);
    // Only whole answers are kept: no errors, no partial ranges, no other sites.
    if (res.ok && res.status === 200 && res.type === 'basic') {
      event.waitUntil(cache.put(key, res.clone()).catch(() => {}));
    }
    return res;
  })());
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.kurupon === 'version') {
    event.source.postMessage({ kurupon: 'version', version: BUILD.version });
  }
});
