// Sound in the page: silent until the player's first gesture (the browser's rule), then the
// music loops, and a shot plays the gun's sound panned to the pointer's side, by the desktop's
// rule; the loudest mix there can be stays under the game's ceiling. What each side gets is
// rendered off-line through the same audio graph the page plays.
import { check, keys, openBrowser, openGame, run, servePage, sleep } from './support/common.mjs';

// The gains the desktop gives a sound at this x of the pointer: constant power across.
function desktopGains(x) {
  const position = Math.max(-0.5, Math.min(0.5, (x - 400) * 0.00125));
  const angle = (position + 0.5) * Math.PI / 2;
  return [Math.cos(angle), Math.sin(angle)];
}

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 });
  const before = await page.evaluate(`({ state: gallery.audio.state, effects: gallery.effects.length,
    music: gallery.plays.find(p => p.music) })`);
  check(before.state === 'suspended', `before any gesture the audio context is ${before.state}`);
  check(before.music && before.music.name === 'Audio\\BkGnd.mus' && before.music.loop,
    `the music was not started to loop: ${JSON.stringify(before.music)}`);

  await page.mouse(400, 276, { click: true });  // Start
  await page.waitFor("gallery.audio.state === 'running'", 5, 'the audio context to run after a click');
  const t0 = await page.evaluate('gallery.audio.currentTime');
  await sleep(300);
  const live = await page.evaluate(`({ time: gallery.audio.currentTime, loop: gallery.music && gallery.music.source.loop,
    buffer: gallery.music && gallery.music.source.buffer.duration })`);
  check(live.loop === true && live.buffer > 1, `the music playing does not loop: ${JSON.stringify(live)}`);
  check(live.time > t0 + 0.1, `the audio context does not run: ${t0} s, then ${live.time} s`);
  console.log('ok: silent until the first click, then the music plays, looping');

  await page.key(keys.space);
  await sleep(600);  // the gun cools down from the click on Start
  for (const x of [100, 700]) {
    const from = await page.evaluate('gallery.plays.length');
    await page.mouse(x, 400, { click: true });
    await page.waitFor(`gallery.plays.slice(${from}).some(p => p.name === 'Audio\\\\GunFire.Aud')`, 3, `a shot at x ${x}`);
    const shot = await page.evaluate(`gallery.plays.slice(${from}).find(p => p.name === 'Audio\\\\GunFire.Aud')`);
    const [left, right] = desktopGains(x);
    check(Math.abs(shot.left - left) < 1e-3 && Math.abs(shot.right - right) < 1e-3 && shot.audible,
      `the shot at x ${x} has gains ${shot.left}, ${shot.right}, not the desktop's ${left}, ${right}`);
    const { rms: [l, r] } = await page.evaluate(
      `gallery.renderSounds([{ name: 'Audio\\\\GunFire.Aud', left: ${shot.left}, right: ${shot.right} }])`);
    const louder = x < 400 ? l / r : r / l;
    check(louder > 3, `the shot at x ${x} sounds ${l.toFixed(4)} left, ${r.toFixed(4)} right`);
    console.log(`ok: a shot at x ${x} sounds on the ${x < 400 ? 'left' : 'right'} (${l.toFixed(4)} : ${r.toFixed(4)})`);
    await sleep(500);
  }

  // The loudest moment there can be: the music and as many effects as may sound at once, all of
  // them at full loudness on both sides, from their start. The browser sums and clips; the mix
  // must stay under the game's ceiling (mix.h: -1 dB of full scale).
  const burst = await page.evaluate(`(() => {
    const effects = ['GunFire', 'EnemyGunFire', 'MonsterDies', 'InnocentCry', 'VokCry', 'Brask1', 'Brask2',
                     'Brask3', 'Timeout', 'Button', 'Type', 'MouseOver'].slice(0, gallery.effectsAtOnce);
    const plays = ['Audio\\\\BkGnd.mus', ...effects.map((e) => 'Audio\\\\' + e + '.Aud')]
      .map((name) => ({ name, left: 1, right: 1 }));
    return gallery.renderSounds(plays).then((r) => ({ ...r, effects: effects.length }));
  })()`);
  check(burst.effects === 8 && burst.peak <= 0.891, `${burst.effects} effects over the music peak at ${burst.peak}`);
  console.log(`ok: the music and ${burst.effects} effects at once peak at ${burst.peak.toFixed(3)}, under the ceiling`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
