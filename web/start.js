// The page around the game: fetches what the first visit needs (with a progress bar), takes the
// save's lock, loads the save from IndexedDB into the game's in-memory file system, starts the
// game, and from then on serves it: the save copied back after every commit and when the page
// is hidden, language packs fetched on demand, full screen and landscape on the first tap, the
// "turn your phone" overlay, share and links. Any failure is said on the page.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const SAVE_DIR = '/save';
  const SAVE_FILE = SAVE_DIR + '/progress.sqlite';
  const ASSETS = '/assets';
  const LOCK = 'countertop-save';
  let game = null;      // the module, once it runs
  let failed = false;

  function show(id, on) { $(id).classList.toggle('shown', on); }

  function fail(title, text, detail) {
    if (failed) return;
    failed = true;
    console.error(title, text, detail || '');
    for (const id of ['loading', 'pack', 'turn', 'notice']) show(id, false);
    $('error-title').textContent = title;
    $('error-text').textContent = text;
    $('error-detail').textContent = detail || '';
    show('error', true);
  }
  window.addEventListener('error', (e) => fail('The game stopped', 'Something went wrong while playing.', String(e.message || e)));
  window.addEventListener('unhandledrejection', (e) => fail('The game stopped', 'Something went wrong while playing.', String(e.reason && (e.reason.message || e.reason))));

  function toast(text) {
    const t = $('toast');
    t.textContent = text;
    t.style.display = 'block';
    clearTimeout(toast.timer);
    toast.timer = setTimeout(() => { t.style.display = 'none'; }, 2500);
  }

  // ---------------------------------------------------------------- downloads

  // The whole body of `url`, reporting bytes as they come.
  async function download(url, expected, onBytes) {
    let res;
    try {
      res = await fetch(url);
    } catch (e) {
      throw new Error('could not download ' + url + ' (' + (navigator.onLine ? e.message : 'offline') + ')');
    }
    if (!res.ok) throw new Error('could not download ' + url + ' (HTTP ' + res.status + ')');
    const out = new Uint8Array(expected);
    let got = 0;
    if (res.body && res.body.getReader) {
      const reader = res.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (got + value.length > expected) throw new Error(url + ' is larger than this version of the game expects');
        out.set(value, got);
        got += value.length;
        onBytes(value.length);
      }
    } else {
      const all = new Uint8Array(await res.arrayBuffer());
      if (all.length > expected) throw new Error(url + ' is larger than this version of the game expects');
      out.set(all);
      got = all.length;
      onBytes(all.length);
    }
    if (got !== expected) throw new Error(url + ' is cut off: ' + got + ' of ' + expected + ' bytes');
    return out;
  }

  // A pack's files into the game's file system.
  function unpack(FS, bytes, entries) {
    for (const e of entries) {
      const path = ASSETS + '/' + e.path;
      const dir = path.slice(0, path.lastIndexOf('/'));
      FS.mkdirTree(dir);
      FS.writeFile(path, bytes.subarray(e.start, e.end), { canOwn: true });
    }
  }

  // ---------------------------------------------------------------- the save

  // The save lives in IndexedDB, one record per file of the save folder. Every copy is one
  // transaction with all the files as they are at that moment, so a page closed at any time
  // keeps a save as of one commit or the one before.
  const store = {
    db: null,
    known: new Map(),  // file name -> mtime written last
    scheduled: false,
    broken: false,
    open() {
      return new Promise((resolve) => {
        let req;
        try { req = indexedDB.open('countertop', 1); } catch (e) { resolve(null); return; }
        req.onupgradeneeded = () => req.result.createObjectStore('files');
        req.onsuccess = () => { this.db = req.result; resolve(this.db); };
        req.onerror = () => resolve(null);
        req.onblocked = () => resolve(null);
      });
    },
    readAll() {
      return new Promise((resolve, reject) => {
        if (!this.db) { resolve(new Map()); return; }
        const out = new Map();
        const tx = this.db.transaction('files', 'readonly');
        const cur = tx.objectStore('files').openCursor();
        cur.onsuccess = () => {
          const c = cur.result;
          if (!c) return;
          out.set(c.key, c.value);
          c.continue();
        };
        tx.oncomplete = () => resolve(out);
        tx.onerror = () => reject(tx.error);
      });
    },
    // After a commit (or a flush): one copy after the frame that made it.
    written() {
      if (this.scheduled) return;
      this.scheduled = true;
      queueMicrotask(() => { this.scheduled = false; this.copy(); });
    },
    copies: 0,
    copy() {
      if (!this.db || !game) return;
      this.copies++;
      const FS = game.FS;
      const now = new Map();
      for (const name of FS.readdir(SAVE_DIR)) {
        // A rollback journal and WAL's shared memory are rebuilt by SQLite; the file (and its
        // write-ahead log, in WAL mode) as they are right after a commit are the save.
        if (name === '.' || name === '..' || name.endsWith('-journal') || name.endsWith('-shm')) continue;
        const st = FS.stat(SAVE_DIR + '/' + name);
        if (FS.isFile(st.mode)) now.set(name, st.mtime.getTime());
      }
      let tx;
      try { tx = this.db.transaction('files', 'readwrite'); } catch (e) { this.failing(e); return; }
      const os = tx.objectStore('files');
      for (const [name, mtime] of now) {
        if (this.known.get(name) === mtime) continue;
        os.put({ data: FS.readFile(SAVE_DIR + '/' + name), mtime }, name);
      }
      for (const name of this.known.keys()) if (!now.has(name)) os.delete(name);
      tx.oncomplete = () => { if (this.broken) { this.broken = false; $('saving').style.display = 'none'; } };
      tx.onerror = tx.onabort = () => { this.known.clear(); this.failing(tx.error); };
      this.known = now;
    },
    failing(e) {
      console.error('save: cannot write to the browser\'s storage', e);
      this.broken = true;
      $('saving').style.display = 'block';
    },
  };

  // One tab plays on the save; a second one is told the game is open elsewhere. Web Locks where
  // the browser has them (let go when the tab closes, however it closes), else a question on a
  // BroadcastChannel that a running tab answers.
  async function takeLock() {
    if (navigator.locks && navigator.locks.request) {
      for (let attempt = 0; attempt < 4; ++attempt) {
        const held = await new Promise((resolve) => {
          navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
            if (!lock) { resolve(false); return undefined; }
            resolve(true);
            return new Promise(() => {});  // held for the page's life
          });
        });
        if (held) return true;
        // A reload: the page before may be letting go just now.
        await new Promise((r) => setTimeout(r, 250));
      }
      return false;
    }
    if (typeof BroadcastChannel === 'function') {
      const ch = new BroadcastChannel(LOCK);
      const other = await new Promise((resolve) => {
        ch.onmessage = (e) => { if (e.data === 'here') resolve(true); };
        ch.postMessage('anyone?');
        setTimeout(() => resolve(false), 400);
      });
      if (other) { ch.close(); return false; }
      ch.onmessage = (e) => { if (e.data === 'anyone?') ch.postMessage('here'); };
      return true;
    }
    return true;
  }

  // ---------------------------------------------------------------- language packs

  const late = {
    site: null,
    fetching: new Map(),
    offered(path) { return !!(this.site && this.site.late[path]); },
    fetch(path) {
      if (this.fetching.has(path)) return;
      const pack = this.site.late[path];
      const run = async () => {
        $('pack-retry').hidden = true;
        $('pack-title').textContent = 'Loading the texts of this language…';
        $('pack-bar').style.width = '0%';
        $('pack-text').textContent = '0%';
        show('pack', true);
        let got = 0;
        try {
          const bytes = await download(pack.name + '?v=' + this.site.version, pack.size, (n) => {
            got += n;
            const pct = Math.floor((100 * got) / pack.size);
            $('pack-bar').style.width = pct + '%';
            $('pack-text').textContent = pct + '%';
          });
          unpack(game.FS, bytes, pack.entries);
          for (const p of Object.keys(this.site.late)) {
            if (this.site.late[p].name === pack.name) game.ccall('countertop_pack_arrived', null, ['string'], [p]);
          }
          show('pack', false);
        } catch (e) {
          console.error(e);
          $('pack-title').textContent = navigator.onLine ? 'These texts could not be loaded.' : 'These texts need a connection the first time.';
          $('pack-text').textContent = String(e.message || e);
          $('pack-retry').hidden = false;
          $('pack-retry').onclick = () => { this.fetching.delete(path); this.fetch(path); };
        }
      };
      this.fetching.set(path, run());
    },
  };

  // ---------------------------------------------------------------- the page around the game

  const touchDevice = matchMedia('(pointer: coarse)').matches || 'ontouchstart' in window;
  const portrait = matchMedia('(orientation: portrait)');
  function orientationChanged() {
    const turn = touchDevice && portrait.matches;
    show('turn', turn && !failed);
    if (game) game.ccall('countertop_set_paused', null, ['number'], [turn ? 1 : 0]);
  }
  portrait.addEventListener('change', orientationChanged);

  // The first tap: full screen, landscape held where the browser allows it, and the sound on
  // (a page may not start sound before the player touches it).
  function firstTouch() {
    if (game && game.SDL2 && game.SDL2.audioContext && game.SDL2.audioContext.state !== 'running') {
      game.SDL2.audioContext.resume().catch(() => {});
    }
    if (!touchDevice || document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {});
  }
  for (const ev of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(ev, firstTouch, { capture: true, passive: true });

  function visibilityChanged() {
    if (game) game.ccall('countertop_page_visible', null, ['number'], [document.hidden ? 0 : 1]);
  }
  document.addEventListener('visibilitychange', visibilityChanged);
  window.addEventListener('pagehide', () => { if (game) { game.ccall('countertop_page_visible', null, ['number'], [0]); } });

  // What the game calls (src/app/web_app.cpp).
  const page = {
    lockHeld: false,
    written: () => store.written(),
    lateOffered: (path) => late.offered(path),
    fetchLate: (path) => late.fetch(path),
    share(id, subject, text, link) {
      const done = (ok, app) => game.ccall('countertop_share_done', null, ['number', 'number', 'string'], [id, ok ? 1 : 0, app]);
      if (navigator.share) {
        navigator.share({ title: subject, text, url: link }).then(() => done(true, 'Web Share'), () => done(false, ''));
      } else if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(link ? text + '\n' + link : text)
          .then(() => { toast('Copied: ' + (link || text)); done(true, 'Clipboard'); }, () => done(false, ''));
      } else {
        done(false, '');
      }
    },
    openUrl(url) { window.open(url, '_blank', 'noopener'); },
    started() {
      show('loading', false);
      window.countertopStarted = performance.now();
      orientationChanged();
    },
    ended() {
      show('notice', true);
      $('notice-text').textContent = 'Thanks for playing. Your progress is saved.';
    },
    startFailed(message) { fail('The game could not start', 'A file of the game is damaged or missing.', message); },
    saveInUse(message) {
      show('loading', false);
      $('notice-button').textContent = 'Try again';
      $('notice-title').textContent = 'Countertop';
      $('notice-text').textContent = message;
      show('notice', true);
    },
  };

  // ---------------------------------------------------------------- start

  async function start() {
    let site;
    try {
      const res = await fetch('site.json', { cache: 'no-cache' });
      if (!res.ok) throw new Error('HTTP ' + res.status);
      site = await res.json();
    } catch (e) {
      fail('The game could not load', navigator.onLine ? 'Its files could not be fetched.' : 'You are offline, and this browser has not kept the game yet.', 'site.json: ' + e.message);
      return;
    }
    late.site = site;
    const v = '?v=' + site.version;
    const total = site.wasm.size + site.data.size + site.js.size;
    let got = 0;
    const progress = (n) => {
      got += n;
      const pct = Math.min(100, Math.floor((100 * got) / total));
      $('loading-bar').style.width = pct + '%';
      $('loading-text').textContent = 'Loading… ' + pct + '%';
    };

    const lockHeld = takeLock();
    const saved = store.open().then(() => store.readAll()).catch((e) => { store.failing(e); return new Map(); });
    let wasm, data;
    try {
      [wasm, data] = await Promise.all([download(site.wasm.name + v, site.wasm.size, progress),
                                        download(site.data.name + v, site.data.size, progress),
                                        loadScript(site.js.name + v).then(() => progress(site.js.size))]);
    } catch (e) {
      fail('The game could not load', navigator.onLine ? 'A file of the game could not be downloaded.' : 'You are offline, and this browser has not kept the game yet.', e.message);
      return;
    }
    page.lockHeld = await lockHeld;
    const files = page.lockHeld ? await saved : new Map();
    for (const [name, rec] of files) store.known.set(name, rec.mtime);

    let errors = [];
    const module = {
      canvas: $('canvas'),
      wasmBinary: wasm.buffer,
      arguments: ['--assets', ASSETS, '--prefs', SAVE_FILE, ...directScene()],
      page,
      print: (t) => console.log(t),
      printErr: (t) => { console.warn(t); errors.push(t); if (errors.length > 20) errors.shift(); },
      onAbort: (what) => fail('The game stopped', 'Something went wrong while playing.', errors.concat([String(what)]).join('\n')),
      preRun: [(m) => {
        const FS = m.FS;
        FS.mkdir(ASSETS);
        unpack(FS, data, site.data.entries);
        FS.mkdir(SAVE_DIR);
        for (const [name, rec] of files) FS.writeFile(SAVE_DIR + '/' + name, rec.data);
      }],
    };
    try {
      game = await window.createCountertop(module);
    } catch (e) {
      fail('The game could not start', 'This browser could not run it.', errors.concat([String(e && (e.message || e))]).join('\n'));
    }
  }

  // ?scene=NAME&theme=N&level=N opens a screen or a level directly, as the command line's
  // options do (benchmarks, bug reports); anything else in the address is left alone.
  function directScene() {
    const q = new URLSearchParams(location.search);
    const out = [];
    const scene = q.get('scene');
    if (scene && /^[A-Za-z][A-Za-z0-9_]{0,63}$/.test(scene)) out.push('--scene', scene);
    for (const k of ['theme', 'level']) {
      const v = q.get(k);
      if (v && /^[1-9][0-9]?$/.test(v)) out.push('--' + k, v);
    }
    return out;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('could not download ' + src));
      document.head.appendChild(s);
    });
  }

  // The service worker keeps the game for offline play; it should see the first visit's
  // downloads, so the page waits for it a moment before fetching them.
  async function serviceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    try {
      await navigator.serviceWorker.register('sw.js');
      if (navigator.serviceWorker.controller) return;
      await new Promise((resolve) => {
        navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
        setTimeout(resolve, 3000);
      });
    } catch (e) {
      console.warn('no offline play:', e);
    }
  }

  window.countertop = {
    copies: () => store.copies,
    probe: (q) => (game ? game.ccall('countertop_probe', 'string', ['string'], [q]) : '{"ready":false}'),
  };
  serviceWorker().then(start);
})();
