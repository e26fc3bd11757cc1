// A picture missing from the preloaded art: the page shows the game's own message over it, word
// for word as the game says it on the desktop, with an OK button. While it shows, the keys are
// its own: the game's keys do nothing, and Enter answers it; then the game ends and the page
// offers to play again, which starts the game anew.
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { check, keys, makeArt, openBrowser, packArt, run, servePage, simulate, sleep } from './support/common.mjs';

await run(async () => {
  const art = makeArt('art');
  rmSync(join(art, 'Tex/SrcBlt/Ape.Tex'));
  const said = simulate(art, [], { frames: 5, status: -1 }).stderr.split('\n').find((line) => line.includes(': '));
  check(said, 'the simulator said nothing of the missing picture');
  const url = await servePage(packArt(art));
  const browser = await openBrowser();
  const page = await browser.newPage({ width: 800, height: 600 });
  await page.goto(`${url}index.html?nolock`);
  await page.waitFor("window.gallery && !document.getElementById('box').hidden", 20, 'the message box');
  const shown = await page.evaluate(`(() => {
    const box = document.getElementById('box');
    return { caption: box.querySelector('.caption').textContent, text: box.querySelector('.text').textContent,
             button: box.querySelector('button').textContent, ended: !document.getElementById('ended').hidden };
  })()`);
  check(`${shown.caption}: ${shown.text}` === said, `the box says "${shown.caption}: ${shown.text}", the game "${said}"`);
  check(shown.button === 'OK' && !shown.ended, `the box has "${shown.button}", ended ${shown.ended}`);
  console.log(`ok: the box shows the game's message: ${said}`);

  // The keys are the box's while it is open: the game's own keys do nothing, Enter answers it
  // (as Space would, on its button).
  for (const key of [keys.f9, keys.escape, { key: 'a', code: 'KeyA', keyCode: 65, text: 'a' }]) await page.key(key);
  await sleep(300);
  check(await page.evaluate("!document.getElementById('box').hidden && document.getElementById('ended').hidden"),
    'a key other than Enter answered the box');
  await page.key(keys.enter);
  await page.waitFor("!document.getElementById('ended').hidden", 5, 'the page to say the game ended after Enter');
  const ended = await page.evaluate(`({ box: document.getElementById('box').hidden, status: gallery.endedWith,
    again: document.querySelector('#ended button').textContent })`);
  check(ended.box && ended.status === -1 && ended.again === 'Play again', `after OK: ${JSON.stringify(ended)}`);
  console.log('ok: Enter answered the box: the game ended with status -1 and the page offers "Play again"');

  await page.evaluate("document.querySelector('#ended button').click()");
  await page.waitFor("window.gallery && gallery.boxes.length === 1 && document.getElementById('ended').hidden", 20,
    'the game started again by "Play again"');
  console.log('ok: "Play again" started the game anew');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
