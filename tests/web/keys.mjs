// The shared table of keys pressed on the page: what reaches the game of each press must be what
// the table says, as on the SDL back end. A probe takes the game's place in the page (the back end
// without the game, tests/web/keys_probe.cpp) and prints the table and every message it gets.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { check, openBrowser, root, run, servePage, skip, sleep } from './support/common.mjs';

const probe = join(root, 'build-web');
// The DOM's names of the table's keys: `key` without Shift, and `code`.
const names = {
  32: [' ', 'Space'], 9: ['Tab', 'Tab'], 27: ['Escape', 'Escape'], 13: ['Enter', 'Enter'],
  8: ['Backspace', 'Backspace'], 120: ['F9', 'F9'], 0xDB: ['[', 'BracketLeft'],
};
function domKey(key) {
  if (key >= 65 && key <= 90) return [String.fromCharCode(key + 32), `Key${String.fromCharCode(key)}`];
  if (key >= 48 && key <= 57) return [String.fromCharCode(key), `Digit${String.fromCharCode(key)}`];
  return names[key];
}

await run(async () => {
  if (!existsSync(join(probe, 'keys-probe.js'))) skip(`no keys probe in ${probe} (scripts/build-web)`);
  // The page's loader fetches the program as gallery.wasm.
  const url = await servePage({ 'gallery.js': join(probe, 'keys-probe.js'), 'gallery.wasm': join(probe, 'keys-probe.wasm') });
  const browser = await openBrowser();
  const page = await browser.newPage({ width: 800, height: 600 });
  await page.goto(`${url}index.html`);
  const until = Date.now() + 20000;
  while (!page.console.includes('ready')) {
    check(Date.now() < until, 'the probe never said it was ready');
    await sleep(50);
  }
  const cases = page.console.filter((line) => line.startsWith('case ')).map((line) => JSON.parse(line.slice(5)));
  check(cases.length > 10, `the probe listed ${cases.length} presses`);
  const wanted = [];
  for (const c of cases) {
    const [key, code] = domKey(c.key);
    const cdpModifiers = (c.modifiers & 4 ? 1 : 0) | (c.modifiers & 2 ? 2 : 0) | (c.modifiers & 1 ? 8 : 0);
    const event = { key: c.text || key, code, windowsVirtualKeyCode: c.key, modifiers: cdpModifiers };
    await page.send('Input.dispatchKeyEvent', c.text ? { type: 'keyDown', text: c.text, unmodifiedText: c.text, ...event }
                                                      : { type: 'rawKeyDown', ...event });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    wanted.push(...c.expect.map((line) => `${c.press}: ${line}`));
  }
  // The messages, without what the probe's polls print.
  const from = page.console.indexOf('ready') + 1;
  const messages = () => page.console.slice(from).filter((line) => !/^(Pressed|Down|Up|Pointer) /.test(line));
  for (let i = 0; i < 60 && messages().length < wanted.length; ++i) await sleep(50);
  await sleep(200);
  const got = messages();
  // Each line the game got, against the press it belongs to in the table.
  const expected = wanted.map((line) => line.slice(line.indexOf(': ') + 2));
  const mismatch = expected.findIndex((line, i) => got[i] !== line);
  check(mismatch < 0 && got.length === expected.length,
    `what reached the game is not what the table says: at ${wanted[mismatch] ?? 'the end'}, got ` +
    `${JSON.stringify(got.slice(Math.max(mismatch, 0), Math.max(mismatch, 0) + 4))} (${got.length} lines, ` +
    `${expected.length} wanted)`);
  console.log(`ok: ${cases.length} presses on the page give what the shared table says`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
