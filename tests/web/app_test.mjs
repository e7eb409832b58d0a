// The web build as an installed app, in a real browser against the real local gateway: the
// manifest and the service worker, a repeat visit that fetches none of the program again, an
// offline reload that plays a bot round to the play-again screen, and a new version taken whole
// on the next load while a page of the old one is offered it. Exits 77 (skipped) when the web
// build or Chromium is missing.
//
//   node tests/web/app_test.mjs [BUILD_WEB_DIR] [GATEWAY_PROGRAM] [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { unversion, version } from '../../scripts/web_version.mjs';
import { LocalGateway, chromiumStarts, launchBrowser, root, siteWith, skipUnless, waitFor } from './browser.mjs';

const webDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const gatewayProgram = path.resolve(process.argv[3] || path.join(root, 'build/release/tools/gateway/dejiny-gateway'));
const shots = path.resolve(process.argv[4] || path.join(root, 'build/web-test'));

skipUnless([
  [fs.existsSync(path.join(webDir, 'index.html')) && fs.existsSync(path.join(webDir, 'sw.js')),
    `no web build in ${webDir}: run make web`],
  [fs.existsSync(gatewayProgram), `no gateway program at ${gatewayProgram}`],
  [chromiumStarts(), 'Chromium does not start here (scripts/install-deps.sh installs it)'],
]);
fs.mkdirSync(shots, { recursive: true });

// The names the page lists (plain name -> hashed name) and its version.
function listed(folder) {
  const html = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
  const files = new Map((/<meta name="dejiny-files" content="([^"]*)">/.exec(html)?.[1] || '')
    .split(/\s+/).filter(Boolean).map((e) => e.split('=')));
  return { files, version: /<meta name="dejiny-version" content="([^"]*)">/.exec(html)?.[1] };
}

// How many times the gateway sent each path since `from` (a length of its log).
function served(gateway, from = 0) {
  const counts = new Map();
  for (const match of gateway.log().slice(from).matchAll(/GET (\S+) -> 200/g)) {
    const name = decodeURIComponent(match[1]).replace(/^\//, '');
    counts.set(name, (counts.get(name) || 0) + 1);
  }
  return counts;
}

const hasLine = (page, text, what, timeout) => waitFor(page, (t) => window.DejinyPage.lines.some((l) => l.includes(t)),
  { what, arg: text, timeout });

async function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('dejiny-')).sort());
}

