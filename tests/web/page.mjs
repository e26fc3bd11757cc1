// What the page itself gives the game: Alt+Enter and the button in the corner switch the
// browser's full screen, a tap on a touch screen aims and clicks there, the credits screen's logo
// buttons open their links in new tabs, in play the player's click takes the pointer, which the
// menu gives back, and the game's end by its Close button leaves the page saying so. (How a
// locked pointer moves is checked by hand: automated browsers send its moves badly.)
import { check, keys, openBrowser, openGame, run, servePage, sleep } from './support/common.mjs';

const altEnter = { key: 'Enter', code: 'Enter', keyCode: 13, modifiers: 1 };
const credits = { x: 400, y: 521 }, back = { x: 738, y: 18 }, help = { x: 400, y: 322 };
const links = [{ x: 520, y: 346, url: 'https://www.wrenkalt.example/' }, { x: 400, y: 550, url: 'https://www.quorbex.example/' }];

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 }, '');

  await page.key(altEnter);
  await page.waitFor('!!document.fullscreenElement', 3, 'full screen after Alt+Enter');
  await page.key(altEnter);
  await page.waitFor('!document.fullscreenElement', 3, 'no full screen after Alt+Enter again');
  await page.mouse(784, 584, { click: true });
  await page.waitFor('!!document.fullscreenElement', 3, 'full screen after a click on the button');
  await page.mouse(784, 584, { click: true });
  await page.waitFor('!document.fullscreenElement', 3, 'no full screen after a second click on the button');
  console.log('ok: Alt+Enter and the button switch the browser\'s full screen, each way');

  // A tap on Help opens the help screen, as a click there does; a tap on Back leaves it.
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  const menuPixel = await page.pixel(400, 100);
  await page.touch(help.x, help.y);
  await sleep(300);
  const helpPixel = await page.pixel(400, 100);
  check(helpPixel.join() !== menuPixel.join(), 'a tap on Help did not open the help screen');
  await page.touch(back.x, back.y);
  await sleep(300);
  check((await page.pixel(400, 100)).join() === menuPixel.join(), 'a tap on Back did not bring the menu back');
  console.log('ok: a tap aims and clicks where it lands');

  await page.mouse(credits.x, credits.y, { click: true });
  await sleep(300);
  for (const link of links) {
    await page.mouse(link.x, link.y, { click: true });
    await sleep(300);
  }
  let opened = [];
  for (let i = 0; i < 50 && opened.length < links.length; ++i) {
    const { targetInfos } = await browser.send('Target.getTargets');
    opened = targetInfos.filter((t) => t.type === 'page' && links.some((l) => t.url === l.url)).map((t) => t.url);
    await sleep(100);
  }
  check(links.every((l) => opened.includes(l.url)), `the logo buttons opened ${JSON.stringify(opened)}`);
  console.log('ok: the credits screen\'s logo buttons open their links in new tabs');

  await page.mouse(back.x, back.y, { click: true });
  await sleep(200);
  await page.mouse(400, 276, { click: true });  // Start
  await sleep(200);
  await page.key(keys.space);
  await sleep(300);
  await page.mouse(300, 300, { click: true });
  await page.waitFor("document.pointerLockElement === document.getElementById('screen')", 3, 'the pointer taken in play');
  await page.key(keys.escape);
  await page.waitFor('document.pointerLockElement === null', 3, 'the pointer given back on the menu');
  console.log('ok: a click in play takes the pointer, the menu gives it back');

  // Exit, then Close: the game ends as on the desktop, and the page says so.
  await page.mouse(400, 570, { click: true });
  await sleep(300);
  await page.mouse(722, 565, { click: true });
  await page.waitFor("!document.getElementById('ended').hidden", 5, 'the page to say the game ended');
  check(await page.evaluate('gallery.endedWith') === 0, 'the game did not end with status 0');
  console.log('ok: Exit and Close end the game with status 0, and the page offers to play again');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
