// One press is one action of the game in the page, however many frames poll it: one F9 on the
// menu, one download; one Space on a level's intro, that intro skipped and not the next one;
// one click in play, one shot. A press is the poll's that finds it, and the release reaches the
// game, so nothing stays pressed or down afterwards.
import { mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { check, keys, openBrowser, openGame, run, servePage, sleep, waitForCapture, work } from './support/common.mjs';

const start = { x: 400, y: 276 }, aside = { x: 400, y: 500 };
const menuGreen = [0, 16, 0];
const same = (a, b) => a.every((v, i) => v === b[i]);

await run(async () => {
  const url = await servePage();
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600, downloads });

  await page.mouse(aside.x, aside.y);
  await page.key(keys.f9);
  await waitForCapture(downloads);
  await sleep(1500);
  const captures = readdirSync(downloads).filter((name) => !name.endsWith('.crdownload'));
  check(captures.join() === 'GAME0.bmp', `one F9 gave the downloads ${JSON.stringify(captures)}`);
  console.log('ok: one F9, one download');

  // The intro shows on the menu's green for 60 frames (1.2 s) unless Space ends it.
  const intro = async () => same(await page.pixel(20, 300), menuGreen);
  await page.mouse(start.x, start.y, { click: true });
  await sleep(200);
  check(await intro(), 'Start did not show the intro');
  await page.key(keys.space);
  await sleep(300);
  check(!(await intro()), 'Space did not end the intro');
  await page.key(keys.escape);
  await sleep(300);
  await page.mouse(start.x, start.y, { click: true });
  await sleep(600);
  check(await intro(), 'the next intro was skipped too, by the one Space');
  console.log('ok: one Space skipped one intro');

  // In play, after the shot of the click on Start: one click, one shot.
  await page.key(keys.space);
  await page.mouse(aside.x, aside.y);
  await sleep(1000);
  const before = await page.evaluate('gallery.plays.length');
  await page.mouse(aside.x, aside.y, { click: true });
  await sleep(1500);
  const shots = await page.evaluate(`gallery.plays.slice(${before}).filter(p => p.name === 'Audio\\\\GunFire.Aud').length`);
  check(shots === 1, `one click in play fired ${shots} shots`);
  console.log('ok: one click, one shot');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
