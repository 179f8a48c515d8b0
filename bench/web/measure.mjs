// Measures the browser build (a timed whole run, not a test):
//   - the download of a first visit: gzip -9 sizes of the wasm, the JS and the data
//   - navigation to the first frame in headless Chromium (a first visit, fresh profiles)
//   - frame times over level 30 of each theme at 854x480: the game's own work per frame and the
//     requestAnimationFrame deltas (p50, p99, max)
//   - the same level's frames in the native build in the same run: headless (update only) and
//     drawn by the software renderer (update and draw), per frame
//
//   node bench/web/measure.mjs [--native build/release/countertop] [--seconds 15] [--runs 5] [--themes 1,3]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { Game, siteDir, start } from '../../tests/web/phone.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) => (i % 2 ? a : [...a, [v.replace(/^--/, ''), all[i + 1]]]), []));
const seconds = Number(args.seconds || 15);
const runs = Number(args.runs || 5);
const native = args.native || 'build/release/countertop';

const q = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN;
};
const stats = (xs) => ({ n: xs.length, p50: q(xs, 0.5), p99: q(xs, 0.99), max: Math.max(...xs) });
const f = (x) => x.toFixed(2);

// Download.
const site = JSON.parse(fs.readFileSync(path.join(siteDir, 'site.json'), 'utf8'));
let first = 0;
console.log('first visit, gzip -9:');
for (const name of [site.wasm.name, site.js.name, site.data.name, 'index.html', 'start.js', 'site.json']) {
  const raw = fs.readFileSync(path.join(siteDir, name));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  first += gz;
  console.log(`  ${name.padEnd(18)} ${(raw.length / 1048576).toFixed(2)} MB -> ${(gz / 1048576).toFixed(2)} MB`);
}
console.log(`  in all             ${(first / 1048576).toFixed(2)} MB`);
for (const p of new Set(Object.values(site.late).map((l) => l.name))) {
  const raw = fs.readFileSync(path.join(siteDir, p));
  console.log(`  later: ${p} ${(raw.length / 1048576).toFixed(2)} MB -> ${(zlib.gzipSync(raw, { level: 9 }).length / 1048576).toFixed(2)} MB`);
}

// Navigation to the first frame.
const firsts = [];
for (let i = 0; i < runs && !args.themes; ++i) {
  const b = await start();
  const game = await Game.open(b);
  await game.started();
  firsts.push(await game.page.evaluate(() => window.countertopStarted));
  await b.close();
}
console.log('navigation to first frame (ms, first visits): ' + firsts.map((x) => x.toFixed(0)).join(', ') + `; median ${q(firsts, 0.5).toFixed(0)}`);

// Level 30 of each theme.
const themes = [[1, 'ThemeRestaurent'], [2, 'ThemeSeaBeach'], [3, 'ThemeHome'], [4, 'ThemeBakery']];
const only = args.themes ? args.themes.split(',').map(Number) : null;
for (const [theme, scene] of themes) {
  if (only && !only.includes(theme)) continue;
  const b = await start();
  const page = b.context.pages()[0] || await b.context.newPage();
  const game = new Game(page);
  await page.goto(`${b.url}?scene=${scene}&theme=${theme}&level=30`);
  await game.started();
  await game.scene(scene);
  await page.waitForTimeout(3000);  // past the loading and the first customers' walk in
  await game.probe('frametimes');    // from here on
  const raf = await page.evaluate((ms) => new Promise((resolve) => {
    const d = [];
    let last = performance.now();
    const end = last + ms;
    const tick = (t) => {
      d.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(tick); else resolve(d);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const own = await game.probe('frametimes');
  const o = stats(own), r = stats(raf.slice(1));
  console.log(`browser ${scene} level 30, ${seconds} s: game's frame ms p50 ${f(o.p50)} p99 ${f(o.p99)} max ${f(o.max)} (${o.n} frames); ` +
              `rAF delta ms p50 ${f(r.p50)} p99 ${f(r.p99)} max ${f(r.max)}; frames over 20 ms: ${raf.slice(1).filter((x) => x > 20).length}`);
  await b.close();

  // The native build on the same level, same machine, now.
  if (fs.existsSync(native)) {
    const frames = 3000;
    const run = (extra) => {
      const t0 = process.hrtime.bigint();
      execFileSync(native, ['--headless', '--scene', scene, '--theme', String(theme), '--level', '30', '--prefs', ':memory:',
                            '--fixed-dt', '0.0166667', '--seed', '1', ...extra], { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
      return Number(process.hrtime.bigint() - t0) / 1e6;
    };
    const perFrame = (extra) => (run(['--frames', String(frames), ...extra]) - run(['--frames', '1', ...extra])) / (frames - 1);
    const update = perFrame([]);
    const drawn = perFrame(['--screenshot', '/tmp/countertop-bench-web.png', '--size', '854x480']);
    console.log(`native  ${scene} level 30: update ${f(update)} ms a frame, update and software draw ${f(drawn)} ms; ` +
                `browser p50 over native drawn: ${f(o.p50 / drawn)}x`);
  }
}
