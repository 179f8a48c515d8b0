import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
const p = spawn('/usr/bin/chromium', ['--headless', '--remote-debugging-port=9333', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--enable-unsafe-swiftshader', '--enable-logging=stderr', '--user-data-dir=/tmp/chr-ud2', '--no-first-run', 'about:blank'], { stdio: ['ignore', 'inherit', 'inherit'] });
await new Promise(r => setTimeout(r, 2000));
const browser = await chromium.connectOverCDP('http://127.0.0.1:9333');
const ctx = await browser.newContext({ viewport: { width: 854, height: 480 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const page = await ctx.newPage();
page.on('console', (m) => console.log('console:', m.type(), m.text().slice(0, 300)));
page.on('crash', () => console.log('PAGE CRASHED'));
page.goto('http://127.0.0.1:8765/', { waitUntil: 'commit' });
for (let i = 0; i < 10; ++i) {
  await new Promise(r => setTimeout(r, 1000));
  try { console.log(await page.evaluate(() => [window.countertop && window.countertop.probe('scene'), document.getElementById('loading-text').textContent])); } catch (e) { console.log('eval', e.message.slice(0,100)); }
}
await page.screenshot({ path: '/tmp/shots/dbg.png' }).catch(e => console.log(e.message));
p.kill();
process.exit(0);
