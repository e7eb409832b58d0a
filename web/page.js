// The portal's side of the game: it downloads the game with a progress bar, hands it the page
// configuration, carries the sound switch to it, shows the contest form when the game asks and
// takes the typing for the game's text fields.
// The game calls the functions of window.DejinyPage; the page answers through one exported
// function, dejiny_send_message(object, method, argument).
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);
  const kRoot = 'Pomvik';
  const kMutedKey = 'skolniherna.dejiny.zvuk';
  // Where the first download puts the game's settings record; ?settings=FILE replaces it.
  const kSettingsDir = '/assets/config';
  const kSettingsName = 'application_config.json';
  // Enough frames for a long round at 60 per second; older ones are dropped in one cut.
  const kFrameKeep = 20000;
  const kLineKeep = 5000;
  const kTokenTimeoutMs = 10000;

  let game = null;         // the Emscripten module once its runtime runs
  let gameReady = false;   // the game called ready()
  let started = false;     // ApplicationStart sent
  let config = null;       // the page configuration record to send, once fetched and prepared
  let contestOpen = false;
  let muted = false;
  try { muted = localStorage.getItem(kMutedKey) === 'vypnuto'; } catch (e) { /* storage blocked: sound on */ }

  const page = window.DejinyPage = {
    lines: [], scenes: [], frames: [], contestShown: 0, events: [],
    frameCount: 0,

    ready() {
      performance.mark('dejiny-ready');
      gameReady = true;
      // Called from inside the game's frame: answer after it, not inside it.
      Promise.resolve().then(maybeStart);
    },

    showContestForm() {
      Promise.resolve().then(openContest);
    },

    frame(ms) {
      const frames = page.frames;
      frames.push(ms);
      if (frames.length > 2 * kFrameKeep) frames.splice(0, frames.length - kFrameKeep);
      if (page.frameCount++ === 0) {
        performance.mark('dejiny-first-frame');
        $('loading').classList.add('done');
      }
    },

    scene(name) {
      performance.mark('dejiny-scene:' + name);
      page.scenes.push(String(name));
    },

    log(level, text) {
      const line = String(text);
      const lines = page.lines;
      lines.push(line);
      if (lines.length > 2 * kLineKeep) lines.splice(0, lines.length - kLineKeep);
      const kind = String(level).toLowerCase();
      if (kind.startsWith('err') || kind === '2') console.error(line);
      else if (kind.startsWith('warn') || kind === '1') console.warn(line);
      else console.log(line);
    },

    // The game's memory in bytes (it only grows, so the last reading is the peak); 0 before it runs.
    heapBytes() {
      return game && game.HEAP8 ? game.HEAP8.length : 0;
    },

    // A text field of the game edits, its caret at x, y, width, height in canvas pixels from the
    // top-left (width 0 when not known), masked when it hides its text; or no field edits.
    textInput(editing, masked, x, y, width, height) {
      typingFollows(Boolean(editing), Boolean(masked), x, y, width, height);
    },

    // Sends one message to an object of the game by name; false while the game cannot take it.
    send(objectName, method, argument) {
      if (!game || !game.ccall) return false;
      game.ccall('dejiny_send_message', null, ['string', 'string', 'string'], [objectName, method, String(argument)]);
      return true;
    },
  };

  // --- The game's flags from the page's own address -------------------------------------------
  // The same flags as on the desktop, so one option parser serves both; any other key of the query
  // (a portal's own) is not the game's business.
  function gameArguments() {
    const args = [];
    if (query.has('autoplay')) args.push(query.get('autoplay') ? '--autoplay=' + query.get('autoplay') : '--autoplay');
    for (const name of ['seed', 'rounds', 'scene']) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    }
    if (query.has('editor')) args.push('--editor');
    return args;
  }

  // --- Loading ----------------------------------------------------------------------------------
  const progress = { received: new Map(), total: new Map() };

  function showProgress() {
    let received = 0;
    let total = 0;
    for (const [name, size] of progress.total) {
      total += size;
      received += Math.min(progress.received.get(name) || 0, size);
    }
    const percent = total > 0 ? Math.floor((100 * received) / total) : 0;
    $('bar-fill').style.width = percent + '%';
    $('bar').setAttribute('aria-valuenow', String(percent));
    $('loading-text').textContent = percent < 100 ? `Načítám hru… ${percent} %` : 'Spouštím hru…';
  }

  // The sizes of the program's files as they unpack, which the build writes into the page: a fetch
  // stream counts unpacked bytes, while the host may send them compressed.
  const unpackedSizes = new Map();
  for (const entry of (document.querySelector('meta[name="dejiny-sizes"]')?.content || '').split(/\s+/)) {
    const [name, size] = entry.split('=');
    if (name && Number(size) > 0) unpackedSizes.set(name, Number(size));
  }

  // The program, compiled while it downloads, so that little is left to do when its last byte
  // comes; its bytes are counted into the bar on the way. Null for a build without the file.
  async function compileProgram(name) {
    const response = await fetch(name, { credentials: 'same-origin' });
    if (response.status === 404) return null;
    if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
    const announced = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
    const size = unpackedSizes.get(name) || announced || 0;
    if (size > 0) progress.total.set(name, size);
    if (typeof WebAssembly.compileStreaming !== 'function' || !response.body) {
      const module = await WebAssembly.compile(await response.arrayBuffer());
      if (size > 0) progress.received.set(name, size);
      showProgress();
      return module;
    }
    const reader = response.body.getReader();
    let received = 0;
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.byteLength;
        progress.received.set(name, received);
        showProgress();
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
  }

  // The game's sound output. Opening it takes the browser tens of milliseconds (far more on a slow
  // tablet), so the page opens it while the files download and SDL takes it over at start-up
  // instead of making its own. It stays suspended until the player first touches the page.
  function soundContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    try {
      return new Context();
    } catch (e) {
      return null;  // no sound device: SDL tries again itself and the game plays silent
    }
  }

  // The whole file, with its bytes counted into the bar as they arrive; none for a file the
  // build does not have. XMLHttpRequest's progress counts the bytes on the wire against the
  // announced length, also when the host sends the file compressed, which a fetch stream (it
  // sees the unpacked bytes) cannot.
  function download(name) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open('GET', name);
      request.responseType = 'arraybuffer';
      request.onprogress = (event) => {
        if (!event.lengthComputable) return;
        progress.total.set(name, event.total);
        progress.received.set(name, event.loaded);
        showProgress();
      };
      request.onload = () => {
        if (request.status === 404) resolve(null);
        else if (request.status !== 200) reject(new Error(`${name}: HTTP ${request.status}`));
        else {
          if (progress.total.has(name)) progress.received.set(name, progress.total.get(name));
          showProgress();
          resolve(request.response);
        }
      };
      request.onerror = () => reject(new Error(`${name}: no answer`));
      request.send();
    });
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} could not be loaded`));
      document.head.appendChild(script);
    });
  }

  function fail(message, fault) {
    console.error(message, fault || '');
    const loading = $('loading');
    loading.classList.remove('done');
    loading.classList.add('failed');
    $('loading-text').textContent = message;
  }

  // --- The page configuration ------------------------------------------------------------------
  // page-config.json holds the configuration record the game reads, and under "portal" the
  // page's own settings: the game's application UUID and the gateway to ask for a session token
  // when the record brings none. A token the portal cannot get leaves the game without one: it
  // plays all the same, only without the services.
  async function pageConfig() {
    const response = await fetch('page-config.json');
    if (!response.ok) throw new Error(`page-config.json: HTTP ${response.status}`);
    const record = await response.json();
    if (!record || typeof record !== 'object' || Array.isArray(record)) throw new Error('page-config.json is not an object');
    const portal = record.portal || {};
    delete record.portal;
    if (portal.appUuid && !(record.flashvars && record.flashvars.token)) {
      try {
        record.flashvars = Object.assign({}, record.flashvars, await sessionToken(portal));
      } catch (fault) {
        console.warn('The gateway gave no session token; the game runs without the services.', fault);
      }
    }
    return record;
  }

  async function sessionToken(portal) {
    const gateway = String(portal.gateway || '').replace(/\/+$/, '');
    const envelope = {
      version: 3, headers: [],
      bodies: [{
        targetURI: 'createToken', responseURI: '/1',
        data: [{ appUuid: portal.appUuid, posterEnabled: false, closeButtonEnabled: false, controllerEnabled: false }],
      }],
    };
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), kTokenTimeoutMs);
    try {
      const response = await fetch(gateway + '/rest/Token/amfJson', {
        method: 'POST', headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(envelope), signal: abort.signal,
      });
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      const answer = await response.json();
      const flashvars = answer.bodies[0].data[0].flashvars;
      if (!flashvars || typeof flashvars.token !== 'string') throw new Error('the answer holds no token');
      page.events.push('SessionToken');
      return { token: flashvars.token, sessionTicket: flashvars.sessionTicket | 0 };
    } finally {
      clearTimeout(timer);
    }
  }

  function maybeStart() {
    if (started || !gameReady || !config || !game) return;
    started = true;
    page.send(kRoot, 'ApplicationStart', JSON.stringify(config));
    page.events.push('ApplicationStart');
    if (muted) sendMute();
  }

  // --- Sound ------------------------------------------------------------------------------------
  function showSound() {
    $('sound').setAttribute('aria-checked', String(!muted));
    $('sound-label').textContent = muted ? 'Zvuk vypnutý' : 'Zvuk zapnutý';
  }

  function sendMute() {
    if (page.send(kRoot, 'SoundMute', muted ? 'true' : 'false')) page.events.push('SoundMute:' + muted);
  }

  $('sound').addEventListener('click', () => {
    muted = !muted;
    try { localStorage.setItem(kMutedKey, muted ? 'vypnuto' : 'zapnuto'); } catch (e) { /* kept for this visit */ }
    showSound();
    // Before the game has started, the choice goes along with the start.
    if (started) sendMute();
  });
  showSound();

  $('fullscreen').addEventListener('click', () => {
    const stage = $('stage');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  });

  // --- The contest form -------------------------------------------------------------------------
  const dialog = $('contest');
  const form = $('contest-form');
  const kEmail = /^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$/;
  const checks = [
    ['contest-name', (v) => v.length >= 3 && /\p{L}/u.test(v), 'Napiš své jméno a příjmení.'],
    ['contest-class', (v) => /^\d{1,2}\.?\s*\p{L}?$/u.test(v), 'Napiš třídu, například 6. B.'],
    ['contest-email', (v) => kEmail.test(v), 'Tahle e-mailová adresa nevypadá správně.'],
  ];
  let contestAnswered = true;

  // The game asks with a score of 0 whatever the round brought; the form does not show it.
  function openContest() {
    // Once per run: a second request is answered at once, without a form.
    if (page.contestShown > 0 || contestOpen) {
      answerContest(false);
      return;
    }
    page.contestShown++;
    contestOpen = true;
    contestAnswered = false;
    form.reset();
    for (const [id] of checks) { $(id).removeAttribute('aria-invalid'); $(id + '-error').textContent = ''; }
    $('contest-note').textContent = '';
    $('contest-send').disabled = false;
    dialog.showModal();
    $('contest-name').focus();
  }

  function answerContest(shown) {
    page.send(kRoot, 'ContestFormClosed', shown ? 'true' : 'false');
    page.events.push('ContestFormClosed:' + shown);
  }

  function valid() {
    let first = null;
    for (const [id, check, message] of checks) {
      const ok = check($(id).value.trim());
      $(id).setAttribute('aria-invalid', String(!ok));
      $(id + '-error').textContent = ok ? '' : message;
      if (!ok && !first) first = $(id);
    }
    if (first) first.focus();
    return !first;
  }

  // A fault whose message is meant for the player.
  class PageFault extends Error {}
  const kNotSent = 'Přihlášku se nepodařilo odeslat. Zkus to prosím později.';

  // Entries go to the container's service address of the configuration record; a page without
  // one says so instead of pretending it sent anything.
  async function sendEntry() {
    const url = config && config.integrativeContainer && config.integrativeContainer.urnServiceUrl;
    if (!url) throw new PageFault('Přihlášky se tady zatím nepřijímají.');
    const entry = {
      game: 'Dějiny v kartách',
      name: $('contest-name').value.trim(),
      class: $('contest-class').value.trim(),
      email: $('contest-email').value.trim(),
    };
    const response = await fetch(url, {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(entry),
    });
    if (!response.ok) throw new PageFault(kNotSent);
  }

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    if (!valid()) return;
    $('contest-send').disabled = true;
    $('contest-note').textContent = 'Odesílám…';
    try {
      await sendEntry();
      $('contest-note').textContent = 'Děkujeme, přihláška je odeslaná!';
      page.events.push('ContestEntrySent');
      setTimeout(() => dialog.close(), 1200);
    } catch (fault) {
      $('contest-note').textContent = fault instanceof PageFault ? fault.message : kNotSent;
      $('contest-send').disabled = false;
    }
  });
  $('contest-close').addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    contestOpen = false;
    if (!contestAnswered) {
      contestAnswered = true;
      answerContest(true);
    }
    $('canvas').focus();
  });
  // Typing in the form is the form's: the game's keyboard handlers listen higher up.
  for (const type of ['keydown', 'keyup', 'keypress']) dialog.addEventListener(type, (e) => e.stopPropagation());

  // --- Start ------------------------------------------------------------------------------------
  const canvas = $('canvas');
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    fail('Grafika prohlížeče se zastavila. Obnov prosím stránku.');
  });

  // --- Typing into the game ---------------------------------------------------------------------
  // Keys reach the game only while the canvas has the focus (a press on it does not give it the
  // focus by itself: the game takes the press), else Tab walks into the page's buttons and Enter
  // presses them. A canvas takes no text from a phone's keyboard or an IME, nor text inserted
  // without key events, so while a text field of the game edits, the page's own input over the
  // field has the focus: its text goes to the game as typed text, its editing keys as keys.
  const typing = $('typing');
  const kEditKeys = new Set(['Backspace', 'Delete', 'Enter', 'Tab', 'Escape', 'ArrowLeft', 'ArrowRight',
    'ArrowUp', 'ArrowDown', 'Home', 'End', 'ShiftLeft', 'ShiftRight']);
  // Far more than a field holds: a long paste must not overflow the game's stack on its way in.
  const kTypedMax = 256;
  let typingOn = false;
  let pressing = false;  // a pointer is down on the canvas
  let composing = false;

  function toGame(name, types, args) {
    if (game && game.ccall) game.ccall(name, null, types, args);
  }

  const capped = (text) => Array.from(text).slice(0, kTypedMax).join('');

  function flushTyped() {
    if (composing) return;
    const text = typing.value;
    typing.value = '';
    if (text) toGame('dejiny_type_text', ['string'], [capped(text)]);
  }

  function focusTyping() {
    if (typingOn && document.activeElement !== typing) typing.focus();
  }

  function typingFollows(editing, masked, x, y, width, height) {
    // A password's input keeps it from the keyboard's suggestions and from what the keyboard learns.
    const type = masked ? 'password' : 'text';
    if (typing.type !== type) typing.type = type;
    if (editing && width > 0 && height > 0) {
      // Canvas pixels to the stage's CSS pixels; in full screen the picture is letterboxed.
      const box = canvas.getBoundingClientRect();
      const scale = Math.min(box.width / canvas.width, box.height / canvas.height) || 1;
      Object.assign(typing.style, {
        left: `${(box.width - canvas.width * scale) / 2 + x * scale}px`,
        top: `${(box.height - canvas.height * scale) / 2 + y * scale}px`,
        width: `${Math.max(1, width * scale)}px`,
        height: `${Math.max(1, height * scale)}px`,
      });
    }
    if (editing === typingOn) return;
    typingOn = editing;
    composing = false;
    typing.value = '';
    // A finger still down takes the focus there on its release: a phone opens its keyboard only
    // for a focus within the player's gesture.
    if (editing && !pressing) focusTyping();
    if (!editing && document.activeElement === typing) canvas.focus({ preventScroll: true });
  }

  canvas.addEventListener('pointerdown', () => {
    pressing = true;
    // What an IME still composes belongs to the field it was typed for, before the press moves on.
    if (composing) typing.blur();
    if (document.activeElement !== typing) canvas.focus({ preventScroll: true });
  });
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, () => {
      if (!pressing) return;
      pressing = false;
      focusTyping();
    });
  }

  const keyName = (e) => (e.key === 'Shift' ? e.code : e.key);
  typing.addEventListener('keydown', (e) => {
    // An IME's keys are its own.
    if (e.isComposing || e.keyCode === 229) return;
    const name = keyName(e);
    if (!kEditKeys.has(name)) return;
    e.preventDefault();
    flushTyped();
    toGame('dejiny_type_key', ['string', 'number', 'number'], [name, 1, e.repeat ? 1 : 0]);
  });
  typing.addEventListener('keyup', (e) => {
    const name = keyName(e);
    if (kEditKeys.has(name)) toGame('dejiny_type_key', ['string', 'number', 'number'], [name, 0, 0]);
  });
  typing.addEventListener('input', (e) => {
    if (!e.isComposing) flushTyped();
  });
  typing.addEventListener('compositionstart', () => { composing = true; });
  typing.addEventListener('compositionupdate', (e) => {
    const text = capped(e.data || '');
    toGame('dejiny_type_composition', ['string', 'number'], [text, Array.from(text).length]);
  });
  typing.addEventListener('compositionend', () => {
    composing = false;
    toGame('dejiny_type_composition', ['string', 'number'], ['', 0]);
    flushTyped();
  });

  function replaceSettings(module, text) {
    try {
      module.FS_unlink(kSettingsDir + '/' + kSettingsName);
    } catch (e) { /* a build without the file: the page's record is the only one */ }
    module.FS_createDataFile(kSettingsDir, kSettingsName, text, true, true);
  }

  async function start() {
    const settings = query.has('settings')
      ? fetch(query.get('settings')).then((r) => {
        if (!r.ok) throw new Error(`${query.get('settings')}: HTTP ${r.status}`);
        return r.text();
      })
      : Promise.resolve(null);
    pageConfig().then((record) => { config = record; maybeStart(); })
      .catch((fault) => fail('Nastavení stránky se nepodařilo načíst.', fault));
    const files = Promise.all([
      compileProgram('dejiny.wasm'), download('dejiny.data'), settings, loadScript('dejiny.js'),
    ]);
    const audioContext = soundContext();
    const [program, data, settingsText] = await files;
    performance.mark('dejiny-downloaded');
    if (!program) throw new Error('dejiny.wasm is missing');
    if (typeof window.createDejiny !== 'function') throw new Error('dejiny.js does not define createDejiny');
    $('loading-text').textContent = 'Spouštím hru…';
    const options = {
      canvas,
      arguments: gameArguments(),
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program),
          (fault) => fail('Hru se nepodařilo spustit. Obnov prosím stránku.', fault));
        return {};
      },
      locateFile: (path) => path,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus: (text) => {
        // The game's own loader reports files it fetches itself as "… (received/total)".
        const counted = /\((\d+)\/(\d+)\)/.exec(text || '');
        if (counted && !data) {
          progress.total.set('emscripten', Number(counted[2]));
          progress.received.set('emscripten', Number(counted[1]));
          showProgress();
        }
      },
      monitorRunDependencies: (left) => {
        if (left === 0) $('loading-text').textContent = 'Spouštím hru…';
      },
      // The first download's files are in place now, and the game's main() comes next.
      onRuntimeInitialized: () => {
        performance.mark('dejiny-runtime');
        if (settingsText !== null) replaceSettings(options, settingsText);
        game = options;
        maybeStart();
      },
      onAbort: (what) => fail('Hra se zastavila chybou. Obnov prosím stránku.', what),
    };
    if (data) options.getPreloadedPackage = () => data;
    if (audioContext) options.SDL2 = { audioContext };
    const module = await window.createDejiny(options);
    game = module;
    maybeStart();
  }

  start().catch((fault) => fail('Hru se nepodařilo načíst. Zkontroluj připojení a obnov stránku.', fault));
})();
