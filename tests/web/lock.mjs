// One Escape under a real pointer lock: the desktop's Chromium in full screen on a virtual X
// server, a real click in play (xdotool) takes the pointer, and the player's real Escape, which
// the browser keeps to give the pointer back, reaches the game once: the main menu shows as the
// simulator shows it. The same with the page's full screen (Alt+Enter) as well: one Escape leaves
// both and the game. A later click in play takes the pointer again; another window that takes
// the focus takes the pointer back too, which is no Escape.
import { check, differences, keys, makeArt, openBrowser, run, servePage, simulate, sleep } from './support/common.mjs';
import { focusPage, needDesktop, startXvfb } from './support/desktop.mjs';

const start = { x: 400, y: 276 }, aside = { x: 20, y: 20 };

await run(async () => {
  needDesktop();
  const x = await startXvfb();
  try {
    const { xdotool } = x;
    const url = await servePage();
    const browser = await openBrowser({ desktop: true, display: x.display,
      args: ['--kiosk', '--window-position=0,0', '--window-size=800,600'] });
    const page = await browser.firstPage();
    await page.goto(`${url}index.html`);
    await page.waitFor('window.gallery && gallery.ready', 30, 'the game');
    await focusPage(page, x);
    await page.waitFor('window.gallery && gallery.frames > 5', 30, 'the first frames');
    const size = await page.evaluate('[innerWidth, innerHeight, screenX, screenY]');
    check(size.join() === '800,600,0,0', `the page is not the whole 800 x 600 screen: ${size}`);
    const art = makeArt('sim');
    const menu = simulate(art, [`0 move ${aside.x} ${aside.y}`], { frames: 30 });

    for (const fullScreen of [false, true]) {
      const what = fullScreen ? 'in the page\'s full screen' : 'in a window';
      const escapes = await page.evaluate('gallery.browserEscapes');
      xdotool('mousemove', String(start.x), String(start.y), 'click', '1');
      await sleep(300);
      await page.key(keys.space);
      await page.waitFor('gallery.playing', 5, `play ${what}`);
      if (fullScreen) {
        xdotool('key', 'alt+Return');
        await page.waitFor('!!document.fullscreenElement', 5, 'the page\'s full screen after Alt+Enter');
      }
      xdotool('mousemove', '400', '300', 'click', '1');
      await page.waitFor('gallery.locked()', 5, `the pointer locked by a click in play ${what}`);
      await sleep(300);
      xdotool('key', 'Escape');
      await page.waitFor('!gallery.playing', 5, `the game to leave play after Escape ${what}`);
      check(!(await page.evaluate('gallery.locked() || !!document.fullscreenElement')),
        `after Escape ${what} the browser still holds the pointer or full screen`);
      check(await page.evaluate('gallery.browserEscapes') === escapes + 1, `Escape ${what} did not reach the game once`);
      xdotool('mousemove', String(aside.x), String(aside.y));
      await sleep(400);
      const diff = differences(await page.canvasPixels(), menu.rgb);
      check(diff.count === 0, `after Escape ${what} the page differs from the simulator's menu in ${diff.count} pixels`);
      console.log(`ok: ${what}, a real click in play took the pointer and one Escape brought the menu back`);
      // The browser takes no lock for a moment after the player's own release.
      await sleep(1500);
    }

    // Another window taking the focus in play takes the pointer back too: that is no Escape,
    // the game pauses and goes on in play when the focus comes back.
    xdotool('mousemove', String(start.x), String(start.y), 'click', '1');
    await sleep(300);
    await page.key(keys.space);
    await page.waitFor('gallery.playing', 5, 'play before another window comes');
    xdotool('mousemove', '400', '300', 'click', '1');
    await page.waitFor('gallery.locked()', 5, 'the pointer locked before another window comes');
    const escapes = await page.evaluate('gallery.browserEscapes');
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', newWindow: true });
    await page.waitFor('!gallery.active && !gallery.locked()', 10, 'the page to lose the focus to another window');
    await sleep(300);
    await browser.send('Target.closeTarget', { targetId });
    await focusPage(page, x);
    await sleep(300);
    check(await page.evaluate('gallery.active && gallery.playing'), 'the game did not go on in play with the focus back');
    check(await page.evaluate('gallery.browserEscapes') === escapes, 'losing the focus in play gave the game an Escape');
    console.log('ok: another window taking the focus in play gave no Escape: the game went on in play');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  } finally {
    x.stop();
  }
});
