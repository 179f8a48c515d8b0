// Assembles the static site of the web build (cmake/web.cmake runs it):
//
//   node build-site.mjs --out DIR --bin DIR --assets DIR --icons DIR --page DIR
//
// DIR/index.html and the rest are the folder a host serves as it is. The asset folder is packed
// into one data file for the first visit, except the late files below, each in a pack of its
// own fetched when a player first chooses its language; a late face gets a stand-in, a subset
// with just the letters the scenes show in it (a language's own name on the language panel).
// site.json lists every file with its size (the page checks them) and the packs' contents.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// Big files of one language's: file -> pack. The CJK collection is 19 MB of the 30.
const LATE = { 'fonts/NotoSansCJK-Regular.ttc': 'lang-cjk' };
// The faces of the collection the game draws from (assets/fonts.yaml): JP, KR, SC, TC.
const LATE_FACES = { 'fonts/NotoSansCJK-Regular.ttc': [0, 1, 2, 3] };

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const k of ['out', 'bin', 'assets', 'icons', 'page']) {
  if (!args[k]) throw new Error('build-site: --' + k + ' is missing');
}

function walk(dir, base = '') {
  const out = [];
  for (const e of fs.readdirSync(path.join(dir, base), { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const rel = base ? base + '/' + e.name : e.name;
    if (e.isDirectory()) out.push(...walk(dir, rel));
    else if (e.isFile()) out.push(rel);
  }
  return out;
}

// Files into one blob and its index.
function pack(files, readFile) {
  const parts = [];
  const entries = [];
  let at = 0;
  for (const rel of files) {
    const bytes = readFile(rel);
    entries.push({ path: rel, start: at, end: at + bytes.length });
    parts.push(bytes);
    at += bytes.length;
  }
  return { blob: Buffer.concat(parts), entries };
}

// The letters of CJK and Hangul scripts the scenes and templates show themselves.
function sceneLetters(assets) {
  const letters = new Set();
  for (const rel of walk(assets)) {
    if (!/^(scenes|prefabs)\/.*\.yaml$/.test(rel)) continue;
    for (const ch of fs.readFileSync(path.join(assets, rel), 'utf8')) {
      const cp = ch.codePointAt(0);
      if ((cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xff00 && cp <= 0xffef)) letters.add(ch);
    }
  }
  return [...letters].join('');
}

const out = path.resolve(args.out);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const assets = path.resolve(args.assets);
const all = walk(assets);

// Stand-ins of the late faces, into the first visit's data.
const standIns = new Map();
const letters = sceneLetters(assets);
const work = fs.mkdtempSync(path.join(out, '.standins-'));
for (const [file, faces] of Object.entries(LATE)) {
  if (!all.includes(file)) throw new Error('build-site: the late file ' + file + ' is not in ' + assets);
  for (const index of LATE_FACES[file] || [0]) {
    const rel = file + '.names-' + index + '.otf';
    const dst = path.join(work, String(standIns.size) + '.otf');
    execFileSync('/usr/bin/python3', ['-m', 'fontTools.subset', path.join(assets, file), '--font-number=' + index,
      '--text=' + letters, '--layout-features=*', '--output-file=' + dst], { stdio: 'inherit' });
    standIns.set(rel, fs.readFileSync(dst));
  }
}
fs.rmSync(work, { recursive: true, force: true });

const firstVisit = all.filter((rel) => !LATE[rel]);
const read = (rel) => standIns.get(rel) || fs.readFileSync(path.join(assets, rel));
const data = pack([...firstVisit, ...standIns.keys()], read);
fs.writeFileSync(path.join(out, 'game.data'), data.blob);

const late = {};
const packs = {};
for (const [file, name] of Object.entries(LATE)) (packs[name] ||= []).push(file);
for (const [name, files] of Object.entries(packs)) {
  const p = pack(files, read);
  fs.writeFileSync(path.join(out, name + '.data'), p.blob);
  for (const f of files) late[f] = { name: name + '.data', size: p.blob.length, entries: p.entries };
}

for (const f of ['countertop.js', 'countertop.wasm']) fs.copyFileSync(path.join(args.bin, f), path.join(out, f));
for (const f of ['icon-192.png', 'icon-512.png']) fs.copyFileSync(path.join(args.icons, f), path.join(out, f));

// The version: every file the page loads, so a change to any of them is a new version.
const hash = createHash('sha256');
for (const f of ['countertop.js', 'countertop.wasm', 'game.data', ...Object.keys(packs).map((n) => n + '.data')]) {
  hash.update(fs.readFileSync(path.join(out, f)));
}
for (const f of ['index.html', 'start.js', 'sw.js', 'manifest.webmanifest']) hash.update(fs.readFileSync(path.join(args.page, f)));
const version = hash.digest('hex').slice(0, 12);
for (const f of ['index.html', 'start.js', 'sw.js', 'manifest.webmanifest']) {
  fs.writeFileSync(path.join(out, f), fs.readFileSync(path.join(args.page, f), 'utf8').replaceAll('__VERSION__', version));
}
const size = (f) => fs.statSync(path.join(out, f)).size;
const site = {
  version,
  js: { name: 'countertop.js', size: size('countertop.js') },
  wasm: { name: 'countertop.wasm', size: size('countertop.wasm') },
  data: { name: 'game.data', size: data.blob.length, entries: data.entries },
  late,
};
fs.writeFileSync(path.join(out, 'site.json'), JSON.stringify(site));
console.log('build-site: ' + out + ' (version ' + version + ', first visit ' +
  ((site.js.size + site.wasm.size + site.data.size) / 1048576).toFixed(1) + ' MB before compression)');
