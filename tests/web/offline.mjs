// After one visit the page plays without its server: the worker has kept every file, so a
// reload with the server stopped starts the game, Start shows the intro and the storage is the
// saves' folder as before; and the whole Chromium (the headless shell does not judge it) finds
// the page installable, with the game's name and icons in its manifest.
import { check, dist, findDesktopChromium, openBrowser, openGame, run, skip, sleep } from './support/common.mjs';
import { serve } from '../../tools/web/serve.mjs';

const start = { x: 400, y: 276 };
const menuGreen = [0, 16, 0];

await run(async () => {
  if (!findDesktopChromium()) skip('no desktop Chromium on PATH (scripts/setup)');
  const { server, url } = await serve({ dir: dist });
  let stopped = false;
  const stop = () => new Promise((done) => { stopped = true; server.close(done); server.closeAllConnections?.(); });
  try {
    const desktop = await openBrowser({ desktop: true });
    const judged = await openGame(desktop, url, { width: 800, height: 600 });
    await judged.waitFor('navigator.serviceWorker.controller !== null', 20, 'the page\'s worker in the whole browser');
    const { installabilityErrors } = await judged.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `Chromium finds the page not installable: ${JSON.stringify(installabilityErrors)}`);
    const { url: manifestUrl, errors, data } = await judged.send('Page.getAppManifest');
    const manifest = JSON.parse(data);
    check(errors.length === 0 && manifest.name === 'Shooting Gallery' && manifest.icons.some((i) => i.sizes === '256x256'),
      `the manifest at ${manifestUrl}: ${JSON.stringify(errors)} ${data}`);
    console.log('ok: Chromium finds the page installable, with the game\'s name and icons');

    const browser = await openBrowser();
    const page = await openGame(browser, url, { width: 800, height: 600 });
    await page.waitFor('navigator.serviceWorker.controller !== null', 20, 'the page\'s worker');
    const kept = await page.evaluate(`caches.open('gallery').then((c) => c.keys()).then((k) => k.map((r) => new URL(r.url).pathname))`);
    for (const name of ['index.html', 'gallery.js', 'gallery.wasm', 'art.js', 'art.data', 'manifest.webmanifest'])
      check(kept.includes(`/${name}`), `the worker kept no ${name}: ${kept.join(' ')}`);
    console.log(`ok: the worker kept the page's ${kept.length} files`);

    await stop();
    await page.send('Page.reload');
    await page.waitFor('window.gallery && gallery.frames > 5', 20, 'the page reloaded without its server');
    await page.mouse(start.x, start.y, { click: true });
    await sleep(300);
    const pixel = await page.pixel(20, 300);
    check(pixel.join() === menuGreen.join(), `Start without the server did not show the intro (${pixel})`);
    const storage = await page.evaluate('gallery.storageKept');
    check(storage === true, 'without the server the storage was not the saves\' folder');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
    console.log('ok: with the server stopped the page reloaded, and Start showed the intro');
  } finally {
    if (!stopped) server.close();
  }
});
