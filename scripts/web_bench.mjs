// make web-bench: what the web build costs a school's browser, measured in headless Chromium
// (software GL) from loopback with a cold cache every run.
//
//   node scripts/web_bench.mjs [BUILD_WEB_DIR] [GATEWAY_PROGRAM] [--runs N]
//
// Prints the build's bytes by type (raw, and as brotli -q 11 per file, as a host would send them),
// the bytes fetched before the first interactive frame and before the first card on the table,
// the time from navigation to the first interactive frame (median of the runs), the same with
// DevTools' slow-4G network and a 4x CPU slowdown, the frame time median and 99th percentile
// during a bot round (the page's DejinyPage.frames), and the peak of the game's wasm heap.
//
// "The first interactive frame" is the first frame the game draws: its start scene takes a tap
// from then on. The home scene's arrival is printed beside it. The first download's second part
// (dejiny-home.pack), which the game fetches after that frame, counts as first-download data.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  LocalGateway, PredefinedNetworkConditions, builtFile, launchBrowser, root, temporaryFolder, waitFor,
} from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 5;
const webDir = path.resolve(args[0] || path.join(root, 'build/web'));
const gatewayProgram = path.resolve(args[1] || path.join(root, 'build/release/tools/gateway/dejiny-gateway'));
if (!fs.existsSync(path.join(webDir, builtFile(webDir, 'dejiny.js')))) {
  console.error(`no web build in ${webDir}: run make web`);
  process.exit(1);
}

const KiB = (bytes) => (bytes / 1024).toFixed(1).padStart(8) + ' KiB';
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

// --- The files ----------------------------------------------------------------------------------
const haveBrotliTool = spawnSync('brotli', ['--version']).status === 0;
function brotli(file) {
  if (haveBrotliTool) {
    const run = spawnSync('brotli', ['-q', '11', '-c', file], { maxBuffer: 256 * 1024 * 1024 });
    if (run.status === 0) return run.stdout;
  }
  return zlib.brotliCompressSync(fs.readFileSync(file), {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24 },
  });
}

function walk(folder, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    const rel = prefix + entry.name;
    if (entry.isDirectory()) files.push(...walk(full, rel + '/'));
    else if (fs.statSync(full).isFile()) files.push({ rel, full });
  }
  return files;
}

function kindOf(rel) {
  const ext = path.extname(rel).slice(1).toLowerCase();
  const kinds = { js: 'js', mjs: 'js', wasm: 'wasm', data: 'data', pack: 'data', html: 'html', css: 'css', json: 'json',
    png: 'image', jpg: 'image', jpeg: 'image', webp: 'image', svg: 'image', ogg: 'audio', wav: 'audio',
    mp3: 'audio', ttf: 'font', otf: 'font', woff: 'font', woff2: 'font' };
  return kinds[ext] || 'other';
}

// The site as a host serves it: every file beside its brotli -q 11 form (FILE.br), which the
// gateway sends to a browser that takes br, so the wire carries what the sizes count.
const files = new Map();
const site = temporaryFolder('bench-site');
for (const { rel, full } of walk(webDir)) {
  if (rel.endsWith('.br')) continue;
  const packed = brotli(full);
  const served = path.join(site, rel);
  fs.mkdirSync(path.dirname(served), { recursive: true });
  fs.copyFileSync(full, served);  // the gateway serves nothing that resolves outside its folder
  fs.writeFileSync(served + '.br', packed);
  files.set('/' + rel, { rel, raw: fs.statSync(full).size, br: packed.length, kind: kindOf(rel) });
}
// The streamed folder: stream/, or stream-HASH/ in a versioned build.
const streamed = (rel) => /^stream(-[0-9a-f]{16})?\//.test(rel);
// A request's path as the server maps it to a file.
const fileOf = (url) => {
  let p = decodeURIComponent(new URL(url).pathname);
  if (p.endsWith('/')) p += 'index.html';
  return files.get(p);
};

