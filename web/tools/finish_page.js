#!/usr/bin/env node
// The last step of the page's build, once the program, the font and the assets are in the page's
// folder: the home-screen icons and the web app manifest beside them, the build's version (a hash
// of every file the page serves), the page with its version and the sizes its loading screen
// counts, the service worker with the version and what it fetches at install, and a brotli and a
// gzip copy of every file that compresses, for the server to send where the browser accepts them.
// Usage: finish_page.js PAGE_DIR WEB_SOURCE_DIR PAGE_PICTURES_DIR FIRST_SESSION_LIST [SALT]
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [page, web, pictures, firstList, salt = ''] = process.argv.slice(2);
if (!page || !web || !pictures || !firstList) {
  console.error('usage: finish_page.js PAGE_DIR WEB_SOURCE_DIR PAGE_PICTURES_DIR FIRST_SESSION_LIST [SALT]');
  process.exit(2);
}

function walk(root, rel, found) {
  for (const e of fs.readdirSync(path.join(root, rel), { withFileTypes: true })) {
    const r = rel ? `${rel}/${e.name}` : e.name;
    if (e.isDirectory()) walk(root, r, found);
    else found.push(r);
  }
  return found;
}
function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(bytes))) return;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
}

// The icons and the web app manifest.
for (const f of fs.readdirSync(pictures)) {
  if (f.endsWith('.png')) writeIfChanged(path.join(page, 'icons', f), fs.readFileSync(path.join(pictures, f)));
}
writeIfChanged(path.join(page, 'kurupon.webmanifest'), fs.readFileSync(path.join(web, 'kurupon.webmanifest')));

// The version: every file the page serves but the two written below, and their templates.
const PRECOMPRESSED = /\.(br|gz)$/;
const served = walk(page, '', []).filter((f) => !PRECOMPRESSED.test(f) && f !== 'index.html' && f !== 'sw.js').sort();
const h = crypto.createHash('sha256');
for (const f of served) h.update(f).update('\0').update(fs.readFileSync(path.join(page, f))).update('\0');
const pageTemplate = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
const workerTemplate = fs.readFileSync(path.join(web, 'sw.js'), 'utf8');
h.update(pageTemplate).update(workerTemplate).update(salt);
const version = h.digest('hex').slice(0, 12);

// What the loading screen counts: the program, the font and the manifest, as the page gets them
// (decoded, whatever encoding they travelled in).
const counted = ['kurupon.js', 'kurupon.wasm', 'fonts/maruberi.woff2', 'manifest.json'];
const sizes = Object.fromEntries(counted.map((f) => [f, fs.statSync(path.join(page, f)).size]));
const build = JSON.stringify({ version, sizes });
if (!pageTemplate.includes('/*KP_BUILD*/null')) throw new Error('index.html has no /*KP_BUILD*/null');
writeIfChanged(path.join(page, 'index.html'), pageTemplate.replace('/*KP_BUILD*/null', build));

// The service worker: the page itself, the program, the font, the manifests, the icons, and the
// pictures and sounds of a first session (first_session.txt, by the game's names).
const manifest = JSON.parse(fs.readFileSync(path.join(page, 'manifest.json'), 'utf8'));
const first = fs.readFileSync(firstList, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
const unknown = first.filter((a) => !manifest.files[a]);
if (unknown.length) throw new Error(`first_session.txt names assets the build lacks: ${unknown.join(' ')}`);
const precache = ['index.html', 'kurupon_page.js', ...counted, 'kurupon.webmanifest',
  ...fs.readdirSync(path.join(page, 'icons')).sort().map((f) => 'icons/' + f),
  ...first.map((a) => 'assets/' + manifest.files[a])];
if (!workerTemplate.includes('/*KP_BUILD*/null')) throw new Error('sw.js has no /*KP_BUILD*/null');
writeIfChanged(path.join(page, 'sw.js'), workerTemplate.replace('/*KP_BUILD*/null', JSON.stringify({ version, precache })));

// The compressed copies, kept only where they save a tenth; remade only when their file changed
// (a file that does not compress is tried again each time: there are few).
const COMPRESSIBLE = /\.(html|js|wasm|json|webmanifest|css|svg|wav|txt)$/;
const all = new Set(walk(page, '', []));
for (const f of all) {
  const file = path.join(page, f);
  if (PRECOMPRESSED.test(f)) {
    if (!all.has(f.slice(0, -3))) fs.rmSync(file);  // its file is gone
    continue;
  }
  if (!COMPRESSIBLE.test(f)) continue;
  const mtime = fs.statSync(file).mtimeMs;
  const fresh = (copy) => fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= mtime;
  if (fresh(file + '.br') && fresh(file + '.gz')) continue;
  const bytes = fs.readFileSync(file);
  const copies = [
    ['.br', () => zlib.brotliCompressSync(bytes, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
    ['.gz', () => zlib.gzipSync(bytes, { level: 9 })],
  ];
  for (const [suffix, make] of copies) {
    const packed = make();
    fs.rmSync(file + suffix, { force: true });
    if (packed.length <= bytes.length * 0.9) fs.writeFileSync(file + suffix, packed);
  }
}
console.log(`finish_page: version ${version}, ${precache.length} files fetched at install`);
