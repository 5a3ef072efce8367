#!/usr/bin/env node
// Puts the generated pictures and sounds into the page's folder and lists them for the page.
// Each picture is re-encoded as WebP where that pays (lossy at a high quality, its alpha kept
// exact), under its own name with .webp; the game keeps asking for its named paths, and the
// manifest tells the page which file serves each one, with the file's content hash, so a
// cached copy from another build is never taken for this one's. The manifest also gives each
// picture's size from its PNG header and each sound's WAV header (up to its data chunk), so the
// game knows sizes and lengths before the browser has fetched anything.
// Usage: pack_assets.js ASSET_DIR PAGE_ASSET_DIR MANIFEST.json CACHE_DIR CWEBP [JOBS]
'use strict';
const crypto = require('crypto');
const { execFile } = require('child_process');
const fs = require('fs');
const path = require('path');

const [dir, outDir, out, cacheDir, cwebp, jobsArg] = process.argv.slice(2);
if (!dir || !outDir || !out || !cacheDir || !cwebp) {
  console.error('usage: pack_assets.js ASSET_DIR PAGE_ASSET_DIR MANIFEST.json CACHE_DIR CWEBP [JOBS]');
  process.exit(2);
}
const jobs = Math.max(1, Number(jobsArg) || 4);
// The encoding: lossy at a high quality (the flat cartoon colours show no loss at the sizes drawn),
// the alpha exact.
const WEBP = ['-q', '88', '-alpha_q', '100', '-m', '5'];
// WebP is kept only where it saves at least this share of the PNG.
const WORTH = 0.1;

function walk(root, rel, found) {
  for (const e of fs.readdirSync(path.join(root, rel), { withFileTypes: true })) {
    const r = rel ? `${rel}/${e.name}` : e.name;
    if (e.isDirectory()) walk(root, r, found);
    else if (!e.name.startsWith('.')) found.push(r);
  }
  return found;
}

function wavHeader(buf) {
  if (buf.toString('latin1', 0, 4) !== 'RIFF' || buf.toString('latin1', 8, 12) !== 'WAVE') return null;
  for (let at = 12; at + 8 <= buf.length;) {
    const id = buf.toString('latin1', at, at + 4);
    const size = buf.readUInt32LE(at + 4);
    if (id === 'data') return buf.subarray(0, at + 8);
    at += 8 + size + (size & 1);
  }
  return null;
}

const hash = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// The WebP of a PNG, from the cache when the same PNG was encoded before.
function webp(png, key) {
  const cached = path.join(cacheDir, key + '.webp');
  if (fs.existsSync(cached)) return Promise.resolve(fs.readFileSync(cached));
  const tmp = cached + '.tmp';
  return new Promise((resolve, reject) => {
    execFile(cwebp, ['-quiet', ...WEBP, png, '-o', tmp], (err) => {
      if (err) { reject(new Error(`cwebp ${png}: ${err.message}`)); return; }
      fs.renameSync(tmp, cached);
      resolve(fs.readFileSync(cached));
    });
  });
}

async function main() {
  fs.mkdirSync(cacheDir, { recursive: true });
  fs.mkdirSync(outDir, { recursive: true });
  const written = new Set();
  const manifest = { pictures: {}, sounds: {}, files: {} };
  const files = walk(dir, '', []).sort();
  let next = 0;
  const work = async () => {
    while (next < files.length) {
      const rel = files[next++];
      const src = path.join(dir, rel);
      let bytes = fs.readFileSync(src);
      let name = rel;
      if (rel.endsWith('.png')) {
        if (bytes.toString('latin1', 12, 16) === 'IHDR') manifest.pictures[rel] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
        const w = await webp(src, hash(Buffer.concat([bytes, Buffer.from(WEBP.join(' '))])));
        if (w.length <= bytes.length * (1 - WORTH)) {
          bytes = w;
          name = rel.slice(0, -4) + '.webp';
        }
      } else if (rel.endsWith('.wav')) {
        const head = wavHeader(bytes);
        if (head) manifest.sounds[rel] = head.toString('base64');
      }
      // Unchanged files keep their dates, so their compressed copies are not made again.
      const file = path.join(outDir, name);
      written.add(name);
      if (!fs.existsSync(file) || !fs.readFileSync(file).equals(bytes)) {
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, bytes);
      }
      manifest.files[rel] = `${name}?v=${hash(bytes)}`;
    }
  };
  await Promise.all(Array.from({ length: jobs }, work));
  for (const rel of walk(outDir, '', [])) {
    if (!written.has(rel.replace(/\.(br|gz)$/, ''))) fs.rmSync(path.join(outDir, rel));
  }
  // Sorted, so the same assets always give the same manifest (and the same build version).
  const sorted = (o) => Object.fromEntries(Object.keys(o).sort().map((k) => [k, o[k]]));
  fs.writeFileSync(out, JSON.stringify({ pictures: sorted(manifest.pictures), sounds: sorted(manifest.sounds), files: sorted(manifest.files) }));
}
main().catch((e) => { console.error(e.message); process.exit(1); });
