// The game's service worker: it keeps the web build in the browser, so that a later visit needs
// only the page's own revalidation and the game plays on without a connection.
//
// The build gives the large files content-hashed names (scripts/web_version.mjs fills kVersion
// and kFiles below), so a name always means the same bytes and two versions never share one:
//  - the page and its configuration go to the network first, and come from the cache when the
//    network does not answer (offline);
//  - every other file of the site comes from the cache when it is there, else from the network,
//    and is kept as it comes (the pictures, sounds and voices the game streams later);
//  - the game services' calls are never kept nor answered from the cache: offline they end as
//    network errors, which the game's client handles.
// Each version has its own cache. A new version's worker fills its cache in the background and
// waits while a page of the old one plays; the page offers to switch (its "Je k dispozici nová
// verze" button), and on activation the old caches go.
'use strict';

const kVersion = 'dev';
const kFiles = [];
const kCachePrefix = 'dejiny-';
const kCache = kCachePrefix + kVersion;
// The page and its configuration: always asked for first, so that a new version shows on the
// next load; an answer that takes longer than this gives way to the kept copy.
const kFresh = new Set(['', 'index.html', 'page-config.json']);
const kFreshPatienceMs = 4000;
// A response answered from the cache because the network failed says so to the page.
const kOfflineHeader = 'Dejiny-Offline';
const kVersionCheck = 'dejiny-version-check';

const scope = new URL(self.registration.scope);
const inScope = (url) => url.origin === scope.origin && url.pathname.startsWith(scope.pathname);
const nameOf = (url) => url.pathname.slice(scope.pathname.length);
// The services and the gateway's own addresses are not files.
const isService = (name) => name.startsWith('rest/') || name.startsWith('api/');

self.addEventListener('install', (event) => {
  // A developer's page (no version) keeps nothing.
  if (kVersion === 'dev') return;
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // The first visit's page has fetched these files already; they come from the browser's own
    // cache where the host lets it keep them (hashed names are kept for a year).
    await cache.addAll(['./', ...kFiles]);
    // The first version takes over at once: no page of an older one can be playing.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const ask = event.data && event.data.ask;
  if (ask === 'version') event.source.postMessage({ dejinyVersion: kVersion });
  else if (ask === 'take-over') self.skipWaiting();
  else if (ask === 'keep' && Array.isArray(event.data.urls)) event.waitUntil(keepAll(event.data.urls));
});

// Files the page fetched before this worker took it over: kept as well, from the browser's own
// cache where it has them. The page and its configuration are not files of a version.
async function keepAll(urls) {
  const cache = await caches.open(kCache);
  for (const text of urls) {
    let url;
    try { url = new URL(String(text)); } catch (fault) { continue; }
    const name = nameOf(url);
    if (!inScope(url) || isService(name) || kFresh.has(name) || url.search) continue;
    if (await caches.match(url.href)) continue;
    try {
      const response = await fetch(url.href);
      if (response.ok && response.status === 200) await cache.put(url.href, response);
    } catch (fault) { /* offline now: it comes again when asked for */ }
  }
}

// The network's answer within the patience, kept for the next time; the kept copy, marked as
// offline, when the network fails or is late; the network's failure when nothing is kept.
async function fresh(request, key) {
  const cache = await caches.open(kCache);
  const network = fetch(request).then(async (response) => {
    if (response.ok) {
      await cache.put(key, response.clone());
    }
    return response;
  });
  const late = new Promise((resolve) => { setTimeout(() => resolve(null), kFreshPatienceMs); });
  let answer = null;
  try {
    answer = await Promise.race([network, late]);
  } catch (fault) {
    answer = null;
  }
  if (answer) return answer;
  const kept = await cache.match(key);
  if (!kept) return network;
  network.catch(() => {});
  const headers = new Headers(kept.headers);
  headers.set(kOfflineHeader, '1');
  return new Response(kept.body, { status: kept.status, statusText: kept.statusText, headers });
}

// A file of this version, or of the version a newer page names (its worker still waiting): any
// cache of the game holds it, under its hashed name. What the network brings is kept.
async function kept(request) {
  const found = await caches.match(request, { ignoreSearch: false });
  if (found) return found;
  const response = await fetch(request);
  if (response.ok && response.status === 200) {
    const cache = await caches.open(kCache);
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || kVersion === 'dev') return;
  const url = new URL(request.url);
  if (!inScope(url)) return;
  const name = nameOf(url);
  if (isService(name)) return;
  // The page asking the network which version is out: neither kept nor answered from the cache.
  if (url.searchParams.has(kVersionCheck)) return;
  // A range request (a sound the browser seeks in) goes to the network as it is.
  if (request.headers.has('range')) return;
  if (request.mode === 'navigate' || kFresh.has(name)) {
    // Every address of the page (with its query) is the one page.
    const key = request.mode === 'navigate' || name === '' ? new URL('./', scope).href : url.origin + url.pathname;
    event.respondWith(fresh(request, key));
    return;
  }
  event.respondWith(kept(request));
});
