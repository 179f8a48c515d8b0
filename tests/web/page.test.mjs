// The page around the game on a phone: the screen it fills, portrait, a second tab, offline play,
// broken files, languages fetched on demand and a damaged stored save. Each test has a browser
// with a fresh profile of its own (a first visit).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { Game, PHONE, WIDE_PHONE, intPref, siteDir, start } from './phone.mjs';

async function withBrowser(fn, hook = null) {
  const browser = await start(hook);
  try {
    await fn(browser);
  } finally {
    await browser.close();
  }
}

const frame = async (game) => (await game.probe('scene')).frame;
const shown = (game, id) => game.page.evaluate((id) => document.getElementById(id).classList.contains('shown'), id);

// How many colours a screenshot of the page has: a blank or one-colour canvas has a handful.
async function colours(game, clip) {
  const png = await game.page.screenshot({ clip });
  return game.page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 16) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

test('a 20:9 phone: the game fills the page, the first tap enters full screen, and it plays', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    const game = await Game.open(browser, WIDE_PHONE);
    await game.started();
    await game.scene('MainScene');
    const box = await game.page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return { x: c.x, y: c.y, w: c.width, h: c.height, pw: document.getElementById('canvas').width };
    });
    assert.deepEqual({ x: box.x, y: box.y, w: box.w, h: box.h }, { x: 0, y: 0, w: WIDE_PHONE.width, h: WIDE_PHONE.height });
    assert.equal(box.pw, WIDE_PHONE.width * 2, 'drawn at the device pixel ratio');
    assert.ok(await colours(game, { x: 0, y: 0, width: WIDE_PHONE.width, height: WIDE_PHONE.height }) > 200);
    await game.shot('wide.png');
    const fullScreen = () => game.page.evaluate(() => !!document.fullscreenElement);
    assert.equal(await fullScreen(), false);
    await game.tap('MainPanel/PlayButton');
    await game.scene('SelectTheme');
    assert.equal(await fullScreen(), true, 'the first tap enters full screen');
  });
});

test('portrait shows "turn your phone" and the game stands still until landscape', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    const game = await Game.open(browser);
    await game.started();
    await game.page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await game.until('the overlay', () => shown(game, 'turn'));
    await game.shot('portrait.png');
    const still = await frame(game);
    await game.page.waitForTimeout(800);
    assert.equal(await frame(game), still, 'no frames while turned');
    assert.equal((await game.probe('scene')).paused, true);
    await game.page.setViewportSize(PHONE);
    await game.until('the overlay to go', async () => !(await shown(game, 'turn')));
    await game.until('frames again', async () => (await frame(game)) > still + 10);
  });
});

test('a hidden page stands still and its save is copied back; shown again it plays on', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    const game = await Game.open(browser);
    await game.started();
    await game.scene('MainScene');
    // The page's copies of the save to IndexedDB so far.
    const stored = () => game.page.evaluate(() => window.countertop.copies());
    const before = await stored();
    // As the browser does when the player switches away (headless pages are never hidden).
    const hide = (hidden) => game.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    assert.equal((await game.probe('scene')).paused, true);
    const still = await frame(game);
    await game.page.waitForTimeout(800);
    assert.equal(await frame(game), still, 'no frames while hidden');
    await game.until('the save copied back', async () => (await stored()) > before);
    await hide(false);
    await game.until('frames again', async () => (await frame(game)) > still + 10);
  });
});

test('a link opens in a new tab and the game plays on when back', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    // Nothing leaves this machine: the link's request is answered here, by refusing it.
    const outside = [];
    await browser.context.route((url) => url.hostname !== '127.0.0.1', (route) => {
      outside.push(route.request().url());
      route.abort();
    });
    const game = await Game.open(browser);
    await game.started();
    await game.scene('MainScene');
    const opened = browser.context.waitForEvent('page', { timeout: 10000 });
    await game.tap('MainPanel/TopRight/PrivacyButton');
    const tab = await opened;
    await game.until('the link asked for', async () => outside.length > 0);
    assert.deepEqual(outside, ['https://countertop.example.com/privacy']);
    assert.notEqual(tab, game.page);
    // Back from the link's tab (which may have hidden the game's), the game plays on.
    await game.page.bringToFront();
    const f = await frame(game);
    await game.until('the game to play on', async () => (await frame(game)) > f + 10);
  });
});

test('a second tab on the same save is told the game is open elsewhere', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    const first = await Game.open(browser);
    await first.started();
    const second = new Game(await browser.context.newPage());
    await second.page.goto(browser.url);
    await second.until('the notice', () => shown(second, 'notice'), 60000);
    const text = await second.page.evaluate(() => document.getElementById('notice-text').textContent);
    assert.match(text, /already running/);
    assert.equal(await second.page.evaluate(() => !!window.countertopStarted), false, 'the second tab does not play');
    // The first tab, back in front (the second one hid it, and a hidden page stands still),
    // plays on with its save.
    await first.page.bringToFront();
    const f = await frame(first);
    await first.until('the first tab to play on', async () => (await frame(first)) > f + 10);
    await second.shot('second-tab.png');
  });
});

