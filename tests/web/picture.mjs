// The page shows the main menu at once, and its canvas holds exactly the simulator's frame for
// the same pointer: at 800 x 600, read back as 16-bit pixels, byte for byte; in a larger window
// with a device pixel ratio of 1.5, after a resize, the desktop's sharp enlargement of that
// frame to the same real pixels, black around it.
import { check, differences, makeArt, openBrowser, openGame, pageAt, pictureBox, pictureOn, run, servePage, simulate,
  sleep }
  from './support/common.mjs';

const overStart = { x: 400, y: 276 };  // the pointer on the Start button, which lights up

await run(async () => {
  const art = makeArt('art');
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 });

  await page.mouse(overStart.x + 0.5, overStart.y + 0.5);
  await sleep(400);
  const small = await page.canvasPixels();
  check(small.width === 800 && small.height === 600, `the canvas is ${small.width} x ${small.height}, not 800 x 600`);
  const menu = simulate(art, [`0 move ${overStart.x} ${overStart.y}`]);
  let diff = differences(small, menu.rgb, { rgb565: true });
  check(diff.count === 0, `at 800 x 600, ${diff.count} pixels differ from the simulator's, the first at ` +
    `(${diff.first?.x}, ${diff.first?.y})`);
  console.log('ok: at 800 x 600 the canvas is the simulator\'s frame, pixel for pixel');

  // The window grows and the screen is denser: 1280 x 720 CSS pixels are 1920 x 1080 real ones.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1.5, mobile: false });
  await page.waitFor("document.getElementById('screen').width === 1920 && document.getElementById('screen').height === 1080",
    10, 'the canvas to take 1920 x 1080 real pixels');
  const wide = simulate(art, [`0 move ${overStart.x} ${overStart.y}`], { width: 1920, height: 1080 });
  const picture = pictureOn(1920, 1080);
  const drawn = pictureBox(wide.rgb, 1920, 1080);
  check(JSON.stringify(drawn) === JSON.stringify(picture), `the desktop's picture is at ${JSON.stringify(drawn)}`);
  const at = pageAt(overStart, picture, 1.5);
  await page.mouse(at.x, at.y);
  await sleep(400);
  const large = await page.canvasPixels();
  diff = differences(large, wide.rgb);
  check(diff.count === 0, `at 1920 x 1080 real pixels, ${diff.count} pixels differ from the desktop scaler's ` +
    `picture, the first at (${diff.first?.x}, ${diff.first?.y})`);
  console.log('ok: at 1920 x 1080 real pixels the canvas is the desktop\'s sharp picture of the same frame');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
