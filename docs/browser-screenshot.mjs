// Makes the README's picture of the browser game: the page served as scripts/serve-web serves
// it, in headless Chromium at 1280 x 720, a few seconds into the first level (Start, Space, and
// the monsters left to gather), as the page shows it, black beside the picture and the full
// screen button in its corner.
//   node docs/browser-screenshot.mjs   (after scripts/build-web)
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../tools/web/serve.mjs';
import { keys, launch, sleep } from '../tests/web/support/browser.mjs';
import { pageAt, pictureOn } from '../tests/web/support/layout.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { server, url } = await serve({ dir: join(root, 'dist/gallery-web') });
const browser = await launch();
try {
  const page = await browser.newPage({ width: 1280, height: 720 });
  await page.goto(`${url}index.html?nolock`);
  await page.waitFor('window.gallery && gallery.frames > 5', 20, 'the first frames');
  const picture = pictureOn(1280, 720);
  const start = pageAt({ x: 400, y: 276 }, picture);
  await page.mouse(start.x, start.y, { click: true });
  await sleep(300);
  await page.key(keys.space);
  const aim = pageAt({ x: 430, y: 330 }, picture);
  await page.mouse(aim.x, aim.y);
  await sleep(6000);
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(root, 'docs/browser.png'), Buffer.from(shot.data, 'base64'));
} finally {
  await browser.close();
  server.close();
}
