// The page's frame wait: on a still menu the game is woken once a wait, never twice and never
// before its deadline when the page's beat wakes it, and most frames ride the beat rather than
// a timer of their own; while the game is paused and waits for input, the beat stops, so a
// hidden page wakes for nothing.
import { check, openBrowser, openGame, run, servePage, sleep } from './support/common.mjs';

// Every wait the game asks for, as it returns: how far past its deadline the page's clock read
// at the wake, whether the beat woke it, and how many times it was woken.
const watch = `(() => {
  const seen = window.waitsSeen = [];
  const sleepUntil = gallery.sleepUntil;
  gallery.sleepUntil = function (deadline, wakeUp) {
    const wait = { past: null, byBeat: false, wakes: 0 };
    seen.push(wait);
    const woken = () => {
      wait.wakes += 1;
      wait.past = performance.now() - deadline;
      wakeUp();
    };
    sleepUntil.call(gallery, deadline, woken);
    wait.byBeat = !!gallery.beat && gallery.beat.wakeUp === woken;
  };
})()`;

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 });
  await page.mouse(790, 590);
  await page.evaluate(watch);
  await sleep(1500);
  const waits = await page.evaluate('waitsSeen.filter((w) => w.wakes > 0)');
  const byBeat = waits.filter((w) => w.byBeat);
  check(waits.length > 40, `only ${waits.length} waits were woken in 1.5 s`);
  const twice = waits.filter((w) => w.wakes > 1).length;
  check(twice === 0, `${twice} waits were woken more than once`);
  const early = byBeat.filter((w) => w.past < 0).map((w) => w.past.toFixed(2));
  check(early.length === 0, `the beat woke the game before its deadline: by ${early.join(', ')} ms`);
  check(byBeat.length * 2 > waits.length, `only ${byBeat.length} of ${waits.length} waits rode the beat`);
  console.log(`ok: ${waits.length} waits, ${byBeat.length} woken by the beat, none early or twice`);

  // Hidden, the game pauses and waits for input: the beat that went off with nobody waiting stopped.
  await page.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await sleep(300);
  check(await page.evaluate('gallery.beat === null'), 'the beat goes on while the game waits for input');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  console.log('ok: paused, the page has no beat');
});
