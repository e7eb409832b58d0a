// The web build in its page, in a real browser: Debian's Chromium, headless, driven through the
// DevTools protocol, against the real local gateway serving the page and the services on one
// loopback origin. Exits 77 (skipped) when the web build or Chromium is missing.
//
//   node tests/web/page_test.mjs [BUILD_WEB_DIR] [GATEWAY_PROGRAM] [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import {
  LocalGateway, chromiumStarts, launchBrowser, root, siteWith, temporaryFolder, testPassword, testUser, waitFor,
} from './browser.mjs';

const webDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const gatewayProgram = path.resolve(process.argv[3] || path.join(root, 'build/release/tools/gateway/dejiny-gateway'));
const shots = path.resolve(process.argv[4] || path.join(root, 'build/web-test'));

for (const [need, why] of [
  [fs.existsSync(path.join(webDir, 'dejiny.js')), `no web build in ${webDir}: run make web`],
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
      pack: performance.getEntriesByType('resource').find((r) => r.name.endsWith('/dejiny-home.pack'))?.startTime,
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
  });

  it('plays a round with the bot and shows the contest form once, at 50 points or more', async () => {
    await page.goto(`${gateway.origin}/?autoplay&seed=7&settings=test-settings.json`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.contestShown > 0, { what: 'the contest form', timeout: 120000 });
    const played = await page.evaluate(() => window.DejinyPage.lines.find((l) => l.startsWith('Autoplay: round 1')));
    const score = Number(/score (\d+)/.exec(played || '')?.[1]);
    assert.ok(score >= 50, `the form came after a round of ${played}`);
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
      await tap(phone, kNameField);
      await typingOver(phone, kNameField);
      assert.equal(await phone.$eval('#typing', (e) => e.type), 'text');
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
    const broken = siteWith(webDir, { 'dejiny-home.pack': 'dejiny-pack 1\n999 art/table.png\n\ncut short' });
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

// --- A teacher's own deck on the page ---------------------------------------------------------------

const kDeckHeader = 'nazev,rok,skupina,vysvetleni,zdroj,obrazek';
// Cards that pass the checker: each name without its year, each explanation keeping it to itself.
function goodCards(group, years, picture = () => '') {
  return years.map((year, i) => [`${group} karta ${String.fromCharCode(65 + i)}`, year, group,
    'Tahle událost se stala právě tehdy. Děti si ji snadno zapamatují.', `Článek ${String.fromCharCode(65 + i)}`,
    picture(i)].join(','));
}
const kSvg = '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="150" viewBox="0 0 200 150">'
  + '<rect width="200" height="150" fill="#c0392b"/><circle cx="100" cy="75" r="50" fill="#f1c40f"/></svg>';

// A deck of castles from files: a PNG and an SVG picture, and two lines the checker leaves out.
function castleDeck() {
  const cards = goodCards('Hrady', [880, 1100, 1213, 1264, 1320, 1348, 1400, 1458, 1526, 1620, 1743],
    (i) => (i === 0 ? 'hrad.png' : i === 1 ? 'erb.svg' : ''));
  return [kDeckHeader, ...cards,
    'Rok s písmenem,17a,Hrady,Špatně zapsaný rok.,Článek,',   // line 13
    'Obrázek chybí,1500,Hrady,Obrázek vedle není.,Článek,neni.png',  // line 14
  ].join('\n') + '\n';
}

// Years before the common era, fetched from the page's own origin with an SVG beside it.
function romanDeck() {
  return [kDeckHeader, ...goodCards('Řím', [-753, -509, -264, -218, -146, -73, -44, -27, 64, 79, 117, 476],
    (i) => (i === 0 ? 'orel.svg' : ''))].join('\n') + '\n';
}

// Every kind of bad line once, with too few good cards for a round.
const kBadLines = [
  ['Jen dva sloupce,1900', 2, /chybí sloup/],
  ['Rok slovy,tisíc,Sport,Text.,Zdroj', 3, /rok „tisíc“ není celé číslo/],
  [',1901,Sport,Bez názvu.,Zdroj', 4, /název karty je prázdný/],
  [`${'Velmi dlouhý název '.repeat(4)},1902,Sport,Text.,Zdroj`, 5, /nejvýš 40/],
  ['Prozrazený rok,1903,Sport,Stalo se to v roce 1903.,Zdroj', 6, /prozrazuje rok/],
  ['Dobrá karta,1904,Sport,Text.,Zdroj', 0, null],
  ['Dobrá karta,1904,Sport,Text.,Zdroj', 8, /na řádku 7/],  // the same card again
  ['Cesta ven,1905,Sport,Text.,Zdroj,../heslo.png', 9, /bez složky|„\.\.“/],
  ['Rok nula,0,Sport,Text.,Zdroj', 10, /rok 0 neexistuje/],
  ['Obrázek jinak,1906,Sport,Text.,Zdroj,obrazek.gif', 11, /PNG nebo SVG/],
];
const badDeck = () => [kDeckHeader, ...kBadLines.map(([line]) => line)].join('\n') + '\n';

// The deck's CSV with a few kilobytes per line, over 1 MB in all, sent in chunks with no length.
function startCrossOriginHost() {
  const bigLine = `Dlouhá karta,1900,Sport,${'Text '.repeat(400)},Zdroj\n`;
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://x');
    if (url.pathname === '/velky.csv') {
      response.writeHead(200, { 'Content-Type': 'text/csv', 'Access-Control-Allow-Origin': '*' });
      response.write(kDeckHeader + '\n');
      let sent = 0;
      const more = () => {
        while (sent < 600 && response.write(bigLine)) sent++;
        if (sent < 600) response.once('drain', more);
        else response.end();
      };
      response.on('error', () => {});
      more();
    } else if (url.pathname === '/dovoleny.csv') {
      response.writeHead(200, { 'Content-Type': 'text/csv', 'Access-Control-Allow-Origin': '*' });
      response.end([kDeckHeader, ...goodCards('Sport', [1900, 1912, 1920, 1936, 1948, 1952, 1968, 1972, 1980, 1998])].join('\n'));
    } else if (url.pathname === '/nedovoleny.csv') {
      response.writeHead(200, { 'Content-Type': 'text/csv' });
      response.end(romanDeck());
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

describe('a teacher\'s own deck on the page', () => {
  let gateway;
  let browser;
  let page;
  let host;
  let files;
  const faults = [];
  const requests = [];

  const lastReport = () => page.evaluate(() => {
    const r = window.DejinyPage.deckReports;
    return r.length ? r[r.length - 1] : null;
  });
  const reportSettled = (what) => waitFor(page, () => {
    const r = window.DejinyPage.deckReports;
    return r.length > 0 && r[r.length - 1].kind !== 'busy';
  }, { what });
  const openAt = async (query) => {
    await page.goto(`${gateway.origin}/${query}`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
  };

  before(async () => {
    files = temporaryFolder('deck-files');
    fs.writeFileSync(path.join(files, 'Hrady a zámky.csv'), castleDeck());
    fs.copyFileSync(path.join(webDir, 'stream/art/cards/card_000.png'), path.join(files, 'hrad.png'));
    fs.writeFileSync(path.join(files, 'erb.svg'), kSvg);
    fs.writeFileSync(path.join(files, 'chyby.csv'), badDeck());
    fs.copyFileSync(path.join(webDir, 'stream/art/cards/card_001.png'), path.join(files, 'obrazek.csv'));
    const site = siteWith(webDir, { 'test-settings.json': JSON.stringify(settings) });
    fs.mkdirSync(path.join(site, 'decks'));
    fs.writeFileSync(path.join(site, 'decks/rimske.csv'), romanDeck());
    fs.writeFileSync(path.join(site, 'decks/orel.svg'), kSvg);
    gateway = await LocalGateway.start({ program: gatewayProgram, site, preferredPort: 0 });
    host = await startCrossOriginHost();
    browser = await launchBrowser();
    page = await browser.newPage();
    page.on('pageerror', (fault) => faults.push(`page error: ${fault.message}`));
    page.on('request', (request) => requests.push({ url: request.url(), method: request.method() }));
  });

  after(async () => {
    if (browser) await browser.close();
    if (host) await new Promise((resolve) => host.close(resolve));
    if (gateway) {
      await gateway.stop();
      fs.rmSync(gateway.site, { recursive: true, force: true });
    }
    if (files) fs.rmSync(files, { recursive: true, force: true });
  });

  it('takes a deck and its pictures from the file chooser, reports its left-out lines and hands it to the game', async () => {
    await openAt('?settings=test-settings.json');
    const chooser = await page.$('#deck-files');
    await chooser.uploadFile(...['Hrady a zámky.csv', 'hrad.png', 'erb.svg'].map((f) => path.join(files, f)));
    await reportSettled('the report on the castle deck');
    const report = await lastReport();
    assert.equal(report.kind, 'warn', JSON.stringify(report));
    assert.match(report.title, /^Balíček „Hrady a zámky“: 11 karet z let 880–1743, 2 řádky vynechány:/);
    assert.equal(report.note, 'Balíček je uložený v tomto prohlížeči a ve hře je vybraný.');
    assert.equal(report.lines.length, 2);
    assert.match(report.lines[0], /^řádek 13: .*17a/);
    assert.match(report.lines[1], /^řádek 14: obrázek „neni\.png“: chybí/);
    // What the page shows is what it recorded.
    assert.match(await page.$eval('#deck-report', (e) => e.textContent), /řádek 13/);
    await lineSeen(page, 'The page chose the deck soubor:/decks/Hrady a zámky.csv', 'the game choosing the deck');
    await lineSeen(page, 'Hraje se balíček Hrady a zámky (11 karet)', 'the game dealing from the deck');
    assert.match(await page.$eval('#deck-kept', (e) => e.textContent), /Hrady a zámky \(11 karet, 880–1743\)/);
    await page.screenshot({ path: path.join(shots, 'deck-upload.png'), fullPage: true });
  });

  it('finds the deck kept after a reload and the bot plays it to the play-again screen, the pictures drawn', async () => {
    await openAt('?autoplay&seed=5&settings=test-settings.json');
    assert.match(await page.$eval('#deck-kept', (e) => e.textContent), /Hrady a zámky/);
    await lineSeen(page, 'Hraje se balíček Hrady a zámky (11 karet)', 'the kept deck dealt after the reload');
    await waitFor(page, () => window.DejinyPage.lines.some((l) => l.startsWith('Autoplay: round 1')),
      { what: 'the bot\'s round with the kept deck', timeout: 120000 });
    const lines = await page.evaluate(() => window.DejinyPage.lines);
    assert.deepEqual(lines.filter((l) => /Cannot load the picture|obrázek|hrad\.png|erb\.svg/.test(l)), []);
    await (await page.$('#canvas')).screenshot({ path: path.join(shots, 'deck-play-again.png') });
  });

  it('shows every bad line of a faulty file with its number, keeps a file too small for a round out, and refuses one that is not text', async () => {
    await openAt('?settings=test-settings.json');
    // Two deck files chosen together: each gets its own report, in the order they were chosen.
    await (await page.$('#deck-files')).uploadFile(path.join(files, 'chyby.csv'), path.join(files, 'obrazek.csv'));
    await waitFor(page, () => window.DejinyPage.deckReports.filter((r) => r.kind !== 'busy').length >= 2,
      { what: 'the reports on both files' });
    const [report, refused] = (await page.evaluate(() => window.DejinyPage.deckReports)).filter((r) => r.kind !== 'busy');
    assert.equal(report.kind, 'refused', JSON.stringify(report));
    assert.match(report.title, /^Balíček „chyby“: 1 karta z roku 1904, 9 řádků vynecháno:$/);
    assert.match(report.note, /Na jedno kolo je potřeba aspoň 10 karet/);
    for (const [, line, message] of kBadLines.filter(([, n]) => n > 0)) {
      const said = report.lines.find((l) => l.startsWith(`řádek ${line}:`));
      assert.ok(said, `no message for line ${line}: ${JSON.stringify(report.lines)}`);
      assert.match(said, message);
    }
    assert.equal(report.lines.length, kBadLines.filter(([, n]) => n > 0).length, JSON.stringify(report.lines));
    // A file that is not text at all is refused whole, with one sentence.
    assert.equal(refused.kind, 'refused');
    assert.match(refused.title, /^Balíček „obrazek“ nejde hrát: Soubor není text/);
    assert.deepEqual(refused.lines, []);
    assert.equal(await page.$$eval('#deck-report .deck-report', (entries) => entries.length), 2);
    assert.doesNotMatch(await page.$eval('#deck-kept', (e) => e.textContent), /chyby|obrazek/);
    await page.screenshot({ path: path.join(shots, 'deck-bad-lines.png'), fullPage: true });
  });

  it('takes files dropped on the page, showing where to drop them while they are dragged', async () => {
    const csv = [kDeckHeader, ...goodCards('Věda', [1543, 1600, 1609, 1687, 1735, 1769, 1783, 1800, 1831, 1859, 1869],
      (i) => (i === 0 ? 'PLANETA.svg' : i === 1 ? 'rozbity.png' : ''))].join('\n');
    await page.evaluate(async (text, svg) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([text], 'Tažený balíček.csv', { type: 'text/csv' }));
      dropped.items.add(new File([svg], 'planeta.svg', { type: 'image/svg+xml' }));
      dropped.items.add(new File(['not a picture'], 'rozbity.png', { type: 'image/png' }));
      const send = (type) => document.body.dispatchEvent(new DragEvent(type, { dataTransfer: dropped, bubbles: true, cancelable: true }));
      send('dragenter');
      send('dragover');
      window.testCoverShown = getComputedStyle(document.querySelector('.drop-cover')).display !== 'none';
      send('drop');
    }, csv, kSvg);
    assert.equal(await page.evaluate(() => window.testCoverShown), true);
    assert.equal(await page.$eval('.drop-cover', (e) => getComputedStyle(e).display), 'none');
    await reportSettled('the report on the dropped deck');
    const report = await lastReport();
    // The SVG is found though the deck writes its name in capitals; the broken PNG leaves its card out.
    assert.equal(report.kind, 'warn', JSON.stringify(report));
    assert.match(report.title, /^Balíček „Tažený balíček“: 10 karet z let 1543–1869, 1 řádek vynechán:$/);
    assert.deepEqual(report.lines, ['řádek 3: obrázek „rozbity.png“: nejde přečíst; uložte ho znovu jako PNG nebo SVG']);
    await lineSeen(page, 'Hraje se balíček Tažený balíček (10 karet)', 'the game dealing from the dropped deck');
  });

  it('takes ?deck= from its own origin, with years before the common era and the pictures beside it', async () => {
    await openAt('?deck=decks/rimske.csv&settings=test-settings.json');
    await reportSettled('the report on the Roman deck');
    const report = await lastReport();
    assert.equal(report.kind, 'ok', JSON.stringify(report));
    assert.match(report.title, /^Balíček „rimske“: 12 karet z let 753 př\. n\. l\.–476\./);
    assert.ok(requests.some((r) => r.url.endsWith('/decks/orel.svg')), 'the picture beside the deck was not fetched');
    await lineSeen(page, 'Hraje se balíček rimske (12 karet)', 'the game dealing from the Roman deck');
  });

  // Each address is a new visit; none of them is kept.
  const kRefused = [
    ['a scheme other than http', () => 'javascript:alert(1)', /nezačíná http/],
    ['a file over 1 MB sent with no length', () => `http://127.0.0.1:${host.address().port}/velky.csv`, /větší než 1 MB/],
    ['a host that does not allow it', () => `http://127.0.0.1:${host.address().port}/nedovoleny.csv`, /nedovolí/],
    ['a file that is not there', () => 'decks/neni.csv', /HTTP 404/],
  ];
  for (const [what, address, message] of kRefused) {
    it(`refuses ?deck= for ${what}`, async () => {
      await openAt(`?deck=${encodeURIComponent(address())}&settings=test-settings.json`);
      await reportSettled(`the report on ${what}`);
      const report = await lastReport();
      assert.equal(report.kind, 'refused', JSON.stringify(report));
      assert.match(report.title, message);
    });
  }

  it('takes ?deck= from another host that allows it, and lets a kept deck be taken off', async () => {
    await openAt(`?deck=${encodeURIComponent(`http://127.0.0.1:${host.address().port}/dovoleny.csv`)}&settings=test-settings.json`);
    await reportSettled('the report on the allowed deck');
    assert.match((await lastReport()).title, /^Balíček „dovoleny“: 10 karet z let 1900–1998\./);
    const kept = await page.$$eval('#deck-kept li', (items) => items.map((i) => i.textContent));
    assert.deepEqual(kept.map((t) => t.replace(/ \(.*$/, '')), ['dovoleny', 'Hrady a zámky', 'rimske', 'Tažený balíček']);
    await page.click('#deck-kept button[aria-label="Odebrat balíček rimske"]');
    await waitFor(page, () => !document.getElementById('deck-kept').textContent.includes('rimske'), { what: 'the deck taken off' });
    await openAt('?settings=test-settings.json');
    assert.doesNotMatch(await page.$eval('#deck-kept', (e) => e.textContent), /rimske/);
  });

  it('sent nothing anywhere: every request is a GET of the page, the game or a ?deck= file', async () => {
    const posts = requests.filter((r) => r.method !== 'GET' && !r.url.includes('/rest/'));
    assert.deepEqual(posts, []);
    assert.deepEqual(faults, []);
  });
});
