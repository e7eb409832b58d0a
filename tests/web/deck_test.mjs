// A teacher's own deck in the web build's page, in a real browser (Debian's Chromium, headless,
// through the DevTools protocol): brought by the file chooser, by files dropped on the page and by
// ?deck= from the page's own origin and from another host, checked by the game's own checker,
// kept over a reload and played by the bot. The local gateway serves the page; a small server of
// the test's own plays the other host. Exits 77 (skipped) when the web build or Chromium is missing.
//
//   node tests/web/deck_test.mjs [BUILD_WEB_DIR] [GATEWAY_PROGRAM] [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, describe, it } from 'node:test';
import {
  LocalGateway, builtFile, chromiumStarts, launchBrowser, root, siteWith, temporaryFolder, waitFor,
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

const lineSeen = (page, text, what) => waitFor(page, (t) => window.DejinyPage.lines.some((l) => l.includes(t)),
  { what, arg: text });

const kDeckHeader = 'nazev,rok,skupina,vysvetleni,zdroj,obrazek';
// Cards that pass the checker: each name without its year, each explanation keeping it to itself.
function goodCards(group, years, picture = () => '') {
  return years.map((year, i) => [`${group} karta ${String.fromCharCode(65 + i)}`, year, group,
    'Tahle událost se stala právě tehdy. Děti si ji snadno zapamatují.', `Článek ${String.fromCharCode(65 + i)}`,
    picture(i)].join(','));
}
const kSvg = '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="150" viewBox="0 0 200 150">'
  + '<rect width="200" height="150" fill="#c0392b"/><circle cx="100" cy="75" r="50" fill="#f1c40f"/></svg>';

// A PNG of one colour, `width` x `height`; with `announceOnly` just its header and a broken body,
// which is all a page needs to judge its size by.
function solidPng(width, height, announceOnly = false) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'ascii');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  let pixels = Buffer.from('cut short');
  if (!announceOnly) {
    const row = Buffer.alloc(1 + 3 * width);
    for (let x = 0; x < width; x++) row.set([40, 120, 200], 1 + 3 * x);
    pixels = zlib.deflateSync(Buffer.concat(Array.from({ length: height }, () => row)));
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', pixels), chunk('IEND', Buffer.alloc(0))]);
}

