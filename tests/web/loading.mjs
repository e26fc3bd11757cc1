// The page's loading screen: on a slow link the game's name and a bar of the bytes that arrived
// are painted at once and the bar grows as they come, the game then starts and the screen goes;
// a file the server cannot give ends the loading with a word of which file and why, and a way to
// try again.
import { join } from 'node:path';
import { check, openBrowser, run, servePage, sleep, work } from './support/common.mjs';

const loadingState = `(() => {
  const loading = document.getElementById('loading');
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return { shown: !loading.hidden && getComputedStyle(loading).display !== 'none',
           title: loading.querySelector('h1').textContent,
           bar: parseFloat(loading.querySelector('#progress div').style.width) || 0,
           status: loading.querySelector('.status').textContent,
           again: !loading.querySelector('button').hidden,
           painted: paint ? paint.startTime : null,
           load: window.galleryLoad, frames: window.gallery ? gallery.frames : 0 };
})()`;

await run(async () => {
  const browser = await openBrowser();

  // About 4 MB at 3 Mbit/s: some ten seconds of loading.
  const url = await servePage();
  const page = await browser.newPage({ width: 800, height: 600 });
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 3e6 / 8, uploadThroughput: 3e6 / 8 });
  await page.goto(`${url}index.html?nolock`);
  await page.waitFor('!!window.galleryLoad', 10, 'the page\'s loader');
  const seen = [];
  for (let i = 0; i < 8; ++i) {
    await sleep(400);
    seen.push(await page.evaluate(loadingState));
  }
  const first = seen[0], last = seen[seen.length - 1];
  check(seen.every((s) => s.shown && s.title === 'Shooting Gallery' && s.frames === 0),
    `the loading screen was not shown with the game's name all along: ${JSON.stringify(seen.map((s) => s.shown))}`);
  check(first.painted !== null, 'nothing was painted while the page loaded');
  check(last.bar > first.bar && last.bar < 100, `the bar did not grow on the slow link: ${seen.map((s) => s.bar).join(' ')}`);
  check(seen.every((s, i) => i === 0 || s.bar >= seen[i - 1].bar), `the bar went back: ${seen.map((s) => s.bar).join(' ')}`);
  check(/^Loading [0-9.]+ of [0-9.]+ MB$/.test(last.status), `the loading screen says "${last.status}"`);
  console.log(`ok: on a slow link the loading screen was painted at ${first.painted.toFixed(0)} ms and its bar grew ` +
    `${seen.map((s) => s.bar.toFixed(0)).join(' ')} % ("${last.status}")`);

  await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitFor('window.gallery && gallery.frames > 5', 60, 'the game after the loading');
  const started = await page.evaluate(loadingState);
  check(!started.shown && started.load.done, 'the loading screen stayed over the game');
  console.log('ok: the game started and the loading screen went');

  // A file the server does not have.
  for (const name of ['art.data', 'gallery.wasm']) {
    const broken = await servePage({ [name]: join(work, 'no-such-file') });
    const failing = await browser.newPage({ width: 800, height: 600 });
    await failing.goto(`${broken}index.html?nolock`);
    await failing.waitFor('!!(window.galleryLoad && galleryLoad.failedWith)', 20, `the page to fail without ${name}`);
    await sleep(300);
    const failed = await failing.evaluate(loadingState);
    check(failed.shown && failed.again && failed.frames === 0, `without ${name} the page shows ${JSON.stringify(failed)}`);
    check(failed.status.includes(`${name}: 404`) && failed.status.includes('could not be loaded'),
      `without ${name} the page says "${failed.status}"`);
    console.log(`ok: without ${name} the page says "${failed.status}" and offers to try again`);
  }
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
