// Gives a packaged web build (scripts/web_package.sh) its version: the large files and the
// streamed folder get names by their contents (dejiny.0123456789abcdef.wasm, stream-…/), the page
// refers to them and lists them for its script (meta dejiny-files), and the service worker learns
// the version and the files to keep. A name then always means the same bytes: a browser may keep
// such a file for good, and two versions never share one.
//
//   node scripts/web_version.mjs OUTDIR
//
// unversion(OUTDIR) turns a versioned folder back into plain names (a test builds a second
// version from the first that way).
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// In the order they are named: a file that names others comes after them.
const kIcons = ['icon-180.png', 'icon-192.png', 'icon-512.png'];
const kHashed = [...kIcons, 'manifest.json', 'dejiny.js', 'dejiny.wasm', 'dejiny.data', 'dejiny-home.pack', 'page.js',
  'page.css'];
const kStream = 'stream/';
const kHashLength = 16;

const digest = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function walk(folder, prefix = '') {
  const found = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const rel = prefix + entry.name;
    if (entry.isDirectory()) found.push(...walk(path.join(folder, entry.name), rel + '/'));
    else found.push(rel);
  }
  return found;
}

// A folder's hash: its files' paths and contents.
function folderHash(folder) {
  const whole = crypto.createHash('sha256');
  for (const rel of walk(folder)) whole.update(rel + '\0' + digest(fs.readFileSync(path.join(folder, rel))) + '\n');
  return whole.digest('hex').slice(0, kHashLength);
}

const hashedName = (name, hash) => {
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
};

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Every reference to `from` as a whole name in quotes (an attribute, a JSON string) becomes `to`.
function renameIn(text, from, to) {
  return text.replace(new RegExp(`(["'])${escaped(from)}\\1`, 'g'), `$1${to}$1`);
}

function rewrite(file, change) {
  if (fs.existsSync(file)) fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
}

function meta(html, name, content) {
  return html.replace(new RegExp(`<meta name="${name}" content="[^"]*">`), `<meta name="${name}" content="${content}">`);
}

export function version(out) {
  const names = new Map();
  for (const name of kHashed) {
    const file = path.join(out, name);
    if (!fs.existsSync(file)) continue;
    if (name === 'manifest.json') {
      rewrite(file, (text) => [...names].reduce((t, [from, to]) => renameIn(t, from, to), text));
    }
    const to = hashedName(name, digest(fs.readFileSync(file)).slice(0, kHashLength));
    fs.renameSync(file, path.join(out, to));
    names.set(name, to);
  }
  if (fs.existsSync(path.join(out, kStream))) {
    const to = `stream-${folderHash(path.join(out, kStream))}/`;
    fs.renameSync(path.join(out, kStream), path.join(out, to));
    names.set(kStream, to);
  }
  const listed = [...names].map(([from, to]) => `${from}=${to}`).join(' ');
  const versionHash = digest(listed).slice(0, kHashLength);
  rewrite(path.join(out, 'index.html'), (html) => {
    let text = html;
    for (const [from, to] of names) text = renameIn(text, from, to);
    return meta(meta(text, 'dejiny-files', listed), 'dejiny-version', versionHash);
  });
  // The worker keeps the files named here on installing; the streamed ones as they come.
  const kept = [...names.values()].filter((n) => !n.endsWith('/'));
  if (fs.existsSync(path.join(out, 'page-config.json'))) kept.push('page-config.json');
  rewrite(path.join(out, 'sw.js'), (text) => text
    .replace(/^const kVersion = .*;$/m, `const kVersion = '${versionHash}';`)
    .replace(/^const kFiles = .*;$/m, `const kFiles = ${JSON.stringify(kept)};`));
  return { version: versionHash, names };
}

// The names the page lists, back to the plain ones.
export function unversion(out) {
  const html = fs.readFileSync(path.join(out, 'index.html'), 'utf8');
  const listed = /<meta name="dejiny-files" content="([^"]*)">/.exec(html)?.[1] || '';
  const names = listed.split(/\s+/).filter(Boolean).map((entry) => entry.split('='));
  for (const [from, to] of names) fs.renameSync(path.join(out, to), path.join(out, from));
  const back = (text) => names.reduce((t, [from, to]) => renameIn(t, to, from), text);
  rewrite(path.join(out, 'manifest.json'), back);
  rewrite(path.join(out, 'index.html'), (text) => meta(meta(back(text), 'dejiny-files', ''), 'dejiny-version', ''));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const out = process.argv[2];
  if (!out || !fs.existsSync(path.join(out, 'index.html'))) {
    console.error('usage: node scripts/web_version.mjs OUTDIR (a packaged web build with its index.html)');
    process.exit(2);
  }
  const { version: v } = version(out);
  console.log(`web: version ${v}`);
}
