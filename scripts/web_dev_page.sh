#!/usr/bin/env bash
# Writes a bare page for trying the web build by hand before the hosting page exists: a canvas,
# window.DejinyPage with the functions the game calls, and ApplicationStart with a test record.
#
# Usage: scripts/web_dev_page.sh OUTDIR
set -euo pipefail
out=$1
mkdir -p "$out"
cat >"$out/index.html" <<'HTML'
<!doctype html>
<html lang="cs"><head><meta charset="utf-8"><title>Dějiny v kartách (developer page)</title>
<style>body{margin:0;background:#222}canvas{display:block;width:100vw;aspect-ratio:16/9}</style></head>
<body><canvas id="canvas" oncontextmenu="event.preventDefault()"></canvas>
<script>
const config = {status: "OK", integrativeContainer: {urnServiceUrl: null}, flashvars: {token: null, sessionTicket: 0},
  engine: {appUrnPath: null}, application: {name: "dejiny", deploymentType: "TEST", version: "1", saveStateEnabled: false,
  saveScoreEnabled: false, saveStateMaxSlots: 0}, player: {nick: null, gender: null, logged: "False", id: 0}};
window.DejinyPage = {
  lines: [], scenes: [], frames: [], contestShown: 0, events: [],
  ready() { this.game.ccall('dejiny_send_message', null, ['string', 'string', 'string'], ['Pomvik', 'ApplicationStart', JSON.stringify(config)]); },
  showContestForm(score) { this.contestShown++; this.game.ccall('dejiny_send_message', null, ['string', 'string', 'string'], ['Pomvik', 'ContestFormClosed', 'true']); },
  frame(ms) { if (!this.firstFrameAt) this.firstFrameAt = performance.now(); this.frames.push(ms); if (this.frames.length > 600) this.frames.shift(); },
  scene(name) { this.scenes.push(name); },
  textInput() {},  // the canvas takes the keys itself here: no phone keyboard, no IME
  log(level, text) { this.lines.push(level + ': ' + text); (level === 'error' ? console.error : console.log)(text); },
};
const args = [];
for (const [k, v] of new URLSearchParams(location.search)) { args.push('--' + k); if (v) args.push(v); }
</script>
<script src="dejiny.js"></script>
<script>createDejiny({canvas: document.getElementById('canvas'), arguments: args, print: (t) => console.log(t), printErr: (t) => console.error(t), onAbort: (w) => console.error('abort: ' + w), onExit: (s) => console.error('exit ' + s + ' ' + new Error().stack)}).then((m) => { DejinyPage.game = m; });</script>
</body></html>
HTML
