// A first visit on a phone, played by touch: the title, Play, theme selection, the restaurant's
// level 1 following the tutorial hand to the win panel; then the progress after a reload, and
// after the tab was killed right after the level ended (the save is written back at the commit,
// not at a later moment).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Game, intPref, start } from './phone.mjs';

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser.close(); });

// From the title to the first frames of level 1.
async function toLevelOne(game) {
  await game.started();
  await game.scene('MainScene');
  await game.shot('title.png');
  await game.tap('MainPanel/PlayButton');
  await game.scene('SelectTheme');
  await game.page.waitForTimeout(1500);  // theme buttons take taps after 1.25 s
  await game.shot('themes.png');
  await game.tap('ThemeScreen/Strip/Content/Theme1');
  await game.scene('RestaurentThemeLevel');
  await game.page.waitForTimeout(300);
  await game.tap('LevelMap/Page1/Level1');
  await game.scene('HelperScene');
  for (let i = 0; i < 6 && (await game.probe('scene')).scene === 'HelperScene'; ++i) {
    await game.page.waitForTimeout(300);
    await game.tap('NextButton').catch(() => {});
  }
  await game.scene('ThemeRestaurent');
}

// The seated customer nearest to `p` that takes a plate now.
async function readyCustomer(game) {
  const list = await game.probe('customers');
  return list.find((c) => c.ready && c.at) || null;
}

const winPanel = 'LevelHUD/GameWinPanel';

async function won(game) {
  const w = await game.probe('where:' + winPanel);
  return w.found && w.active;
}

// Level 1: the chef's message, then the steps the hand shows (press where its path starts,
// carry to where it ends), and the same burger for the customers after the tutorial.
async function playLevelOne(game) {
  await game.tapAt(await game.where('LevelHUD/GameCharacter/Speech/StartButton', 45000));
  const steps = [];
  let lastFrom = null;
  for (let n = 0; n < 12; ++n) {
    const hand = await game.until('the hand', async () => {
      const h = await game.probe('hand');
      if (h.shown && h.from && h.to && !(lastFrom && h.from[0] === lastFrom[0] && h.from[1] === lastFrom[1] && steps.length && steps[steps.length - 1].same)) return h;
      const tutorialOver = !h.shown && steps.length >= 7;
      return tutorialOver ? { done: true } : null;
    }, 15000);
    if (hand.done) break;
    const from = { x: hand.from[0], y: hand.from[1] }, to = { x: hand.to[0], y: hand.to[1] };
    const startedAt = Date.now();
    if (steps.length === 1) await game.shot('level1-drag.png');
    await game.drag(from, to);
    steps.push({ from, to });
    if (process.env.COUNTERTOP_WEB_TRACE) console.error('step', steps.length, JSON.stringify(hand));
    lastFrom = hand.from;
    // A station at work hides the hand until it is done: wait for the next step.
    await game.until('the next step', async () => {
      const h = await game.probe('hand');
      return !h.shown || h.from[0] !== hand.from[0] || h.from[1] !== hand.from[1] || h.to[0] !== hand.to[0];
    }, 15000);
    steps[steps.length - 1].took = Date.now() - startedAt;
    if (steps.length === 7) break;
  }
  assert.equal(steps.length, 7, 'the veg burger tutorial has seven steps');
  // The customers after the first: the same burger, built the way the hand showed, on the
  // customer who is ready.
  const deadline = Date.now() + 150000;
  while (!(await won(game)) && Date.now() < deadline) {
    const lost = await game.probe('where:LevelHUD/GameLoosePanel');
    assert.ok(!(lost.found && lost.active), 'the level was lost');
    const customer = await readyCustomer(game);
    if (process.env.COUNTERTOP_WEB_TRACE) console.error(new Date().toISOString(), 'customer', JSON.stringify(customer), JSON.stringify(await game.probe('text:LevelHUD/ScorePanel/Coins/Score')));
    if (!customer) {
      await game.page.waitForTimeout(300);
      continue;
    }
    for (let i = 0; i < 6; ++i) {
      await game.drag(steps[i].from, steps[i].to);
      if (i === 1) await game.page.waitForTimeout(6000);  // the patty on the grill
    }
    const c = (await readyCustomer(game)) || customer;
    await game.drag(steps[6].from, { x: c.at[0], y: c.at[1] + 20 });
    await game.page.waitForTimeout(500);
  }
}

test('a phone plays level 1 by touch from the title to the win panel, and keeps it', { timeout: 420000 }, async () => {
  const game = await Game.open(browser);
  await toLevelOne(game);
  await playLevelOne(game);
  await game.until('the win panel', () => won(game), 20000).catch(async (e) => {
    await game.page.screenshot({ path: '/tmp/ct-web-shots/stuck.png' });
    const fs = await import('node:fs');
    fs.writeFileSync('/tmp/ct-web-shots/stuck.json', await game.page.evaluate(() => window.countertop.probe('dump')));
    throw new Error(e.message + '\ncustomers: ' + JSON.stringify(await game.probe('customers')));
  });
  await game.shot('win.png');
  const saved = await game.prefs();
  assert.equal(intPref(saved, 'maxUnlockLevel1'), 2);
  assert.ok(intPref(saved, 'star_1_1') >= 1);

  // Killed at once (no page hide, no flush): what the level end committed is in IndexedDB.
  await game.kill();
  const again = await Game.open(browser);
  await again.started();
  const back = await again.prefs();
  assert.equal(intPref(back, 'maxUnlockLevel1'), 2);
  assert.equal(intPref(back, 'star_1_1'), intPref(saved, 'star_1_1'));
  assert.equal(back.gameCoin.value, saved.gameCoin.value);
  await again.page.close();
});
