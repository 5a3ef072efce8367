#!/usr/bin/env node
// Lists the generated assets for the page: each picture's size from its PNG header, and each
// sound's WAV header (up to its data chunk), so the game knows sizes and lengths before the
// browser has fetched anything. Usage: manifest.js ASSET_DIR OUT.json
'use strict';
const fs = require('fs');
const path = require('path');

const [dir, out] = process.argv.slice(2);
if (!dir || !out) {
  console.error('usage: manifest.js ASSET_DIR OUT.json');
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

const manifest = { pictures: {}, sounds: {} };
for (const rel of walk(dir, '', []).sort()) {
  const file = path.join(dir, rel);
  if (rel.endsWith('.png')) {
    const h = Buffer.alloc(24);
    const fd = fs.openSync(file, 'r');
    fs.readSync(fd, h, 0, 24, 0);
    fs.closeSync(fd);
    if (h.toString('latin1', 12, 16) === 'IHDR') manifest.pictures[rel] = [h.readUInt32BE(16), h.readUInt32BE(20)];
  } else if (rel.endsWith('.wav')) {
    const head = wavHeader(fs.readFileSync(file));
    if (head) manifest.sounds[rel] = head.toString('base64');
  }
}
fs.writeFileSync(out, JSON.stringify(manifest));
