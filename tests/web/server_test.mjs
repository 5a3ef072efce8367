// web/server.js against bad and ordinary requests: it answers each one and never goes down, and
// serves only its own folder, precompressed copies where accepted.
// Usage: node server_test.mjs
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = createRequire(import.meta.url)(path.resolve(here, '../../web/server.js'));

const top = fs.mkdtempSync(path.join(os.tmpdir(), 'kp-server-'));
const root = path.join(top, 'page');
fs.mkdirSync(path.join(root, 'game'), { recursive: true });
fs.writeFileSync(path.join(root, 'index.html'), '<p>page</p>');
fs.writeFileSync(path.join(root, 'game', 'index.html'), '<p>game</p>');
const script = 'console.log("kurupon");\n'.repeat(50);
fs.writeFileSync(path.join(root, 'a.js'), script);
fs.writeFileSync(path.join(root, 'a.js.br'), zlib.brotliCompressSync(script));
fs.writeFileSync(path.join(root, 'a.js.gz'), zlib.gzipSync(script));
fs.writeFileSync(path.join(top, 'CMakeCache.txt'), 'secret');
fs.symlinkSync(path.join(top, 'CMakeCache.txt'), path.join(root, 'leak.txt'));

const server = serve(root, 0);
await new Promise((r) => server.on('listening', r));
const base = `http://127.0.0.1:${server.address().port}`;

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// Raw requests, so that the path reaches the server exactly as written.
function raw(text) {
  return new Promise((resolve) => {
    const s = net.connect(server.address().port, '127.0.0.1');
    const chunks = [];
    s.on('data', (d) => chunks.push(d));
    s.on('end', () => resolve(Buffer.concat(chunks)));
    s.on('error', () => resolve(Buffer.concat(chunks)));
    s.write(text);
  });
}
async function request(method, target, headers = {}) {
  const lines = [`${method} ${target} HTTP/1.1`, 'Host: x', 'Connection: close',
    ...Object.entries(headers).map(([k, v]) => `${k}: ${v}`)];
  const reply = await raw(lines.join('\r\n') + '\r\n\r\n');
  const at = reply.indexOf('\r\n\r\n');
  const head = reply.subarray(0, at).toString('latin1').split('\r\n');
  const status = Number((head[0] || '').split(' ')[1]);
  const h = {};
  for (const l of head.slice(1)) { const i = l.indexOf(':'); h[l.slice(0, i).toLowerCase()] = l.slice(i + 1).trim(); }
  return { status, headers: h, body: at >= 0 ? reply.subarray(at + 4) : Buffer.alloc(0) };
}

const cases = [
  // [method, target, request headers, status, what the answer must also hold]
  ['GET', '/%00', {}, 400],
  ['GET', '/a.js%00.png', {}, 400],
  ['GET', '/%zz', {}, 400],
  ['GET', '/..%2f..%2fetc%2fpasswd', {}, 400],
  ['GET', '/%2e%2e/CMakeCache.txt', {}, 404],
  ['GET', '/a%5cb', {}, 400],
  ['GET', '/CMakeCache.txt', {}, 404],
  ['GET', '/leak.txt', {}, 404, 'a link out of the folder'],
  ['GET', '/nothing', {}, 404],
  ['POST', '/', {}, 405, (r) => r.headers.allow === 'GET, HEAD'],
  ['DELETE', '/index.html', {}, 405, (r) => r.headers.allow === 'GET, HEAD'],
  ['PUT', '/x', {}, 405, (r) => r.headers.allow === 'GET, HEAD'],
  ['GET', '/game', {}, 301, (r) => r.headers.location === '/game/'],
  ['GET', '/game?db=a', {}, 301, (r) => r.headers.location === '/game/?db=a'],
  ['GET', '/game/', {}, 200, (r) => String(r.body) === '<p>game</p>'],
  ['GET', '/', {}, 200, (r) => String(r.body) === '<p>page</p>'],
  ['GET', '/a.js', {}, 200, (r) => !r.headers['content-encoding'] && String(r.body) === script],
  ['GET', '/a.js', { 'Accept-Encoding': 'gzip, deflate, br' }, 200,
    (r) => r.headers['content-encoding'] === 'br' && r.headers.vary === 'Accept-Encoding' &&
      String(zlib.brotliDecompressSync(r.body)) === script],
  ['GET', '/a.js', { 'Accept-Encoding': 'gzip, br;q=0' }, 200,
    (r) => r.headers['content-encoding'] === 'gzip' && String(zlib.gunzipSync(r.body)) === script],
  ['GET', '/a.js', { 'Accept-Encoding': 'identity, *;q=0' }, 200, (r) => !r.headers['content-encoding']],
  ['HEAD', '/a.js', {}, 200, (r) => Number(r.headers['content-length']) === script.length && r.body.length === 0],
];
for (const [method, target, headers, status, also] of cases) {
  const r = await request(method, target, headers);
  const more = typeof also === 'function' ? also(r) : true;
  check(r.status === status && more, `${method} ${target} ${JSON.stringify(headers)} answers ${status} (${r.status})`);
}
const first = await request('GET', '/a.js');
const again = await request('GET', '/a.js', { 'If-None-Match': first.headers.etag });
check(again.status === 304 && again.body.length === 0, `an unchanged file answers 304 (${again.status})`);

// Garbage that is no request at all, then a request as usual: the server is still up.
const garbage = await raw('\x00\x01 not http at all\r\n\r\n');
check(garbage.toString('latin1').startsWith('HTTP/1.1 400'), 'bytes that are no request answer 400');
await raw(`GET /${'a'.repeat(100000)} HTTP/1.1\r\nHost: x\r\n\r\n`);
const after = await request('GET', '/');
check(after.status === 200, 'the server answers after every bad request');

server.close();
fs.rmSync(top, { recursive: true, force: true });
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('all server checks passed');
