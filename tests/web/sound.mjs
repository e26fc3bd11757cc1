// Sound in the page: silent until the player's first gesture (the browser's rule), then the
// game's one stream plays; a shot is placed at the pointer by the desktop's rule; and what the
// page gave WebAudio is, sample for sample, what the shared mixer renders for the sounds the game
// started at the frames it started them (gallery-mix-replay, the headless back end's mixer).
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { build, check, keys, openBrowser, openGame, run, servePage, sleep, work } from './support/common.mjs';

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 });
  await page.waitFor('gallery.sound.node !== null', 5, 'the stream to open');
  const before = await page.evaluate(`({ state: gallery.sound.context.state,
    music: gallery.plays.find(p => p.music) })`);
  check(before.state === 'suspended', `before any gesture the audio context is ${before.state}`);
  check(before.music && before.music.name === 'Audio\\BkGnd.mus' && before.music.loop,
    `the music was not started to loop: ${JSON.stringify(before.music)}`);

  await page.mouse(400, 276, { click: true });  // Start
  await page.waitFor("gallery.sound.context.state === 'running'", 5, 'the audio context to run after a click');
  await page.evaluate('gallery.sound.record()');
  const t0 = await page.evaluate('gallery.sound.context.currentTime');
  await sleep(300);
  const live = await page.evaluate('({ time: gallery.sound.context.currentTime, blocks: gallery.sound.recorded.length })');
  check(live.time > t0 + 0.1 && live.blocks > 0, `the stream does not play: ${JSON.stringify(live)}`);
  console.log('ok: silent until the first click, then the stream plays');

  await page.key(keys.space);
  await sleep(600);  // the gun cools down from the click on Start
  for (const x of [100, 700]) {
    const from = await page.evaluate('gallery.plays.length');
    await page.mouse(x, 400, { click: true });
    await page.waitFor(`gallery.plays.slice(${from}).some(p => p.name === 'Audio\\\\GunFire.Aud')`, 3, `a shot at x ${x}`);
    const shot = await page.evaluate(`gallery.plays.slice(${from}).find(p => p.name === 'Audio\\\\GunFire.Aud')`);
    const placed = Math.fround((x - 400) * Math.fround(0.00125));
    check(shot.x === placed && shot.audible, `the shot at x ${x} is placed at ${shot.x}, not the desktop's ${placed}`);
    console.log(`ok: a shot at x ${x} is placed at ${shot.x}, as on the desktop`);
    await sleep(500);
  }
  await sleep(500);

  // What the page played, against the shared mixer's rendering of the same sounds at the same frames.
  const heard = await page.evaluate(`(() => {
    const s = gallery.sound, samples = s.recording(), bytes = new Uint8Array(samples.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return { rate: s.context.sampleRate, from: s.recordedFrom, samples: btoa(text),
             plays: s.streamPlays.map(p => [p.frame, p.music ? 1 : 0, p.x, p.name.split('\\\\').pop()]) };
  })()`);
  const recorded = new Float32Array(new Uint8Array(Buffer.from(heard.samples, 'base64')).buffer);
  const frames = heard.from + recorded.length / 2;
  const log = join(work, 'plays.log');
  writeFileSync(log, heard.plays.map(p => p.join(' ')).join('\n') + '\n');
  const mixed = join(work, 'mixed.raw');
  execFileSync(join(build, 'tools/sim/gallery-mix-replay'),
    [join(build, 'default-art/Audio'), log, String(frames), String(heard.rate), mixed]);
  const rendered = new Float32Array(new Uint8Array(readFileSync(mixed)).buffer).subarray(2 * heard.from);
  let differing = 0, first = -1, peak = 0;
  for (let i = 0; i < recorded.length; ++i) {
    peak = Math.max(peak, Math.abs(recorded[i]));
    if (recorded[i] !== rendered[i]) {
      ++differing;
      if (first < 0) first = i;
    }
  }
  console.log(`${recorded.length / 2} frames at ${heard.rate} Hz from frame ${heard.from}, ${heard.plays.length} sounds; ` +
              `${differing} samples differ (the first at frame ${first >> 1}); loudest ${peak.toFixed(3)}`);
  check(recorded.length > 2 * heard.rate, `only ${recorded.length / 2} frames were recorded`);
  check(peak > 0.2, `the page's mix was hardly heard: loudest ${peak}`);
  check(differing === 0, `${differing} samples the page played differ from the shared mix`);
  console.log('ok: the page played the shared mix, sample for sample');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