test('after the first visit the game starts offline', { timeout: 120000 }, async () => {
  let offline = false;
  await withBrowser(async (browser) => {
    const game = await Game.open(browser);
    await game.started();
    await game.until('the service worker', () => game.page.evaluate(() => !!navigator.serviceWorker.controller));
    offline = true;
    await browser.context.setOffline(true);
    await game.page.reload();
    await game.started();
    await game.scene('MainScene');
    await game.tap('MainPanel/PlayButton');
    await game.scene('SelectTheme');
  }, (req) => {
    if (!offline) return false;
    req.socket.destroy();
    return true;
  });
});

// The first visit's data file as served: its bytes changed by `change(bytes, site)`.
function servedData(change) {
  const site = JSON.parse(fs.readFileSync(path.join(siteDir, 'site.json'), 'utf8'));
  const bytes = Buffer.from(fs.readFileSync(path.join(siteDir, site.data.name)));
  const out = change(bytes, site);
  return (req, res) => {
    if (!req.url.startsWith('/' + site.data.name)) return false;
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': out.length });
    res.end(out);
    return true;
  };
}

const brokenFiles = [
  {
    what: 'a scene with an error',
    hook: () => servedData((bytes, site) => {
      const e = site.data.entries.find((x) => x.path === 'scenes/MainScene.yaml');
      bytes.write('- name: [unclosed\n', e.start, 'utf8');
      return bytes;
    }),
    expect: /MainScene\.yaml:\d+/,
  },
  {
    what: 'a data file cut off',
    hook: () => servedData((bytes) => bytes.subarray(0, bytes.length - 1000)),
    expect: /cut off/,
  },
  {
    what: 'a data file missing',
    hook: () => (req, res) => {
      if (!req.url.startsWith('/game.data')) return false;
      res.writeHead(404).end();
      return true;
    },
    expect: /HTTP 404/,
  },
];

for (const c of brokenFiles) {
  test('the page says what went wrong: ' + c.what, { timeout: 120000 }, async () => {
    await withBrowser(async (browser) => {
      const game = new Game(browser.context.pages()[0] || await browser.context.newPage());
      await game.page.goto(browser.url);
      await game.until('the error', () => shown(game, 'error'), 60000);
      const detail = await game.page.evaluate(() => document.getElementById('error-detail').textContent);
      assert.match(detail, c.expect);
      assert.equal(await game.page.evaluate(() => !!window.countertopStarted), false);
      await game.shot('error-' + c.what.replace(/\W+/g, '-') + '.png');
    }, c.hook());
  });
}

// Chooses a language on the main menu's language panel.
async function choose(game, code) {
  await game.tap('MainPanel/RightBar/LanguageButton');
  // The panel pops up, then its buttons grow from nothing one after another; a tap on a button
  // not grown yet meets nothing, as a player's would, and the player taps again.
  for (let tries = 0; tries < 3; ++tries) {
    await game.page.waitForTimeout(1500);
    await game.tap('SettingPanel/LanguagePanel/' + code);
    const chosen = await game.until('the language ' + code, async () => (await game.probe('scene')).language === code,
      5000).catch(() => false);
    if (chosen) return;
  }
}

test('Hindi and Japanese are drawn in their own faces, the CJK face fetched when chosen', { timeout: 180000 }, async () => {
  const asked = [];
  await withBrowser(async (browser) => {
    const game = await Game.open(browser);
    await game.started();
    await game.scene('MainScene');
    await choose(game, 'hi');
    await game.until('Hindi', async () => (await game.probe('scene')).language === 'hi');
    await game.page.waitForTimeout(1500);
    const hindi = await game.probe('text:ClassicButton/Text');
    assert.match(hindi.text, /[\u0900-\u097f]/, 'a Hindi text');
    assert.equal((await game.probe('font:hi')).pending, false);
    await game.shot('hindi.png');
    assert.ok(!asked.some((u) => u.includes('lang-cjk')), 'nothing of the CJK face before Japanese is chosen');

    await choose(game, 'ja');
    await game.until('the Japanese face', async () => {
      const f = await game.probe('font:ja');
      return !f.pending && /NotoSansCJK-Regular\.ttc$/.test(f.path);
    }, 60000);
    assert.ok(asked.some((u) => u.includes('lang-cjk')), 'the CJK face was fetched');
    await game.until('the pack overlay to go', async () => !(await shown(game, 'pack')));
    await game.page.waitForTimeout(1500);
    const japanese = await game.probe('text:ClassicButton/Text');
    assert.match(japanese.text, /[\u3040-\u30ff\u4e00-\u9fff]/, 'a Japanese text');
    assert.ok(await colours(game, { x: 0, y: 0, width: PHONE.width, height: PHONE.height }) > 200);
    await game.shot('japanese.png');

    // Chosen once, the language and its face are there at the next start.
    await game.page.reload();
    await game.started();
    assert.equal((await game.probe('scene')).language, 'ja');
    assert.equal((await game.probe('font:ja')).pending, false);
  }, (req) => {
    asked.push(req.url);
    return false;
  });
});

