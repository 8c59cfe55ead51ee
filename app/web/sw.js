// The game's service worker: the site's own files come from its cache first, so the game starts and
// plays with no network after the first visit; the cash-out API always goes to the network and is
// never stored (its replies are the player's and change all the time). Each build stamps its version
// and file list below: a new build installs a new cache beside the old one, and the old one is
// deleted once the new worker takes over.
const VERSION = '@TULVANOR_SITE_VERSION@';
const FILES = @TULVANOR_SITE_FILES@;
const CACHE = 'tulvanor-site-' + VERSION;
const CACHE_PREFIX = 'tulvanor-site-';

// Only these paths of the origin are the site; everything else (the API's endpoints, whatever
// their names) passes straight to the network.
const SITE_PATHS = new Set(FILES.map((file) => new URL(file, self.registration.scope).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Fetched afresh, not from the HTTP cache, so the stored copy is this build's.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith(CACHE_PREFIX) && key !== CACHE)
                                      .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page's address carries the game's options (?autoplay=3): the page itself is one file.
  const path = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  if (!SITE_PATHS.has(path)) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(path).then((hit) => hit || fetch(request).then((response) => {
        if (response.ok) cache.put(path, response.clone());
        return response;
      }))));
});
