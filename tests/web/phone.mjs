// The browser tests' helpers: the built site served on 127.0.0.1, Debian's Chromium driven by
// playwright-core as a phone (landscape, touch, mobile, device pixel ratio 2), and the game
// played through touches at the places its own probe names (src/app/web_app.cpp).
//
// COUNTERTOP_WEB_SITE: the site folder (default build/web/site); CHROMIUM: the browser (default
// the first chromium on PATH).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/tools/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = path.resolve(process.env.COUNTERTOP_WEB_SITE || path.join(here, '../../build/web/site'));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/install-deps --web installs it; CHROMIUM names another)');
}

export const PHONE = { width: 854, height: 480 };
export const WIDE_PHONE = { width: 915, height: 412 };  // 20:9

// A browser with a fresh profile of its own; `hook(req, res)` may answer requests first.
export async function start(hook = null) {
  if (!fs.existsSync(path.join(siteDir, 'site.json'))) throw new Error(siteDir + ' holds no built site (scripts/build-web)');
  const server = await serve(siteDir, 0, hook);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'countertop-chromium-'));
  // A persistent profile: IndexedDB, the service worker and its cache live as on a phone.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=user-gesture-required'],
    viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  return {
    context, url, server,
    async close() {
      await context.close().catch(() => {});
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One tab of the game.
export class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on('console', (m) => this.log.push(m.type() + ': ' + m.text()));
    page.on('pageerror', (e) => this.log.push('pageerror: ' + e.message));
  }

  static async open(browser, size = PHONE) {
    const page = browser.context.pages().find((p) => p.url() === 'about:blank') || await browser.context.newPage();
    await page.setViewportSize(size);
    const game = new Game(page);
    await page.goto(browser.url);
    return game;
  }

  // The game's answer; a page that does not answer in 15 s is a failure, not a wait.
  async probe(q) {
    let timer;
    const silent = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error('the page did not answer "' + q + '"\n' + this.log.slice(-15).join('\n'))), 15000);
    });
    try {
      const answer = await Promise.race([
        this.page.evaluate((q) => window.countertop ? window.countertop.probe(q) : '{"ready":false}', q), silent]);
      return JSON.parse(answer);
    } finally {
      clearTimeout(timer);
    }
  }

  async until(what, fn, ms = 20000) {
    const end = Date.now() + ms;
    let last;
    while (Date.now() < end) {
      last = await fn().catch((e) => { last = e; return null; });
      if (last) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error('timed out waiting for ' + what + '\n' + this.log.slice(-15).join('\n'));
  }

  started() {
    return this.until('the first frame', () => this.page.evaluate(() => !!window.countertopStarted), 60000);
  }

  async scene(name, ms = 20000) {
    await this.until('scene ' + name, async () => (await this.probe('scene')).scene === name, ms);
  }

  // The CSS point of a named object, once it is there and active.
  async where(name, ms = 10000) {
    const w = await this.until(name, async () => {
      const r = await this.probe('where:' + name);
      return r.found && r.active && r.at ? r : null;
    }, ms);
    return { x: w.at[0], y: w.at[1] };
  }

  async touch(type, points) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y })) });
  }

  async tapAt(p) {
    await this.touch('touchStart', [p]);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(60);
  }

  async tap(name) { await this.tapAt(await this.where(name)); }

  // A finger from `a` to `b`, a move every frame or so.
  async drag(a, b, steps = 12) {
    await this.touch('touchStart', [a]);
    await this.page.waitForTimeout(50);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', [{ x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps }]);
      await this.page.waitForTimeout(20);
    }
    await this.page.waitForTimeout(50);
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(80);
  }

  // Ends the tab as a phone ends a process: no page hide, no unload, nothing flushed.
  async kill() {
    const crashed = new Promise((resolve) => this.page.once('crash', resolve));
    const cdp = await this.page.context().newCDPSession(this.page);
    cdp.send('Page.crash').catch(() => {});  // answered by no one: the page is gone
    await Promise.race([crashed, new Promise((resolve) => setTimeout(resolve, 5000))]);
    await this.page.close().catch(() => {});
  }

  async prefs() { return this.probe('prefs'); }
  async shot(file) { if (process.env.COUNTERTOP_WEB_SHOTS) await this.page.screenshot({ path: path.join(process.env.COUNTERTOP_WEB_SHOTS, file) }); }
}

export function intPref(prefs, key) { return prefs[key] ? prefs[key].value : undefined; }
