// The record the page keeps of what it did (frames, sounds, boxes, downloads) is the tests' and
// the benchmarks': a player's page, opened without asking for it, draws and plays as any other,
// counts its frames (the first ends the loading screen) and keeps none of the rest.
import { check, makeArt, openBrowser, packArt, run, servePage, sleep } from './support/common.mjs';

await run(async () => {
  const url = await servePage(packArt(makeArt('art')));
  const browser = await openBrowser();
  const kept = async (records) => {
    const page = await browser.newPage({ width: 800, height: 600, records });
    await page.goto(`${url}index.html?nolock`);
    await page.waitFor('window.gallery && gallery.ready', 20, 'the game to start');
    await page.mouse(400, 276);
    await sleep(1500);
    const seen = await page.evaluate(`({ frames: gallery.frames, log: gallery.frameLog.length,
      plays: gallery.plays.length, boxes: gallery.boxes.length, downloads: gallery.downloads.length })`);
    const [r, g, b] = await page.pixel(400, 100);
    const how = records ? 'with' : 'without';
    check(r + g + b > 0, `the page drew nothing (${how} a record)`);
    check(await page.evaluate("document.getElementById('loading').hidden"),
          `the loading screen stayed over the game (${how} a record)`);
    check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
    return seen;
  };
  const recorded = await kept(true);
  check(recorded.frames > 20 && recorded.log > 20 && recorded.plays > 0,
        `asked for, the record holds ${JSON.stringify(recorded)}`);
  const player = await kept(false);
  const { frames, ...records } = player;
  check(frames > 20 && Object.values(records).every((n) => n === 0),
        `a player's page counts ${frames} frames and keeps ${JSON.stringify(records)}`);
  console.log(`ok: asked for, the page keeps ${recorded.frames} frames and ${recorded.plays} sounds; a player's keeps nothing`);
});
