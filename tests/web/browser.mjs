// What the page test and the web bench share: Debian's Chromium, headless with a cold profile,
// and the local gateway serving a web build beside its services on one loopback origin.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';

export { PredefinedNetworkConditions, puppeteer };
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const chromium = process.env.DEJINY_CHROMIUM || '/usr/bin/chromium';
export const testUser = 'tester';
export const testPassword = 'dejiny-test';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function settingsValue(file, key) {
  const text = fs.readFileSync(path.join(root, file), 'utf8');
  return JSON.parse(text)[key];
}

// The game's test gateway is 127.0.0.1:PORT of its services settings; serving the page there
// makes page, game and services one origin, as on a school's server.
export function testHostPort() {
  const host = settingsValue('assets/config/services.json', 'testHost');
  const port = Number(String(host).split(':').pop());
  return Number.isInteger(port) ? port : 0;
}

export function applicationUuid() {
  return settingsValue('assets/config/application_config.json', 'UUID');
}

export function temporaryFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `dejiny-${name}-`));
}

// A folder that serves the web build as it is, plus files of the caller's own beside it. The
// build is copied, not linked: the gateway serves nothing that resolves outside its folder.
export function siteWith(webDir, extra = {}) {
  const site = temporaryFolder('site');
  for (const entry of fs.readdirSync(webDir)) {
    if (!(entry in extra)) fs.cpSync(path.join(webDir, entry), path.join(site, entry), { recursive: true });
  }
  for (const [name, text] of Object.entries(extra)) fs.writeFileSync(path.join(site, name), text);
  return site;
}

// Where a web build has one of its files: the build names its large files and its streamed
// folder by their contents and lists them in its page (name=hashed name).
export function builtFile(webDir, name) {
  let html = '';
  try { html = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8'); } catch { return name; }
  const listed = /<meta name="dejiny-files" content="([^"]*)">/.exec(html)?.[1] || '';
  for (const entry of listed.split(/\s+/)) {
    const [from, to] = entry.split('=');
    if (from === name) return to;
    if (from.endsWith('/') && name.startsWith(from)) return to + name.slice(from.length);
  }
  return name;
}

function portFree(port) {
  return new Promise((resolve) => {
    const socket = net.connect({ host: '127.0.0.1', port });
    socket.once('connect', () => { socket.destroy(); resolve(false); });
    socket.once('error', () => resolve(true));
  });
}

export class LocalGateway {
  // Seeds a fresh database with the test user and serves `site`. The preferred port may be held
  // by another run of these tests on the machine: wait for it a while, then take a free one.
  static async start({ program, site, preferredPort = testHostPort(), waitSeconds = 60 }) {
    const folder = temporaryFolder('gateway');
    const db = path.join(folder, 'gateway.db');
    const seed = spawnSync(program, ['seed', '--db', db, '--user', testUser, '--password', testPassword,
      '--uuid', applicationUuid()], { encoding: 'utf8' });
    if (seed.status !== 0) throw new Error(`the gateway's database could not be seeded: ${seed.stderr}`);
    let port = 0;
    if (preferredPort) {
      for (let waited = 0; waited < waitSeconds * 1000; waited += 250) {
        if (await portFree(preferredPort)) { port = preferredPort; break; }
        await sleep(250);
      }
      if (!port) console.warn(`127.0.0.1:${preferredPort} stayed busy; serving on a free port`);
    }
    const gateway = new LocalGateway(program, folder, db, site);
    try {
      await gateway.listen(port);
    } catch (fault) {
      // Taken between the check and the bind.
      if (!port) throw fault;
      await gateway.listen(0);
    }
    return gateway;
  }

  constructor(program, folder, db, site) {
    Object.assign(this, { program, folder, db, site, logFile: path.join(folder, 'gateway.log') });
  }

  listen(port) {
    const log = fs.openSync(this.logFile, 'a');
    this.child = spawn(this.program, ['--port', String(port), '--db', this.db, '--static', this.site],
      { stdio: ['ignore', 'pipe', log] });
    fs.closeSync(log);
    return new Promise((resolve, reject) => {
      let out = '';
      const timer = setTimeout(() => reject(new Error('the gateway did not start in 20 s')), 20000);
      this.child.stdout.on('data', (chunk) => {
        out += chunk;
        const listening = /listening on 127\.0\.0\.1:(\d+)/.exec(out);
        if (listening) {
          clearTimeout(timer);
          this.port = Number(listening[1]);
          this.origin = `http://127.0.0.1:${this.port}`;
          resolve(this);
        }
      });
      this.child.once('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`the gateway ended with ${code}: ${this.log()}`));
      });
    });
  }

  // Ends the server and keeps its database, as a school's connection that drops; listen(port)
  // brings it back on the same origin.
  async halt() {
    if (this.child && this.child.exitCode === null) {
      const ended = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill('SIGTERM');
      await ended;
    }
  }

  log() {
    try { return fs.readFileSync(this.logFile, 'utf8'); } catch { return ''; }
  }

  async stop() {
    if (this.child && this.child.exitCode === null) {
      const ended = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill('SIGTERM');
      await ended;
    }
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

// Headless Chromium with a profile of its own, so every run starts with a cold cache; WebGL
// through the software rasteriser, as on a machine without a GPU.
// A `profile` folder of the caller's own keeps what the browser kept (a visit after a visit);
// it stays when the browser closes with { keepProfile: true }.
export async function launchBrowser({ width = 1280, height = 900, profile: given = null } = {}) {
  const profile = given || temporaryFolder('chromium');
  const args = [
    '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--enable-unsafe-swiftshader', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile, args,
    defaultViewport: { width, height },
  });
  const close = browser.close.bind(browser);
  browser.close = async ({ keepProfile = false } = {}) => {
    await close();
    if (!keepProfile && !given) fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Whether this machine can run the browser at all: a test skips, rather than fails, without it.
export function chromiumStarts() {
  const run = spawnSync(chromium, ['--version'], { encoding: 'utf8' });
  return run.status === 0 && /Chrom/.test(run.stdout);
}

// Exits 77 (the test is skipped) with the reason of the first need not met: [met, why] pairs.
export function skipUnless(needs) {
  for (const [need, why] of needs) {
    if (!need) {
      console.log(`skipped: ${why}`);
      process.exit(77);
    }
  }
}

export async function waitFor(page, predicate, { timeout = 60000, what = 'the condition', arg } = {}) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 100 }, arg);
  } catch (fault) {
    const seen = await page.evaluate(() => {
      const p = window.DejinyPage;
      return p ? { scenes: p.scenes, events: p.events, lastLines: p.lines.slice(-15) } : 'no DejinyPage';
    }).catch(() => 'the page did not answer');
    throw new Error(`waited ${timeout / 1000} s for ${what}; the page saw ${JSON.stringify(seen)}`);
  }
}
