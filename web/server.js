#!/usr/bin/env node
// Serves the built page (its own folder, build-web/page) on the loopback address and prints
// where. Only GET and HEAD; a file's precompressed copy (NAME.br, NAME.gz) where the browser
// accepts it; a folder's address without its slash is sent to the address with it. No request
// can take the server down: whatever goes wrong answers that request alone.
// Usage: server.js PAGE_DIR [PORT]   (PORT 0 or none: any free port)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
  '.webp': 'image/webp', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.woff2': 'font/woff2',
  '.css': 'text/css; charset=utf-8', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
const ALLOW = 'GET, HEAD';

// The encodings the request accepts, by the names of the copies we keep, best first.
function accepted(header) {
  const q = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const p = params.map((s) => s.trim()).find((s) => s.startsWith('q='));
    q.set(name, p ? Number(p.slice(2)) || 0 : 1);
  }
  const ok = (name) => (q.has(name) ? q.get(name) > 0 : (q.get('*') || 0) > 0);
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => ok(name));
}

function statOrNull(file) {
  try { return fs.statSync(file); } catch (e) { return null; }
}

// The file a request names, or an answer for it: [status, headers?] when it is not a file.
function resolve(root, url) {
  let rel;
  try {
    rel = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch (e) {
    return { status: 400 };
  }
  // No NUL or other control characters, no backslashes, no way above the folder.
  if (/[\x00-\x1f\x7f\\]/.test(rel) || rel.split('/').includes('..')) return { status: 400 };
  const file = path.join(root, rel);
  if (file !== root && !file.startsWith(root + path.sep)) return { status: 400 };
  const st = statOrNull(file);
  if (st && st.isDirectory()) {
    if (!rel.endsWith('/')) {
      const q = url.indexOf('?');
      const target = new URL(url, 'http://x').pathname + '/' + (q >= 0 ? url.slice(q) : '');
      return { status: 301, headers: { Location: target } };
    }
    return resolve(root, new URL(url, 'http://x').pathname + 'index.html');
  }
  if (!st || !st.isFile()) return { status: 404 };
  // A link in the folder that leads out of it is not the page's.
  let real;
  try { real = fs.realpathSync(file); } catch (e) { return { status: 404 }; }
  if (real !== root && !real.startsWith(root + path.sep)) return { status: 404 };
  return { file, st };
}

function answer(res, status, headers = {}) {
  const text = `${status} ${http.STATUS_CODES[status] || ''}\n`;
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(text), ...headers });
  res.end(text);
}

function handle(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    answer(res, 405, { Allow: ALLOW });
    return;
  }
  const found = resolve(root, req.url);
  if (!found.file) {
    answer(res, found.status, found.headers);
    return;
  }
  let { file, st } = found;
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
  };
  // Precompressed copies made by the build, where the browser accepts their encoding.
  const ext = path.extname(file);
  if (ext !== '.br' && ext !== '.gz') {
    let any = false;
    for (const [name, suffix] of accepted(req.headers['accept-encoding'])) {
      const copy = statOrNull(file + suffix);
      if (copy && copy.isFile()) {
        file += suffix;
        st = copy;
        headers['Content-Encoding'] = name;
        any = true;
        break;
      }
    }
    if (any || statOrNull(file + '.br') || statOrNull(file + '.gz')) headers.Vary = 'Accept-Encoding';
  }
  const etag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}${headers['Content-Encoding'] ? '-' + headers['Content-Encoding'] : ''}"`;
  headers.ETag = etag;
  if (req.headers['if-none-match'] === etag) {
    res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache', ...(headers.Vary ? { Vary: headers.Vary } : {}) });
    res.end();
    return;
  }
  headers['Content-Length'] = st.size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  const stream = fs.createReadStream(file);
  stream.on('error', () => res.destroy());
  stream.pipe(res);
}

function serve(rootDir, port, host = '127.0.0.1') {
  const root = fs.realpathSync(path.resolve(rootDir));
  const server = http.createServer((req, res) => {
    try {
      handle(root, req, res);
    } catch (e) {
      console.error(`server: ${req.method} ${req.url}: ${e.message}`);
      if (!res.headersSent) answer(res, 500);
      else res.destroy();
    }
  });
  // A request too malformed to parse gets its 400 on the socket.
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  server.listen(port, host);
  return server;
}

if (require.main === module) {
  const server = serve(process.argv[2] || '.', Number(process.argv[3] || 0));
  server.on('listening', () => console.log(`http://127.0.0.1:${server.address().port}/`));
}
module.exports = { serve };