function printSizes() {
  const groups = new Map();
  for (const f of files.values()) {
    const where = streamed(f.rel) ? 'streamed' : 'first download';
    const key = `${where} ${f.kind}`;
    const g = groups.get(key) || { where, kind: f.kind, n: 0, raw: 0, br: 0 };
    g.n++;
    g.raw += f.raw;
    g.br += f.br;
    groups.set(key, g);
  }
  console.log('\nBytes by type (brotli -q 11 per file)');
  console.log('  where           type     files          raw       brotli');
  let raw = 0;
  let br = 0;
  for (const g of [...groups.values()].sort((a, b) => (a.where + a.kind).localeCompare(b.where + b.kind))) {
    console.log(`  ${g.where.padEnd(15)} ${g.kind.padEnd(6)} ${String(g.n).padStart(6)} ${KiB(g.raw)} ${KiB(g.br)}`);
    raw += g.raw;
    br += g.br;
  }
  console.log(`  ${'all'.padEnd(22)} ${String(files.size).padStart(6)} ${KiB(raw)} ${KiB(br)}`);
  console.log('  the first download, file by file:');
  for (const f of [...files.values()].filter((x) => !streamed(x.rel)).sort((a, b) => b.br - a.br)) {
    console.log(`    ${f.rel.padEnd(24)} ${KiB(f.raw)} ${KiB(f.br)}`);
  }
  const code = [...files.values()].filter((f) => /^dejiny(\.[0-9a-f]{16})?\.(wasm|js)$/.test(f.rel))
    .reduce((sum, f) => sum + f.br, 0);
  console.log(`  code (dejiny.wasm + dejiny.js) as brotli: ${KiB(code)}`);
}

// --- One cold load --------------------------------------------------------------------------------
// Resource timings of the page, its marks, and the bytes (brotli, per the files) of what finished
// by each moment.
async function coldLoad(origin, { query = '', throttled = false, untilCard = false, round = false } = {}) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => performance.setResourceTimingBufferSize(5000));
    if (throttled) {
      await page.emulateNetworkConditions(PredefinedNetworkConditions['Slow 4G']);
      await page.emulateCPUThrottling(4);
    }
    await page.goto(`${origin}/${query}`, { waitUntil: 'domcontentloaded' });
    const limit = throttled ? 120000 : 60000;
    await waitFor(page, () => performance.getEntriesByName('dejiny-first-frame').length > 0,
      { what: 'the first frame', timeout: limit });
    await waitFor(page, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene', timeout: limit });
    let frames = [];
    let heap = 0;
    if (untilCard || round) {
      await waitFor(page, () => window.DejinyPage.scenes.includes('2 Game'), { what: 'the game scene', timeout: limit });
    }
    if (round) {
      const start = await page.evaluate(() => window.DejinyPage.frames.length);
      for (let waited = 0; waited < 180000; waited += 1000) {
        heap = Math.max(heap, await page.evaluate(() => window.DejinyPage.heapBytes()));
        const done = await page.evaluate(() => window.DejinyPage.lines.some((l) => l.startsWith('Autoplay: round 1')));
        if (done) break;
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
      frames = await page.evaluate((from) => window.DejinyPage.frames.slice(from), start);
      heap = Math.max(heap, await page.evaluate(() => window.DejinyPage.heapBytes()));
    } else if (untilCard) {
      // The first card's picture follows the deal: let what it needs arrive.
      await new Promise((resolve) => setTimeout(resolve, 1500));
    }
    const seen = await page.evaluate(() => {
      const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? null;
      const nav = performance.getEntriesByType('navigation')[0];
      return {
        firstFrame: mark('dejiny-first-frame'),
        downloaded: mark('dejiny-downloaded'),
        runtime: mark('dejiny-runtime'),
        home: mark('dejiny-scene:1 Home'),
        game: mark('dejiny-scene:2 Game'),
        resources: [
          { name: location.href, end: nav.responseEnd, transfer: nav.transferSize },
          ...performance.getEntriesByType('resource').map((r) => ({ name: r.name, end: r.responseEnd, transfer: r.transferSize })),
        ],
      };
    });
    seen.frames = frames;
    seen.heap = heap;
    return seen;
  } finally {
    await browser.close();
  }
}

