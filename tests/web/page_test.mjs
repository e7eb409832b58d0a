// The web build in its page, in a real browser: Debian's Chromium, headless, driven through the
// DevTools protocol, against the real local gateway serving the page and the services on one
// loopback origin. Exits 77 (skipped) when the web build or Chromium is missing.
//
//   node tests/web/page_test.mjs [BUILD_WEB_DIR] [GATEWAY_PROGRAM] [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import {
  LocalGateway, builtFile, chromiumStarts, launchBrowser, root, siteWith, testPassword, testUser, waitFor,
} from './browser.mjs';

const webDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const gatewayProgram = path.resolve(process.argv[3] || path.join(root, 'build/release/tools/gateway/dejiny-gateway'));
const shots = path.resolve(process.argv[4] || path.join(root, 'build/web-test'));

for (const [need, why] of [
  [fs.existsSync(path.join(webDir, builtFile(webDir, 'dejiny.js'))), `no web build in ${webDir}: run make web`],
  [fs.existsSync(gatewayProgram), `no gateway program at ${gatewayProgram}`],
  [chromiumStarts(), 'Chromium does not start here (scripts/install-deps.sh installs it)'],
]) {
  if (!need) {
    console.log(`skipped: ${why}`);
    process.exit(77);
  }
}
fs.mkdirSync(shots, { recursive: true });

// The game's settings with the trace log on, so the game's own log lines show what it received.
const settings = JSON.parse(fs.readFileSync(path.join(root, 'assets/config/application_config.json'), 'utf8'));
settings.verbose = true;

// Places on the game's canvas as fractions of its width and height (the game keeps 16:9).
const kPlay = [0.5, 0.632];
const kHandCard = [0.5, 0.78];
const kBesideTableCard = [0.34, 0.32];
const kRow = [0.5, 0.32];
const kNowhere = [0.15, 0.5];  // the home scene's table, where a press does nothing
const kOpener = [0.952, 0.07];  // up in the top right corner, 40 and 32 reference pixels in
const kMenuUser = [0.5, 0.458];
const kNameField = [0.5, 0.432];
const kPasswordField = [0.5, 0.557];
const kLoginButton = [0.5, 0.721];
const kLogoutButton = [0.5, 0.667];
const kCopyResult = [0.4, 0.84];  // on the play-again screen, below the round's score

async function canvasPoint(page, [fx, fy]) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// Waits until the page's text input has the focus and sits over the field at `place` (the caret
// is inside the field), which it does once the field edits.
async function typingOver(page, place) {
  const box = await (await page.$('#canvas')).boundingBox();
  const want = await canvasPoint(page, place);
  await waitFor(page, ([y, tolerance]) => {
    const input = document.getElementById('typing');
    const r = input.getBoundingClientRect();
    return document.activeElement === input && Math.abs(r.top + r.height / 2 - y) < tolerance;
  }, { what: `the page's text input over the field at ${place}`, arg: [want.y, 0.04 * box.height] });
}

async function tap(page, place) {
  const p = await canvasPoint(page, place);
  await page.touchscreen.tap(p.x, p.y);
}

const lineSeen = (page, text, what) => waitFor(page, (t) => window.DejinyPage.lines.some((l) => l.includes(t)),
  { what, arg: text });

// The canvas as the player sees it, decoded into the page's own 2D canvas and kept there under a
// name, so the pixels never cross the DevTools connection.
async function snap(page, name) {
  const png = await (await page.$('#canvas')).screenshot({ encoding: 'base64' });
  await page.evaluate(async (data, key) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    window.testSnaps = window.testSnaps || {};
    window.testSnaps[key] = g.getImageData(0, 0, c.width, c.height);
  }, png, name);
}

async function distinctColours(page, name) {
  return page.evaluate((key) => {
    const { data } = window.testSnaps[key];
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 7) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, name);
}

