// The website's offline file cache: the build's files are kept, so a page reloaded without a
// network still opens the application. The build writes the file list and its hash below.
const BUILD = { hash: 'dev', files: [] }; // replaced at build time

const BASE = new URL(self.registration ? self.registration.scope : self.location.href).pathname;
const PREFIX = 'kestrova-app-' + BASE + '-';
const CACHE = PREFIX + BUILD.hash;
const FILES = BUILD.files.map(function (f) {
  return BASE + f;
});
const LISTED = new Set(FILES);

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      return cache.addAll(FILES).catch(function (error) {
        // a half-filled cache would open a broken app offline
        return caches.delete(CACHE).then(function () {
          throw error;
        });
      });
    }),
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(
          names
            .filter(function (n) {
              return n.indexOf(PREFIX) === 0 && n !== CACHE;
            })
            .map(function (n) {
              return caches.delete(n);
            }),
        );
      })
      .then(function () {
        return self.clients.claim();
      }),
  );
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const path = url.pathname;
  if (request.mode === 'navigate' && (path === BASE || path === BASE + 'index.html')) {
    // the newest page when online, the kept one when not
    event.respondWith(
      fetch(request).catch(function () {
        return caches.open(CACHE).then(function (cache) {
          return cache.match(BASE + 'index.html').then(function (hit) {
            return hit || Response.error();
          });
        });
      }),
    );
    return;
  }
  if (!LISTED.has(path)) return;
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(path).then(function (hit) {
        return hit || fetch(request);
      });
    }),
  );
});