// A visit of a browser that has been here before: the first visit installs the game (its
// service worker keeps the files), then the browser starts again on the same profile and comes
// back throttled, with the page's and the worker's network both slowed. The bytes over the
// network are what the gateway sent meanwhile (brotli where the file has a .br beside it), and
// the services' calls it answered.
async function repeatVisit(origin, gateway, { offline = false } = {}) {
  const profile = temporaryFolder('bench-profile');
  try {
    let browser = await launchBrowser({ profile });
    try {
      const page = await browser.newPage();
      await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
      await waitFor(page, () => window.DejinyPage.events.includes('Installed') && navigator.serviceWorker.controller,
        { what: 'the service worker', timeout: 60000 });
      await waitFor(page, () => caches.keys().then((k) => k.length > 0), { what: 'the kept files' });
      // The worker keeps what it is told after taking over; give it a moment.
      await new Promise((resolve) => setTimeout(resolve, 1500));
    } finally {
      await browser.close({ keepProfile: true });
    }
    browser = await launchBrowser({ profile });
    try {
      if (offline) await gateway.halt();
      const from = gateway.log().length;
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => performance.setResourceTimingBufferSize(5000));
      await page.emulateNetworkConditions(PredefinedNetworkConditions['Slow 4G']);
      await page.emulateCPUThrottling(4);
      // The worker's own requests (the page's revalidation) are throttled as well.
      const throttleWorker = async (target) => {
        if (target.type() !== 'service_worker') return;
        const session = await target.createCDPSession();
        await session.send('Network.enable');
        const slow = PredefinedNetworkConditions['Slow 4G'];
        await session.send('Network.emulateNetworkConditions', { offline: false, latency: slow.latency,
          downloadThroughput: slow.download, uploadThroughput: slow.upload });
      };
      browser.on('targetcreated', (t) => { throttleWorker(t).catch(() => {}); });
      for (const t of browser.targets()) await throttleWorker(t).catch(() => {});
      const query = offline ? '?autoplay&seed=7' : '';
      await page.goto(`${origin}/${query}`, { waitUntil: 'domcontentloaded' });
      await waitFor(page, () => performance.getEntriesByName('dejiny-first-frame').length > 0,
        { what: 'the first frame', timeout: 120000 });
      await waitFor(page, () => window.DejinyPage.scenes.includes('1 Home'), { what: 'the home scene', timeout: 120000 });
      let roundPlayed = null;
      if (offline) {
        await waitFor(page, () => window.DejinyPage.lines.some((l) => l.startsWith('Autoplay: round 1')),
          { what: 'the bot round offline', timeout: 240000 });
        roundPlayed = await page.evaluate(() => ({
          line: window.DejinyPage.lines.find((l) => l.startsWith('Autoplay: round 1')),
          offlineShown: !document.getElementById('offline').hidden,
        }));
      } else {
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
      const firstFrame = await page.evaluate(() => performance.getEntriesByName('dejiny-first-frame')[0].startTime);
      let bytes = 0;
      const sent = [];
      for (const match of gateway.log().slice(from).matchAll(/^gateway: (\S+) (\S+) -> (\d+)( br)?/gm)) {
        const f = match[1] === 'GET' ? files.get(decodeURIComponent(match[2]).replace(/\/$/, '/index.html')) : null;
        bytes += f ? (match[4] ? f.br : f.raw) : 0;
        // A service's call (its envelope and answer are a few hundred bytes) is logged by its name.
        sent.push(f ? `${match[1]} ${match[2]}` : `${match[1]} ${match[2]} (a service call)`);
      }
      return { firstFrame, bytes, sent, roundPlayed };
    } finally {
      await browser.close();
      if (offline) await gateway.listen(gateway.port);
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Bytes of what had arrived by `moment` (ms after navigation), as brotli and raw.
function bytesBy(seen, moment) {
  let br = 0;
  let raw = 0;
  const names = [];
  for (const r of seen.resources) {
    if (r.end > moment) continue;
    const f = fileOf(r.name);
    if (!f) continue;
    br += f.br;
    raw += f.raw;
    names.push(f.rel);
  }
  return { br, raw, names };
}

// The moment the first card picture the game fetched in its game scene had arrived, or the
// scene's own start when every picture it needed was there before.
function firstCardMoment(seen) {
  const pictures = seen.resources.filter((r) => {
    const f = fileOf(r.name);
    return f && streamed(f.rel) && f.kind === 'image';
  });
  const after = pictures.filter((r) => r.end >= seen.game).sort((a, b) => a.end - b.end);
  const before = pictures.filter((r) => r.end < seen.game);
  return after.length && !before.length ? after[0].end : seen.game;
}

// --- Run ---------------------------------------------------------------------------------------------
const gateway = await LocalGateway.start({ program: gatewayProgram, site });
try {
  console.log(`Web bench: ${webDir}, ${runs} cold runs each, headless Chromium (software GL), ${gateway.origin}`);
  printSizes();

  const loopback = [];
  for (let i = 0; i < runs; i++) loopback.push(await coldLoad(gateway.origin));
  const first = loopback.map((s) => s.firstFrame);
  const home = loopback.map((s) => s.home);
  const atFirst = bytesBy(loopback[0], loopback[0].firstFrame);
  console.log('\nLoopback, cold cache');
  console.log(`  navigation to the first interactive frame: median ${median(first).toFixed(0)} ms  (runs: ${first.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`  navigation to the home scene "1 Home":     median ${median(home).toFixed(0)} ms`);
  console.log(`  of it: downloads done at median ${median(loopback.map((s) => s.downloaded)).toFixed(0)} ms, `
    + `the wasm runtime up at ${median(loopback.map((s) => s.runtime)).toFixed(0)} ms, the game's start-up to its first frame after`);
  console.log(`  bytes to the first interactive frame: ${KiB(atFirst.br)} brotli, ${KiB(atFirst.raw)} raw (${atFirst.names.join(', ')})`);

  const throttled = [];
  for (let i = 0; i < runs; i++) throttled.push(await coldLoad(gateway.origin, { throttled: true }));
  console.log('\nThrottled: DevTools slow 4G network, 4x CPU slowdown, cold cache');
  console.log(`  navigation to the first interactive frame: median ${median(throttled.map((s) => s.firstFrame)).toFixed(0)} ms  (runs: ${throttled.map((s) => s.firstFrame.toFixed(0)).join(', ')})`);
  console.log(`  navigation to the home scene "1 Home":     median ${median(throttled.map((s) => s.home)).toFixed(0)} ms`);
  console.log(`  of it: downloads done at median ${median(throttled.map((s) => s.downloaded)).toFixed(0)} ms, `
    + `the wasm runtime up at ${median(throttled.map((s) => s.runtime)).toFixed(0)} ms`);

  const repeats = [];
  for (let i = 0; i < runs; i++) repeats.push(await repeatVisit(gateway.origin, gateway));
  console.log('\nA repeat visit (installed the visit before), throttled: slow 4G for the page and its worker, 4x CPU');
  console.log(`  navigation to the first interactive frame: median ${median(repeats.map((r) => r.firstFrame)).toFixed(0)} ms  (runs: ${repeats.map((r) => r.firstFrame.toFixed(0)).join(', ')})`);
  console.log(`  over the network: median ${KiB(median(repeats.map((r) => r.bytes)))} of files, ${repeats[0].sent.length} requests (${repeats[0].sent.join(', ')}); each request's headers add a few hundred bytes`);

  const offline = await repeatVisit(gateway.origin, gateway, { offline: true });
  console.log('\nOffline (the gateway stopped), a reload of the installed game with the bot, throttled CPU');
  console.log(`  first frame at ${offline.firstFrame.toFixed(0)} ms; ${offline.roundPlayed.line}; the offline line shown: ${offline.roundPlayed.offlineShown}; requests that reached the server: ${offline.sent.length}`);

  const round = await coldLoad(gateway.origin, { query: '?autoplay&seed=7', round: true });
  const cardMoment = firstCardMoment(round);
  const atCard = bytesBy(round, cardMoment);
  console.log('\nA bot round (?autoplay&seed=7), loopback');
  console.log(`  bytes to the first card on the table: ${KiB(atCard.br)} brotli, ${KiB(atCard.raw)} raw, ${atCard.names.length} files`);
  if (round.frames.length) {
    console.log(`  frame time in the game: median ${median(round.frames).toFixed(2)} ms, 99th percentile ${percentile(round.frames, 99).toFixed(2)} ms over ${round.frames.length} frames`);
  } else {
    console.log('  frame time: the game reported no frames');
  }
  console.log(`  wasm heap peak: ${(round.heap / (1024 * 1024)).toFixed(1)} MiB`);
} finally {
  await gateway.stop();
  fs.rmSync(site, { recursive: true, force: true });
}