// Pictures of every size a teacher may bring, and the size the page keeps each at (null: refused).
const kPictureSizes = [
  ['velky.png', () => solidPng(2000, 1000), [1024, 512]],
  ['maly.png', () => solidPng(300, 200), [300, 200]],
  ['jen-viewbox.svg', () => '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 150"><rect width="300" height="150" fill="#2a9d8f"/></svg>', [300, 150]],
  ['obri.svg', () => '<svg xmlns="http://www.w3.org/2000/svg" width="5000" height="2500"><rect width="5000" height="2500" fill="#e76f51"/></svg>', [1024, 512]],
  ['bez-velikosti.svg', () => '<svg xmlns="http://www.w3.org/2000/svg"><circle cx="50" cy="50" r="40" fill="#264653"/></svg>', [1024, 1024]],
  ['bomba.png', () => solidPng(5000, 5000, true), null],
];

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
  // The page adds a report for every deck it is brought and turns it from 'busy' to its verdict:
  // the report waited for is one past those there were before the deck was brought.
  const reportCount = () => page.evaluate(() => window.DejinyPage.deckReports.length);
  const reportSettled = (what, reportsBefore = 0) => waitFor(page, (seen) => {
    const r = window.DejinyPage.deckReports;
    return r.length > seen && r[r.length - 1].kind !== 'busy';
  }, { what, arg: reportsBefore });
  const openAt = async (query) => {
    await page.goto(`${gateway.origin}/${query}`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
  };

  before(async () => {
    files = temporaryFolder('deck-files');
    fs.writeFileSync(path.join(files, 'Hrady a zámky.csv'), castleDeck());
    fs.copyFileSync(path.join(webDir, builtFile(webDir, 'stream/art/cards/card_000.png')), path.join(files, 'hrad.png'));
    fs.writeFileSync(path.join(files, 'erb.svg'), kSvg);
    fs.copyFileSync(path.join(webDir, builtFile(webDir, 'stream/art/cards/card_002.png')), path.join(files, 'neni.png'));
    fs.writeFileSync(path.join(files, 'chyby.csv'), badDeck());
    fs.copyFileSync(path.join(webDir, builtFile(webDir, 'stream/art/cards/card_001.png')), path.join(files, 'obrazek.csv'));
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

  it('completes a kept deck with a picture it was missing, chosen alone', async () => {
    const reportsBefore = await reportCount();
    await (await page.$('#deck-files')).uploadFile(path.join(files, 'neni.png'));
    await reportSettled('the report on the completed deck', reportsBefore);
    const report = await lastReport();
    assert.equal(report.kind, 'warn', JSON.stringify(report));
    assert.match(report.title, /^Balíček „Hrady a zámky“: 12 karet z let 880–1743, 1 řádek vynechán:$/);
    assert.deepEqual(report.lines, ['řádek 13: rok „17a“ není celé číslo']);
    await lineSeen(page, 'Hraje se balíček Hrady a zámky (12 karet)', 'the game dealing from the completed deck');
  });

  it('finds the deck kept after a reload and the bot plays it to the play-again screen, the pictures drawn', async () => {
    await openAt('?autoplay&seed=5&settings=test-settings.json');
    assert.match(await page.$eval('#deck-kept', (e) => e.textContent), /Hrady a zámky \(12 karet, 880–1743\)/);
    await lineSeen(page, 'Hraje se balíček Hrady a zámky (12 karet)', 'the kept deck dealt after the reload');
    await waitFor(page, () => window.DejinyPage.lines.some((l) => l.startsWith('Autoplay: round 1')),
      { what: 'the bot\'s round with the kept deck', timeout: 120000 });
    const lines = await page.evaluate(() => window.DejinyPage.lines);
    assert.deepEqual(lines.filter((l) => /Cannot load the picture|obrázek|hrad\.png|erb\.svg|neni\.png/.test(l)), []);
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
    assert.match(refused.title, /^Balíček „obrazek“ nejde hrát\. Soubor není text/);
    assert.deepEqual(refused.lines, []);
    assert.equal(await page.$$eval('#deck-report .deck-report', (entries) => entries.length), 2);
    assert.doesNotMatch(await page.$eval('#deck-kept', (e) => e.textContent), /chyby|obrazek/);
    await page.screenshot({ path: path.join(shots, 'deck-bad-lines.png'), fullPage: true });
  });

  it('draws every picture into a PNG of at most 1024 px a side, and refuses one that would unpack too large', async () => {
    const names = kPictureSizes.map(([name]) => name);
    const csv = [kDeckHeader, ...goodCards('Obrázky', [1801, 1802, 1803, 1804, 1805, 1806, 1807, 1808, 1809, 1810, 1811, 1812],
      (i) => names[i] || '')].join('\n');
    fs.writeFileSync(path.join(files, 'Obrázky.csv'), csv);
    for (const [name, make] of kPictureSizes) fs.writeFileSync(path.join(files, name), make());
    const reportsBefore = await reportCount();
    await (await page.$('#deck-files')).uploadFile(path.join(files, 'Obrázky.csv'), ...names.map((n) => path.join(files, n)));
    await reportSettled('the report on the deck of pictures', reportsBefore);
    const report = await lastReport();
    assert.match(report.title, /^Balíček „Obrázky“: 11 karet z let 1801–1812, 1 řádek vynechán:$/, JSON.stringify(report));
    assert.deepEqual(report.lines, ['řádek 7: obrázek „bomba.png“: je příliš velký (5000 × 5000 bodů); zmenšete ho prosím']);
    // What the browser keeps for the game, each picture's size read from its PNG header.
    const kept = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('dejiny-balicky');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const get = open.result.transaction('balicky').objectStore('balicky').get('Obrázky.csv');
        get.onsuccess = () => {
          const sizes = {};
          for (const [name, png] of Object.entries(get.result.pictures)) {
            const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
            sizes[name] = [view.getUint32(16), view.getUint32(20)];
          }
          resolve(sizes);
        };
      };
    }));
    for (const [name, , size] of kPictureSizes) assert.deepEqual(kept[name] || null, size, name);
  });

  it('takes files dropped on the page, showing where to drop them while they are dragged', async () => {
    const csv = [kDeckHeader, ...goodCards('Věda', [1543, 1600, 1609, 1687, 1735, 1769, 1783, 1800, 1831, 1859, 1869],
      (i) => (i === 0 ? 'PLANETA.svg' : i === 1 ? 'rozbity.png' : ''))].join('\n');
    const reportsBefore = await reportCount();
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
    await reportSettled('the report on the dropped deck', reportsBefore);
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
    assert.deepEqual(kept.map((t) => t.replace(/ \(.*$/, '')), ['dovoleny', 'Hrady a zámky', 'Obrázky', 'rimske', 'Tažený balíček']);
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