// The mean difference per channel of two snaps inside a box around a point (fractions of the canvas).
async function difference(page, first, second, [fx, fy], half = 0.05) {
  return page.evaluate((a, b, x, y, h) => {
    const one = window.testSnaps[a];
    const two = window.testSnaps[b];
    const x0 = Math.floor((x - h) * one.width);
    const x1 = Math.ceil((x + h) * one.width);
    const y0 = Math.floor((y - h) * one.height);
    const y1 = Math.ceil((y + h) * one.height);
    let sum = 0;
    let n = 0;
    for (let row = y0; row < y1; row++) {
      for (let col = x0; col < x1; col++) {
        const i = 4 * (row * one.width + col);
        for (let k = 0; k < 3; k++) sum += Math.abs(one.data[i + k] - two.data[i + k]);
        n += 3;
      }
    }
    return sum / n;
  }, first, second, fx, fy, half);
}


describe('the web build in its page', () => {
  let gateway;
  let browser;
  let page;
  const faults = [];

  before(async () => {
    const site = siteWith(webDir, { 'test-settings.json': JSON.stringify(settings) });
    gateway = await LocalGateway.start({ program: gatewayProgram, site });
    browser = await launchBrowser();
    page = await browser.newPage();
    // Touch emulation from the start: switching it later reloads the page.
    await page.setViewport({ width: 1280, height: 900, hasTouch: true });
    page.on('pageerror', (fault) => faults.push(`page error: ${fault.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') faults.push(`console error: ${message.text()}`);
    });
  });

  after(async () => {
    if (browser) await browser.close();
    if (gateway) {
      await gateway.stop();
      fs.rmSync(gateway.site, { recursive: true, force: true });
    }
  });

  it('loads from the local gateway, starts the game with the page configuration and reaches the home scene', async () => {
    await page.goto(`${gateway.origin}/?seed=7&settings=test-settings.json`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
    const seen = await page.evaluate(() => ({ ...window.DejinyPage }));
    assert.deepEqual(seen.scenes.slice(0, 2), ['0 Start', '1 Home']);
    assert.ok(seen.events.includes('ApplicationStart'), JSON.stringify(seen.events));
    assert.ok(seen.frames.length > 0, 'the game reported no frame times');
    // The loading cover is gone once the game draws.
    assert.equal(await page.$eval('#loading', (e) => e.classList.contains('done')), true);
    // The home scene's part of the first download comes after the intro's first frame, and whole.
    const moments = await page.evaluate(() => ({
      firstFrame: performance.getEntriesByName('dejiny-first-frame')[0]?.startTime,
      pack: performance.getEntriesByType('resource').find((r) => /\/dejiny-home(\.[0-9a-f]{16})?\.pack$/.test(r.name))?.startTime,
    }));
    assert.ok(moments.pack !== undefined, 'the home scene\'s pack was not fetched');
    assert.ok(moments.pack >= moments.firstFrame, JSON.stringify(moments));
    assert.deepEqual(seen.lines.filter((l) => /home scene's (pack|pictures)/.test(l)), []);
    await page.screenshot({ path: path.join(shots, 'page.png') });
  });

  it('draws a home scene that is not blank', async () => {
    // The home scene fades in: give it a moment before judging its pixels.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await (await page.$('#canvas')).screenshot({ path: path.join(shots, 'home.png') });
    await snap(page, 'home');
    const colours = await distinctColours(page, 'home');
    assert.ok(colours > 200, `the canvas shows only ${colours} colours`);
  });

  it('asks the gateway for a session token through the browser and hands it to the game masked in its log', async () => {
    assert.match(gateway.log(), /Token createToken -> 200/);
    assert.ok(await page.evaluate(() => window.DejinyPage.events.includes('SessionToken')));
    const start = await page.evaluate(() => window.DejinyPage.lines.find((l) => l.includes('ApplicationStart( ')));
    assert.ok(start, 'the game did not log ApplicationStart');
    assert.match(start, /"token":"\*{8}"/);
    assert.match(start, /"deploymentType":"TEST"/);
    assert.doesNotMatch(start, /"portal"/, 'the page\'s own settings went to the game');
  });

  it('switches the sound off and on, and the game sets its volume', async () => {
    await page.click('#sound');
    await waitFor(page, () => window.DejinyPage.lines.some((l) => l.includes('SoundMute( 0 )')), { what: 'SoundMute( 0 )' });
    assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-checked')), 'false');
    await page.click('#sound');
    await waitFor(page, () => window.DejinyPage.lines.some((l) => l.includes('SoundMute( 1 )')), { what: 'SoundMute( 1 )' });
    assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-checked')), 'true');
  });

  it('gives the keys to the game on a press on its canvas, so Tab and Enter do not reach the page\'s buttons', async () => {
    // The sound switch was pressed last and has the focus.
    assert.equal(await focused(page), 'sound');
    const nowhere = await canvasPoint(page, kNowhere);
    await page.mouse.click(nowhere.x, nowhere.y);
    assert.equal(await focused(page), 'canvas');
    const before = await page.evaluate(() => window.DejinyPage.events.length);
    for (const key of ['Tab', 'Enter', 'Tab', 'Enter', 'Space']) await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await focused(page), 'canvas');
    assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-checked')), 'true');
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.deepEqual(await page.evaluate((n) => window.DejinyPage.events.slice(n), before), []);
    // The same keys move through the game's own buttons and press them (the options menu or the
    // deck panel may be open now): Escape closes either, so home is as it was for the next case.
    for (let i = 0; i < 2; i++) {
      await page.keyboard.press('Escape');
      await new Promise((resolve) => setTimeout(resolve, 400));
    }
  });

  it('starts a round on a click of play and moves a card with a touch drag', async () => {
    const play = await canvasPoint(page, kPlay);
    await page.mouse.click(play.x, play.y);
    await waitFor(page, () => window.DejinyPage.scenes.includes('2 Game'), { what: 'the game scene' });
    // The dealer lays the table card and fans the hand.
    await new Promise((resolve) => setTimeout(resolve, 2500));
    await snap(page, 'before');
    const from = await canvasPoint(page, kHandCard);
    const to = await canvasPoint(page, kBesideTableCard);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 12; step++) {
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * step) / 12, from.y + ((to.y - from.y) * step) / 12);
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
    await snap(page, 'dragging');
    await page.touchscreen.touchEnd();
    assert.ok(await difference(page, 'before', 'dragging', kBesideTableCard) > 20, 'no card came under the finger');
    // Let go over the row, the card is judged: it stays in the row, or it leaves it and the hand
    // gets a new card. A drop the game never saw would leave both as they were.
    await new Promise((resolve) => setTimeout(resolve, 2500));
    await page.screenshot({ path: path.join(shots, 'page-round.png') });
    await snap(page, 'judged');
    const rowChange = await difference(page, 'before', 'judged', kRow, 0.2);
    const handChange = await difference(page, 'before', 'judged', kHandCard, 0.3);
    assert.ok(rowChange > 10 || handChange > 10, `nothing changed after the drop (row ${rowChange}, hand ${handChange})`);
    // The page's live region said the placement in words, in the order it happened: the card
    // taken, the gap it was let go at, right or wrong with its year, the points.
    const said = await page.evaluate(() => window.DejinyPage.said.slice());
    const taken = said.findIndex((l) => /^Držíš kartu „.+“\.$/.test(l));
    assert.ok(taken >= 0, `no card taken in ${JSON.stringify(said)}`);
    const judged = said.findIndex((l, i) => i > taken && /^(Správně! „.+“, rok \d+\.|Špatně\. „.+“ je z roku \d+\. Patří .+\.)$/.test(l));
    assert.ok(judged > taken, `no judged card in ${JSON.stringify(said)}`);
    assert.match(said[judged - 1], /^(Mezi roky \d+ a \d+|Na začátek řady, před rokem \d+|Na konec řady, po roce \d+)\.$/);
    assert.match(said[judged + 1] || '', /^(Plus \d+ bod(y|ů)?|Mínus \d+ bod(y|ů)?|Bez bodů), celkem \d+ bod(y|ů)?\.$/);
    const region = await page.$eval('#game-said', (e) => ({
      live: e.getAttribute('aria-live'),
      lines: Array.from(e.children, (c) => c.textContent),
    }));
    assert.equal(region.live, 'polite');
    assert.deepEqual(region.lines, said.slice(-region.lines.length));
    assert.ok(region.lines.includes(said[judged + 1]), 'the points are not in the live region');
    // The canvas is named for a screen reader, in the tab order, and kept the focus through the drag.
    const named = await page.$eval('#canvas', (c) => [c.getAttribute('aria-label'), c.tabIndex, c.getAttribute('role')]);
    assert.deepEqual(named, ['Hra Dějiny v kartách', 0, 'application']);
    assert.equal(await focused(page), 'canvas');
  });

  it('fetches a card\'s words read aloud only once its details open', async () => {
    // The streamed files sit in a folder named by the build's version (stream-HASH/).
    const cardWords = /\/stream-[0-9a-f]+\/voice\/cards\/[0-9a-f]{16}\.ogg$/;
    const voices = () => page.evaluate((pattern) => performance.getEntriesByType('resource')
      .map((r) => r.name).filter((n) => new RegExp(pattern).test(n)), cardWords.source);
    assert.deepEqual(await voices(), [], 'no card\'s words before a card is opened');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('KeyI');
    await waitFor(page, (pattern) => performance.getEntriesByType('resource')
      .some((r) => new RegExp(pattern).test(r.name)), { what: 'the card\'s words', arg: cardWords.source });
    assert.equal((await voices()).length, 1, 'the words of the card opened, and no other');
    await page.screenshot({ path: path.join(shots, 'page-details-speaker.png') });
    await page.keyboard.press('Escape');
  });

  it('plays a round with the bot and shows the contest form once, at 50 points or more', async () => {
    await page.goto(`${gateway.origin}/?autoplay&seed=7&settings=test-settings.json`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.contestShown > 0, { what: 'the contest form', timeout: 120000 });
    const played = await page.evaluate(() => window.DejinyPage.lines.find((l) => l.startsWith('Autoplay: round 1')));
    const score = Number(/score (\d+)/.exec(played || '')?.[1]);
    assert.ok(score >= 50, `the form came after a round of ${played}`);
    const ending = await page.evaluate(() => window.DejinyPage.said.filter((l) => l.startsWith('Hurá! Konec kola!')));
    assert.equal(ending.length, 1, JSON.stringify(ending));
    assert.match(ending[0], new RegExp(`^Hurá! Konec kola! ${score} bodů, \\d+ kar(ta|ty|et) správně, nejdelší série \\d+\\.$`));
    assert.equal(await page.$eval('#contest', (d) => d.open), true);
    await page.screenshot({ path: path.join(shots, 'contest-form.png') });
  });

  it('checks the form before sending, and closing it answers ContestFormClosed true to the game', async () => {
    await page.type('#contest-name', 'Eliška Nováková');
    await page.type('#contest-class', '6. B');
    await page.type('#contest-email', 'eliska@skola');
    await page.click('#contest-send');
    assert.match(await page.$eval('#contest-email-error', (e) => e.textContent), /nevypadá správně/);
    assert.equal(await page.$eval('#contest-name-error', (e) => e.textContent), '');
    assert.equal(await page.$eval('#contest', (d) => d.open), true);
    await page.click('#contest-close');
    await waitFor(page, () => window.DejinyPage.lines.some((l) => l.includes('ContestFormClosed( True )')),
      { what: 'the game\'s ContestFormClosed( True )' });
    const seen = await page.evaluate(() => window.DejinyPage.events.filter((e) => e.startsWith('ContestFormClosed')));
    assert.deepEqual(seen, ['ContestFormClosed:true']);
    assert.equal(await page.$eval('#contest', (d) => d.open), false);
    // Once per run: a second request is answered "not shown" at once, without a form.
    await page.evaluate(() => window.DejinyPage.showContestForm(0));
    await waitFor(page, () => window.DejinyPage.lines.some((l) => l.includes('ContestFormClosed( False )')),
      { what: 'the game\'s ContestFormClosed( False )' });
    assert.equal(await page.evaluate(() => window.DejinyPage.contestShown), 1);
    assert.equal(await page.$eval('#contest', (d) => d.open), false);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await (await page.$('#canvas')).screenshot({ path: path.join(shots, 'play-again.png') });

    // "Zkopírovat výsledek" on the play-again screen: the line goes to the browser's clipboard
    // through the page, the live region says so, and the game keeps the keyboard.
    await browser.defaultBrowserContext().overridePermissions(gateway.origin, ['clipboard-read', 'clipboard-write']);
    const copy = await canvasPoint(page, kCopyResult);
    await page.mouse.click(copy.x, copy.y);
    await waitFor(page, () => window.DejinyPage.copied.length > 0, { what: 'the copied result' });
    const [copied] = await page.evaluate(() => window.DejinyPage.copied);
    assert.match(copied, /^Dějiny v kartách – Od roku 1900 po dnešek: \d+ bod(y|ů)?, \d+ kar(ta|ty|et) správně, nejdelší série \d+$/);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), copied);
    assert.equal(await page.evaluate(() => window.DejinyPage.said.at(-1)), `Výsledek je ve schránce: ${copied}`);
    assert.equal(await focused(page), 'canvas');
  });

  it('asks a phone held upright to be turned, and turned, gives the game the whole screen inside its safe area', async () => {
    const phone = await browser.newPage();
    phone.on('pageerror', (fault) => faults.push(`page error (phone upright): ${fault.message}`));
    // Boxes of the page's parts in CSS pixels, and what a finger on the canvas's middle would touch.
    const layout = () => phone.evaluate(() => {
      const box = (id) => {
        const e = document.getElementById(id);
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
          shown: getComputedStyle(e).display !== 'none' && !e.hidden };
      };
      const c = box('canvas');
      const under = document.elementFromPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
      return {
        canvas: c, turn: box('turn-phone'), button: box('phone-fullscreen'), frame: box('stage-frame'),
        underMiddle: under?.closest('#turn-phone') ? 'turn-phone' : under?.id, turnText: document.getElementById('turn-phone').textContent.trim(),
        view: { width: innerWidth, height: innerHeight },
      };
    });
    // Within the screen less its insets (a scrolled page may leave a fraction of a pixel).
    const inside = (box, inset, view) => box.left >= inset.left - 0.5 && box.top >= inset.top - 0.5
      && box.right <= view.width - inset.right + 0.5 && box.bottom <= view.height - inset.bottom + 0.5;
    try {
      await phone.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
      await phone.goto(`${gateway.origin}/?settings=test-settings.json`, { waitUntil: 'load' });
      await waitFor(phone, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
      const upright = await layout();
      assert.equal(upright.turn.shown, true, 'no turn-the-phone picture held upright');
      assert.equal(upright.turnText, 'Otoč telefon na šířku');
      assert.equal(upright.underMiddle, 'turn-phone', 'the game is not covered held upright');
      for (const side of ['left', 'top', 'right', 'bottom']) assert.equal(upright.turn[side], upright.canvas[side], side);
      await phone.screenshot({ path: path.join(shots, 'phone-upright.png') });

      // Turned: the same page, the frame fills the screen and the header has scrolled away.
      await phone.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true, isLandscape: true });
      await waitFor(phone, () => document.querySelector('.portal').getBoundingClientRect().bottom <= 0,
        { what: 'the header scrolled away' });
      const turned = await layout();
      assert.equal(turned.turn.shown, false, 'the turn-the-phone picture stays turned');
      assert.equal(turned.underMiddle, 'canvas');
      assert.ok(Math.abs(turned.canvas.height - 390) < 1, `the game is ${turned.canvas.height} px high of 390`);
      assert.ok(Math.abs(turned.canvas.width / turned.canvas.height - 16 / 9) < 0.01, JSON.stringify(turned.canvas));
      assert.ok(Math.abs(turned.canvas.left + turned.canvas.right - 844) < 1, 'the game is not in the middle');
      assert.equal(turned.button.shown, true, 'no full-screen button beside the game');
      assert.ok(turned.button.width >= 44 && turned.button.height >= 44, JSON.stringify(turned.button));
      assert.ok(turned.button.right <= turned.canvas.left, 'the full-screen button covers the game');
      await phone.screenshot({ path: path.join(shots, 'phone-turned.png') });

      // A notched phone: everything of the game and the button stays inside the safe area.
      const devtools = await phone.target().createCDPSession();
      const insets = { left: 47, right: 47, top: 0, bottom: 21 };
      await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await waitFor(phone, (l) => document.getElementById('canvas').getBoundingClientRect().left >= l,
        { what: 'the game clear of the notch', arg: insets.left });
      const notched = await layout();
      for (const part of ['canvas', 'button']) assert.ok(inside(notched[part], insets, notched.view), `${part} ${JSON.stringify(notched[part])}`);
      // The game's dark frame itself reaches under the notch, from edge to edge.
      assert.deepEqual([notched.frame.left, notched.frame.right], [0, 844]);
      assert.ok(Math.abs(notched.canvas.width / notched.canvas.height - 16 / 9) < 0.01, JSON.stringify(notched.canvas));
      await phone.screenshot({ path: path.join(shots, 'phone-notched.png') });

      // The button takes the frame to the full screen and back; the game stays whole inside it.
      await phone.tap('#phone-fullscreen');
      await waitFor(phone, () => document.fullscreenElement?.id === 'stage-frame', { what: 'the full screen' });
      assert.equal(await phone.$eval('#phone-fullscreen', (e) => e.getAttribute('aria-pressed')), 'true');
      const whole = await layout();
      assert.ok(inside(whole.canvas, insets, whole.view), JSON.stringify(whole));
      await phone.tap('#phone-fullscreen');
      await waitFor(phone, () => document.fullscreenElement === null, { what: 'the full screen left' });
    } finally {
      await phone.close();
    }
  });

  it('signs in on a phone through the options menu by taps, key presses and text inserted as a phone\'s keyboard does', async () => {
    const phone = await browser.newPage();
    await phone.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    phone.on('pageerror', (fault) => faults.push(`page error (phone): ${fault.message}`));
    const keyboard = await phone.target().createCDPSession();
    // Text that comes with no key events at all, as a phone's keyboard and an IME send it.
    const insert = (text) => keyboard.send('Input.insertText', { text });
    try {
      await phone.goto(`${gateway.origin}/?settings=test-settings.json`, { waitUntil: 'load' });
      await waitFor(phone, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
      await waitFor(phone, () => window.DejinyPage.lines.includes('Options ready'), { what: 'the options menu' });
      await tap(phone, kOpener);
      assert.equal(await focused(phone), 'canvas');
      // The user panel puts the name field to editing: the page's input takes the focus.
      await tap(phone, kMenuUser);
      await typingOver(phone, kNameField);
      const scrolledBefore = await phone.evaluate(() => [window.scrollX, window.scrollY]);
      await tap(phone, kNameField);
      await typingOver(phone, kNameField);
      // The phone's keyboard opens for letters, as for a name, and the page did not move.
      assert.deepEqual(await phone.$eval('#typing', (e) => [e.type, e.inputMode, e.enterKeyHint, e.autocapitalize]),
        ['text', 'text', 'done', 'none']);
      assert.deepEqual(await phone.evaluate(() => [window.scrollX, window.scrollY]), scrolledBefore);
      // The input that has the focus is in sight: a phone's browser keeps it so above its keyboard.
      assert.ok(await phone.$eval('#typing', (e) => {
        const r = e.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= window.innerHeight && r.left >= 0 && r.right <= window.innerWidth;
      }), 'the focused input is out of sight');
      await phone.keyboard.type(testUser.slice(0, 2));
      await insert(testUser.slice(2, 3));
      // A phone's keyboard composes a word until it is done with it: the tap on the next field
      // commits it, into the field it was typed for.
      await keyboard.send('Input.imeSetComposition', { text: testUser.slice(3), selectionStart: 3, selectionEnd: 3 });
      await tap(phone, kPasswordField);
      await typingOver(phone, kPasswordField);
      // The keyboard neither suggests nor learns a password.
      assert.equal(await phone.$eval('#typing', (e) => e.type), 'password');
      const [head, tail] = testPassword.split('-');
      await phone.keyboard.type(head);
      await phone.keyboard.press('NumpadSubtract');
      await insert(tail);
      await phone.screenshot({ path: path.join(shots, 'phone-sign-in.png') });
      await tap(phone, kLoginButton);
      await lineSeen(phone, 'User signed: True', 'the signed-in user');
      assert.ok(await phone.evaluate((u) => window.DejinyPage.lines.some((l) => l.startsWith(`Token Login user: ${u}, `)),
        testUser), 'the login did not carry the typed name');
      await new Promise((resolve) => setTimeout(resolve, 300));
      await phone.screenshot({ path: path.join(shots, 'phone-signed-in.png') });

      // Back to the form; every kind of letter a name can hold arrives, by keys or inserted, and
      // Backspace, Tab and Enter work the form, not the page.
      await tap(phone, kLogoutButton);
      await tap(phone, kNameField);
      await typingOver(phone, kNameField);
      await phone.keyboard.type('Sarka');
      await insert(' Šárka ěščřžýáíéůúťďň ĚŠČŘŽÝÁÍÉŮÚŤĎŇ');
      await phone.keyboard.press('NumpadSubtract');
      await phone.keyboard.type('6.b_x@Q');
      await phone.keyboard.press('Backspace');
      await phone.keyboard.press('Tab');
      await typingOver(phone, kPasswordField);
      await phone.keyboard.type('x');
      await phone.keyboard.press('Enter');
      await lineSeen(phone, 'User signed: False', 'the refused sign-in');
      assert.ok(await phone.evaluate(() => window.DejinyPage.lines.some((l) => l.startsWith(
        'Token Login user: Sarka Šárka ěščřžýáíéůúťďň ĚŠČŘŽÝÁÍÉŮÚŤĎŇ-6.b_x@, '))),
        (await phone.evaluate(() => window.DejinyPage.lines.filter((l) => l.startsWith('Token Login')))).join('\n'));
      assert.equal(await phone.$eval('#sound', (e) => e.getAttribute('aria-checked')), 'true');
      assert.deepEqual(await phone.evaluate(() => window.DejinyPage.events.filter((e) => e.startsWith('SoundMute'))), []);
    } finally {
      await phone.close();
    }
  });

  it('goes on to the home scene, with a clear error line, when the home scene\'s pack is broken', async () => {
    const broken = siteWith(webDir, { [builtFile(webDir, 'dejiny-home.pack')]: 'dejiny-pack 1\n999 art/table.png\n\ncut short' });
    const other = await LocalGateway.start({ program: gatewayProgram, site: broken, preferredPort: 0 });
    const second = await browser.newPage();
    try {
      await second.goto(`${other.origin}/`, { waitUntil: 'load' });
      await waitFor(second, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
      const lines = await second.evaluate(() => window.DejinyPage.lines);
      assert.ok(lines.some((l) => l.includes("The home scene's pictures and sounds could not be had "
        + '(it is shorter than its list of files says)')), lines.filter((l) => /pack|could not/.test(l)).join('\n'));
    } finally {
      await second.close();
      await other.stop();
      fs.rmSync(broken, { recursive: true, force: true });
    }
  });

  it('passes the browser\'s wish for reduced motion to the game', async () => {
    const calm = await browser.newPage();
    try {
      await calm.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await calm.goto(`${gateway.origin}/?seed=7&settings=test-settings.json`, { waitUntil: 'load' });
      await waitFor(calm, () => window.DejinyPage.lines.some((l) => l.includes('ReducedMotion( 1 )')),
        { what: 'ReducedMotion( 1 )' });
      assert.ok(await calm.evaluate(() => window.DejinyPage.events.includes('ReducedMotion:true')));
    } finally {
      await calm.close();
    }
    // Without the wish nothing is sent: the game's own default holds.
    assert.equal(await page.evaluate(() => window.DejinyPage.events.some((e) => e.startsWith('ReducedMotion'))), false);
  });

  it('ran without page errors', async () => {
    // The game's own error lines reach the console through the page too; they are the game's
    // business, shown here, not judged.
    const gameLines = new Set(await page.evaluate(() => window.DejinyPage.lines));
    const pageFaults = faults.filter((f) => !gameLines.has(f.replace(/^console error: /, '')));
    const gameErrors = faults.length - pageFaults.length;
    if (gameErrors) console.log(`(the game logged ${gameErrors} error lines)`);
    assert.deepEqual(pageFaults, []);
  });
});
