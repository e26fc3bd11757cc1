// Keeps the page's files for playing without the network: every file of the page is fetched
// afresh when the server answers (asked to revalidate, so a server's validators make that a
// short "not modified"), and from the copy kept here when it does not. The first visit fills the
// copy; a file that came back changed replaces its copy, the same one is not written again.
var keptIn = 'gallery';
var pageFiles = ['index.html', 'gallery.js', 'gallery.wasm', 'art.js', 'art.data', 'manifest.webmanifest',
  'icon.png', 'icon-128.png', 'icon-256.png'];

// A file by its name in the page's folder, whatever the query ("index.html?nolock").
function keyOf(url) {
  var path = new URL(url).pathname;
  var folder = new URL('./', self.registration.scope).pathname;
  var name = path.slice(folder.length);
  return new URL(name === '' ? 'index.html' : name, self.registration.scope).href;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(keptIn).then(function (cache) {
    return Promise.all(pageFiles.map(function (name) {
      return fetch(new Request(name, { cache: 'no-cache' })).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status);
        return cache.put(keyOf(response.url), response);
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

function fromNetwork(request, key) {
  return caches.open(keptIn).then(function (cache) {
    return fetch(request, { cache: 'no-cache' }).then(function (response) {
      if (!response.ok) return response;
      return cache.match(key).then(function (kept) {
        var tag = response.headers.get('ETag') || response.headers.get('Last-Modified');
        var keptTag = kept && (kept.headers.get('ETag') || kept.headers.get('Last-Modified'));
        if (!tag || tag !== keptTag) return cache.put(key, response.clone()).then(function () { return response; });
        return response;
      });
    }, function (error) {
      return cache.match(key).then(function (kept) { if (kept) return kept; throw error; });
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var key = keyOf(request.url);
  if (pageFiles.indexOf(key.slice(new URL('./', self.registration.scope).href.length)) < 0) return;
  event.respondWith(fromNetwork(request, key));
});
