import { chromium } from 'playwright-core';
import { serve } from '../../web/tools/serve.mjs';
const server = await serve('build/web/site', 0);
const url = 'http://127.0.0.1:' + server.address().port + '/';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--enable-logging=stderr', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const ctx = await browser.newContext({ viewport: { width: 854, height: 480 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const page = await ctx.newPage();
page.on('console', (m) => console.log('console:', m.type(), m.text().slice(0, 300)));
page.on('crash', () => console.log('PAGE CRASHED')); browser.on('disconnected', () => console.log('BROWSER GONE'));
page.on('pageerror', (e) => console.log('pageerror:', e.message));
const t0 = Date.now();
page.goto(url, { waitUntil: 'commit' });
for (let i = 0; i < 15; ++i) {
  await new Promise(r => setTimeout(r, 1000));
  try { console.log(Date.now() - t0, await page.evaluate(() => [window.countertop && window.countertop.probe('scene'), document.getElementById('loading-text').textContent, navigator.serviceWorker.controller ? 'sw' : 'nosw'])); } catch (e) { console.log('eval', e.message); }
}
await page.screenshot({ path: '/tmp/shots/dbg.png' });
await browser.close(); server.close();
