// The page hidden and shown again is a loss and a return of the focus, as on the desktop: while
// hidden the game is paused with everything released (no frame, no sound kept, no music); shown
// again, it sets everything up anew (every sound read and made again, the music from its start)
// and goes on where it was. Once through the page's visibility as a test sets it, so the pause
// can be watched, and once as the browser itself freezes the page and brings it back.
import { check, differences, openBrowser, openGame, run, servePage, sleep } from './support/common.mjs';

const state = `({ frames: gallery.frames, streaming: !!gallery.sound.node, streams: gallery.sound.streams,
  musicPlays: gallery.plays.filter(p => p.name === 'Audio\\\\BkGnd.mus').length })`;

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 });
  await page.mouse(400, 500, { click: true });  // the first gesture: the music is heard
  await sleep(300);
  const before = await page.evaluate(state);
  const screen = await page.canvasPixels();
  check(before.streaming && before.musicPlays > 0, `the game's sound does not stream: ${JSON.stringify(before)}`);

  // Hidden as the test says, or again as the browser says.
  const setHidden = (hidden) => page.evaluate(`(() => {
    if (${hidden}) Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    else delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await setHidden(true);
  await sleep(300);
  const hidden = await page.evaluate(state);
  await sleep(500);
  const stillHidden = await page.evaluate(state);
  check(stillHidden.frames === hidden.frames, `${stillHidden.frames - hidden.frames} frames were drawn while hidden`);
  check(!hidden.streaming, `hidden, the game's sound still streams`);
  console.log('ok: hidden, the game is paused with its sound released');

  await setHidden(false);
  await page.waitFor(`gallery.frames > ${hidden.frames + 10}`, 5, 'frames after the page was shown');
  const shown = await page.evaluate(state);
  check(shown.streaming && shown.musicPlays === before.musicPlays + 1 && shown.streams === before.streams + 1,
        `shown again, the sound was not set up anew with the music from its start: ${JSON.stringify(shown)}`);
  const diff = differences(await page.canvasPixels(), Buffer.from(
    [...screen.data].filter((_, i) => i % 4 !== 3)));
  check(diff.count === 0, `shown again, the screen differs from before in ${diff.count} pixels`);
  console.log('ok: shown again, the game set everything up anew and went on with the same screen');

  // The browser's own: a frozen page is hidden; brought back, it is shown.
  await page.send('Page.setWebLifecycleState', { state: 'frozen' });
  await sleep(200);
  await page.send('Page.setWebLifecycleState', { state: 'active' });
  await sleep(300);
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await page.waitFor(`gallery.sound.streams === ${shown.streams + 1} && gallery.frames > ${shown.frames + 10}`, 5,
    'a new set-up after the browser froze the page and brought it back');
  const thawed = await page.evaluate(state);
  check(thawed.musicPlays === shown.musicPlays + 1 && thawed.streaming, `after the freeze: ${JSON.stringify(thawed)}`);
  console.log('ok: frozen by the browser and brought back, the game lost and regained the focus');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