test('a damaged stored save is moved aside and the last good copy is played', { timeout: 240000 }, async () => {
  await withBrowser(async (browser) => {
    const game = await Game.open(browser);
    await game.started();
    // A save with progress and its good copy, as a level end leaves them.
    await game.page.evaluate(() => new Promise((resolve, reject) => {
      const req = indexedDB.open('countertop', 1);
      req.onsuccess = () => resolve();
      req.onerror = () => reject(req.error);
    }));
    const saved = await game.prefs();
    assert.ok(saved.gameCoin, 'the first run wrote its keys');
    // The stored save's bytes overwritten with rubbish, the good copy made from it before.
    await game.page.evaluate(() => new Promise((resolve, reject) => {
      const req = indexedDB.open('countertop', 1);
      req.onsuccess = () => {
        const tx = req.result.transaction('files', 'readwrite');
        const os = tx.objectStore('files');
        const get = os.get('progress.sqlite');
        get.onsuccess = () => {
          const good = get.result;
          os.put({ data: good.data, mtime: good.mtime }, 'progress.sqlite.good');
          const junk = new Uint8Array(good.data.length).fill(0x5a);
          os.put({ data: junk, mtime: good.mtime + 1 }, 'progress.sqlite');
        };
        tx.oncomplete = resolve;
        tx.onerror = () => reject(tx.error);
      };
    }));
    await game.kill();

    const again = await Game.open(browser);
    await again.started();
    await again.until('the notice', async () => (await again.probe('notice')).shown, 20000);
    const back = await again.prefs();
    assert.equal(back.gameCoin.value, saved.gameCoin.value, 'the good copy was played');
    const names = await again.page.evaluate(() => new Promise((resolve) => {
      const req = indexedDB.open('countertop', 1);
      req.onsuccess = () => {
        const keys = req.result.transaction('files').objectStore('files').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
      };
    }));
    assert.ok(names.some((n) => /^progress\.sqlite\.damaged-\d{8}-\d{6}$/.test(n)), 'moved aside: ' + names.join(', '));
    await again.shot('damaged-save.png');
  });
});

// The share bar on the main menu: the browser's share sheet where it has one, else the clipboard;
// the menu says which it was.
const notice = 'MainPanel/LeftBar/ShareButton/Notice';
const shared = {
  title: 'Countertop',
  text: 'Hey, Play this amazing Game.',
  url: 'https://play.google.com/store/apps/details?id=com.countertop.game',
};

test('the share bar shares through the Web Share API where the browser has it', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    await browser.context.addInitScript(() => {
      window.sharedData = [];
      Object.defineProperty(navigator, 'share', {
        value: (d) => { window.sharedData.push(d); return Promise.resolve(); },
        configurable: true,
      });
    });
    const game = await Game.open(browser);
    await game.started();
    await game.scene('MainScene');
    await game.page.waitForTimeout(1000);  // the side buttons slide in
    await game.tap('MainPanel/LeftBar/ShareButton');
    await game.until('the share sheet', () => game.page.evaluate(() => window.sharedData.length > 0));
    assert.deepEqual(await game.page.evaluate(() => window.sharedData), [shared]);
    await game.until('the thanks', async () => (await game.probe('text:' + notice)).text === 'Thanks for sharing!');
    await game.shot('shared.png');
  });
});

test('without a share sheet the share bar puts the game on the clipboard and says so', { timeout: 120000 }, async () => {
  await withBrowser(async (browser) => {
    await browser.context.addInitScript(() => {
      Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
    });
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: browser.url });
    const game = await Game.open(browser);
    await game.started();
    await game.scene('MainScene');
    await game.page.waitForTimeout(1000);
    await game.tap('MainPanel/LeftBar/ShareButton');
    const clip = await game.until('the clipboard', async () => {
      const t = await game.page.evaluate(() => navigator.clipboard.readText());
      return t ? t : null;
    });
    assert.equal(clip, shared.text + '\n' + shared.url);
    await game.until('the note', async () => (await game.probe('text:' + notice)).text === 'Link copied! Paste it to a friend.');
  });
});