describe('the web build as an installed app', () => {
  let gateway;
  let browser;
  let site;
  let first;   // the first version's names
  let page;    // a page of the first version, kept open through the cases
  const faults = [];

  before(async () => {
    site = siteWith(webDir);
    first = listed(site);
    gateway = await LocalGateway.start({ program: gatewayProgram, site, preferredPort: 0 });
    browser = await launchBrowser({ width: 1280, height: 800 });
    page = await browser.newPage();
    page.on('pageerror', (fault) => faults.push(`page error: ${fault.message}`));
  });

  after(async () => {
    if (browser) await browser.close();
    if (gateway) await gateway.stop();
    if (site) fs.rmSync(site, { recursive: true, force: true });
  });

  it('installs: the manifest names the game in Czech with its icons, and the service worker keeps the first download', async () => {
    await page.goto(`${gateway.origin}/`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.events.includes('Installed'), { what: 'the service worker' });
    await waitFor(page, () => navigator.serviceWorker.controller !== null, { what: 'the worker controlling the page' });
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const record = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of record.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        icons.push({ sizes: icon.sizes, purpose: icon.purpose, drawn: `${image.naturalWidth}x${image.naturalHeight}` });
      }
      return { ...record, icons, themeMeta: document.querySelector('meta[name="theme-color"]').content };
    });
    assert.equal(manifest.name, 'Dějiny v kartách');
    assert.equal(manifest.short_name, 'Dějiny');
    assert.equal(manifest.lang, 'cs');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.theme_color.toLowerCase(), '#16574b');
    assert.equal(manifest.themeMeta.toLowerCase(), '#16574b');
    for (const icon of manifest.icons) assert.equal(icon.drawn, icon.sizes, JSON.stringify(icon));
    assert.deepEqual(new Set(manifest.icons.map((i) => i.sizes)), new Set(['192x192', '512x512']));
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'no icon a phone may cut to its shape');
    // The program, the first download and the home pack are kept under their hashed names, and
    // the gateway sent each of them once: the worker took them from the browser's cache.
    await waitFor(page, (names) => caches.match(names.at(-1)).then(Boolean), {
      what: 'the kept files', arg: [...first.files.values()].filter((n) => !n.endsWith('/')),
    });
    const keptNames = await page.evaluate(async () => {
      const cache = await caches.open(`dejiny-${window.DejinyPage.version}`);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
    });
    const sent = served(gateway);
    for (const plain of ['dejiny.js', 'dejiny.wasm', 'dejiny.data', 'dejiny-home.pack', 'page.js', 'page.css']) {
      const name = first.files.get(plain);
      assert.ok(name && name !== plain, `${plain} has no hashed name`);
      assert.ok(keptNames.includes(name), `${name} is not kept: ${keptNames.join(' ')}`);
      assert.equal(sent.get(name), 1, `${name} was sent ${sent.get(name)} times`);
    }
    assert.deepEqual(await cacheNames(page), [`dejiny-${first.version}`]);
  });

  it('comes back without fetching the program again: only the page, its configuration and the worker are asked', async () => {
    const from = gateway.log().length;
    const again = await browser.newPage();
    try {
      await again.goto(`${gateway.origin}/?seed=7`, { waitUntil: 'load' });
      await waitFor(again, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene' });
      const asked = [...served(gateway, from).keys()].filter((n) => !n.startsWith(first.files.get('stream/')));
      assert.deepEqual(asked.filter((n) => !['', 'page-config.json', 'sw.js'].includes(n)), [],
        `asked again: ${asked.join(', ')}`);
      assert.ok(asked.includes(''), 'the page itself was not revalidated');
      assert.equal(await again.$eval('#offline', (e) => e.hidden), true);
    } finally {
      await again.close();
    }
  });

  it('plays a whole bot round offline after a reload, and says it is offline in one quiet line', async () => {
    // The streamed pictures the first visit asked for are kept as they came.
    await gateway.halt();
    await page.goto(`${gateway.origin}/?autoplay&seed=7`, { waitUntil: 'load' });
    await waitFor(page, () => window.DejinyPage.scenes.includes('2 Game'), { what: 'the game scene offline' });
    await waitFor(page, () => window.DejinyPage.said.some((l) => l.startsWith('Hurá! Konec kola!'))
      && window.DejinyPage.lines.some((l) => l.startsWith('Autoplay: round 1')), { what: 'the play-again screen', timeout: 150000 });
    const line = await page.$eval('#offline', (e) => ({ hidden: e.hidden, text: e.textContent }));
    assert.equal(line.hidden, false);
    assert.match(line.text, /^Jsi bez připojení/);
    // The services' calls ended as network errors; the round played all the same.
    const lines = await page.evaluate(() => window.DejinyPage.lines);
    assert.ok(lines.some((l) => l.startsWith('Autoplay: round 1')), lines.slice(-10).join('\n'));
    await page.screenshot({ path: path.join(shots, 'app-offline-round.png') });
  });

  it('offers a new version to a page of the old one without reloading it, and takes it whole on the next load', async () => {
    await gateway.listen(gateway.port);
    // The second version: the page's script and style and one streamed picture changed.
    const next = siteWith(webDir);
    unversion(next);
    fs.appendFileSync(path.join(next, 'page.js'), '\n// the second version\n');
    fs.appendFileSync(path.join(next, 'page.css'), '\n/* the second version */\n');
    const picture = fs.readdirSync(path.join(next, 'stream/art/cards')).find((n) => n.endsWith('.png'));
    fs.appendFileSync(path.join(next, 'stream/art/cards', picture), Buffer.from([0]));
    const second = version(next);
    assert.notEqual(second.version, first.version);
    for (const entry of fs.readdirSync(site)) fs.rmSync(path.join(site, entry), { recursive: true, force: true });
    for (const entry of fs.readdirSync(next)) fs.cpSync(path.join(next, entry), path.join(site, entry), { recursive: true });
    fs.rmSync(next, { recursive: true, force: true });

    // The old page (its round played) learns of the new version and keeps its picture until the
    // player chooses.
    await page.evaluate(() => { window.stillTheSamePage = true; });
    // What the page does now and then, and when the connection comes back.
    await page.evaluate(() => window.DejinyPage.checkForUpdate());
    await waitFor(page, () => !document.getElementById('update').hidden, { what: 'the offer of the new version' });
    assert.equal(await page.$eval('#update', (e) => e.textContent.replace(/\s+/g, ' ').trim()),
      'Je k dispozici nová verze. Načíst novou verzi');
    assert.equal(await page.evaluate(() => window.stillTheSamePage), true);
    await page.screenshot({ path: path.join(shots, 'app-update-offered.png') });

    const old = [...first.files.values()].filter((n) => ![...second.names.values()].includes(n));
    // Meanwhile a new load gets the new version, all of it, though the old worker still serves.
    const fresh = await browser.newPage();
    try {
      await fresh.goto(`${gateway.origin}/?seed=7`, { waitUntil: 'load' });
      await waitFor(fresh, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the new version\'s home scene' });
      assert.equal(await fresh.evaluate(() => window.DejinyPage.version), second.version);
      const loaded = await fresh.evaluate(() => performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname.slice(1)));
      const mixed = loaded.filter((n) => old.some((o) => n === o || (o.endsWith('/') && n.startsWith(o))));
      assert.deepEqual(mixed, [], 'the new version loaded files of the old one');
      assert.ok(loaded.includes(second.names.get('page.js')), loaded.join(' '));
      assert.equal(await fresh.$eval('#update', (e) => e.hidden), true, 'the new version was offered to itself');
    } finally {
      await fresh.close();
    }

    // The player chooses it (the round's contest form closed first: it holds the page while
    // open): the old page reloads into the new version, whole.
    await page.bringToFront();
    if (await page.$eval('#contest', (d) => d.open)) await page.click('#contest-close');
    await page.click('#update-take');
    let seen = null;
    for (let waited = 0; waited < 60000; waited += 250) {
      seen = await page.evaluate(() => window.DejinyPage && { version: window.DejinyPage.version,
        home: window.DejinyPage.scenes.includes('1 Home'), same: window.stillTheSamePage === true }).catch(() => null);
      if (seen && seen.version === second.version && seen.home) break;
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    assert.deepEqual(seen, { version: second.version, home: true, same: false });
    const reloaded = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname.slice(1)));
    assert.deepEqual(reloaded.filter((n) => old.some((o) => n === o || (o.endsWith('/') && n.startsWith(o)))), []);
  });

  it('ran without page errors', () => {
    assert.deepEqual(faults, []);
  });
});
