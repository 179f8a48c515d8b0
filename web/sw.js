// Keeps the game for offline play. The page and its list of files are asked of the network first
// (a new version shows on the next visit) and taken from here offline; everything else is named
// with its version and comes from here once it was fetched: the first visit's downloads, and a
// language pack once a player chose that language.
'use strict';
const VERSION = '__VERSION__';
const CACHE = 'countertop-' + VERSION;
const SHELL = ['./', 'index.html', 'site.json', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'start.js?v=' + VERSION];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('countertop-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

async function networkFirst(request) {
  const cache = await caches.open(CACHE);
  try {
    const res = await fetch(request);
    if (res.ok) await cache.put(request, res.clone());
    return res;
  } catch (e) {
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    throw e;
  }
}

async function cacheFirst(request) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(request);
  if (hit) return hit;
  const res = await fetch(request);
  if (res.ok && res.status === 200) await cache.put(request, res.clone());
  return res;
}

self.addEventListener('fetch', (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (req.mode === 'navigate' || name === '' || name === 'index.html' || name === 'site.json') {
    event.respondWith(networkFirst(req));
  } else {
    event.respondWith(cacheFirst(req));
  }
});
