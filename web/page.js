// The portal's side of the game: it downloads the game with a progress bar, hands it the page
// configuration, carries the sound switch to it, shows the contest form when the game asks and
// takes the typing for the game's text fields, and brings a teacher's own deck to it.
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
    lines: [], scenes: [], frames: [], contestShown: 0, events: [], deckReports: [], said: [], copied: [],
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
      if (String(name) === '1 Home') installApp();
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

    // One line of what the game does, in words, for the live region a screen reader reads out.
    say(line) {
      sayAloud(String(line));
    },

    // Puts a plain text (the round's result) on the clipboard; the live region says whether it worked.
    copyText(text) {
      copyToClipboard(String(text));
    },

    // The name the build gave one of its files (a content-hashed one), or the name itself.
    fileUrl(name) {
      return fileUrl(String(name));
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
    for (const name of ['seed', 'rounds', 'teams', 'scene']) {
      if (query.has(name)) args.push('--' + name, query.get(name));
    }
    if (query.has('editor')) args.push('--editor');
    return args;
  }

  // --- The build's file names ----------------------------------------------------------------------
  // The build names its large files by their contents (dejiny.1a2b….wasm) and lists them in the
  // page, name=hashed name; a page without the list (a developer's) uses the plain names.
  const hashedNames = new Map();
  for (const entry of (document.querySelector('meta[name="dejiny-files"]')?.content || '').split(/\s+/)) {
    const at = entry.indexOf('=');
    if (at > 0) hashedNames.set(entry.slice(0, at), entry.slice(at + 1));
  }
  function fileUrl(name) {
    return hashedNames.get(name) || name;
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
    const response = await fetch(fileUrl(name), { credentials: 'same-origin' });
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
      request.open('GET', fileUrl(name));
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
    if (response.headers.get('Dejiny-Offline')) showOffline(true);
    const record = await response.json();
    if (!record || typeof record !== 'object' || Array.isArray(record)) throw new Error('page-config.json is not an object');
    const portal = record.portal || {};
    delete record.portal;
    if (portal.appUuid && !(record.flashvars && record.flashvars.token)) {
      try {
        record.flashvars = Object.assign({}, record.flashvars, await sessionToken(portal));
      } catch (fault) {
        // A fetch that gets no answer at all fails with a TypeError: no connection.
        if (fault instanceof TypeError) showOffline(true);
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
    sendReducedMotion();
    gameStarted.resolve(game);
  }

  // --- Motion -----------------------------------------------------------------------------------
  // The browser's wish for reduced motion is the game's default for it; the player's own choice
  // in the game's comfort panel stands over it.
  const motionQuery = typeof window.matchMedia === 'function' ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  function sendReducedMotion() {
    if (!motionQuery || !motionQuery.matches) return;
    if (page.send(kRoot, 'ReducedMotion', 'true')) page.events.push('ReducedMotion:true');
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

  // --- Phones -------------------------------------------------------------------------------------
  // Held sideways (page.css says when), the game's frame is the whole screen: the page scrolls its
  // header and texts away, and the frame's own button takes the game to the full screen, turned
  // sideways where the phone lets a page hold it so. Where a page cannot have the full screen (an
  // iPhone's Safari) the button stays hidden.
  const kPhoneSideways = '(orientation: landscape) and (pointer: coarse) and (max-height: 31.25rem)';
  const sideways = window.matchMedia(kPhoneSideways);
  const frame = $('stage-frame');
  const phoneFullscreen = $('phone-fullscreen');

  function showGameWhole() {
    if (sideways.matches && !document.fullscreenElement) frame.scrollIntoView({ block: 'start' });
  }

  function showPhoneFullscreen() {
    phoneFullscreen.hidden = !(document.fullscreenEnabled && frame.requestFullscreen);
    phoneFullscreen.setAttribute('aria-pressed', String(document.fullscreenElement === frame));
  }

  async function togglePhoneFullscreen() {
    if (document.fullscreenElement) {
      await document.exitFullscreen().catch(() => {});
      return;
    }
    try {
      await frame.requestFullscreen({ navigationUI: 'hide' });
    } catch (e) {
      return;  // refused: the frame still fills the screen
    }
    try {
      await screen.orientation.lock('landscape');
    } catch (e) { /* not every phone lets a page hold its orientation */ }
  }

  phoneFullscreen.addEventListener('click', togglePhoneFullscreen);
  document.addEventListener('fullscreenchange', () => {
    showPhoneFullscreen();
    showGameWhole();
  });
  sideways.addEventListener('change', showGameWhole);
  showPhoneFullscreen();
  showGameWhole();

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

  // --- A teacher's own deck -----------------------------------------------------------------------
  // A deck is a CSV file (nazev,rok,skupina,vysvetleni,zdroj and an optional obrazek) and the PNG
  // or SVG pictures it names. It comes from the file chooser, from files dropped on the page, or
  // from ?deck=URL. The game's own checker (dejiny_check_deck) judges it; a deck that can be
  // played is kept in this browser (IndexedDB) and written into the game's file system as its
  // user decks folder, where the game's deck list finds it, and it becomes the player's choice.
  // Nothing goes anywhere: the only requests are the ?deck= deck's and its pictures'.
  const kDecksFolder = '/decks';
  const kDeckMaxBytes = 1 << 20;         // the game's own limit for a deck file
  const kPictureMaxBytes = 8 << 20;      // a picture file, as the game itself takes one
  const kPictureMaxSide = 1024;          // pictures are drawn at most this large on either side
  const kPictureMaxPixels = 4096 * 4096; // a PNG announcing more is not even unpacked
  const kPicturesMax = 500;
  const kDeckPicturesMaxBytes = 64 << 20;  // all of a deck's pictures as kept, in the browser's memory too
  const kDeckDb = 'dejiny-balicky';
  const kDeckStore = 'balicky';

  function deferred() {
    let resolve;
    const promise = new Promise((r) => { resolve = r; });
    return { promise, resolve };
  }
  const gameRuntime = deferred();  // the module, once its functions can be called
  const gameStarted = deferred();  // the module, once the game runs and keeps preferences

  // Czech plurals: 1 karta, 2–4 karty, 5 a víc karet.
  const plural = (n, one, few, many) => `${n} ${n === 1 ? one : n >= 2 && n <= 4 ? few : many}`;

  // A fault whose message is meant for the teacher.
  class DeckFault extends Error {}

  // The file name the deck gets in the folder: its own name without anything that would make it
  // a path, ending in ".csv".
  function deckFileName(name) {
    let base = String(name).split(/[\\/]/).pop().normalize('NFC')
      .replace(/[\u0000-\u001f\u007f:*?"<>|]/g, '_').replace(/\.csv$/i, '').trim().replace(/^\.+/, '');
    base = Array.from(base).slice(0, 80).join('').trim();
    return (base || 'balicek') + '.csv';
  }
  const deckName = (file) => file.replace(/\.csv$/, '');

  // --- The kept decks, in IndexedDB: {file, name, csv, pictures: {name: PNG bytes}, cards, from}
  let deckDb = null;
  function openDecks() {
    if (deckDb) return deckDb;
    deckDb = new Promise((resolve, reject) => {
      if (!window.indexedDB) { reject(new Error('no IndexedDB')); return; }
      const request = indexedDB.open(kDeckDb, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(kDeckStore, { keyPath: 'file' });
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('IndexedDB blocked'));
    });
    return deckDb;
  }
  async function deckStore(mode, work) {
    const db = await openDecks();
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(kDeckStore, mode);
      const request = work(transaction.objectStore(kDeckStore));
      transaction.oncomplete = () => resolve(request && request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('aborted'));
    });
  }
  const keptDecks = () => deckStore('readonly', (store) => store.getAll()).catch((fault) => {
    console.warn('The kept decks cannot be read:', fault);
    return [];
  });
  const keepDeck = (deck) => deckStore('readwrite', (store) => store.put(deck));
  const forgetKept = (file) => deckStore('readwrite', (store) => store.delete(file));
  // Read as soon as the page runs, so they are there before the game looks for decks.
  const keptAtStart = keptDecks();

  // --- The decks in the game's file system -------------------------------------------------------
  const written = new Map();  // deck file -> the picture names written for it

  function writeFile(module, name, bytes) {
    try { module.FS_unlink(kDecksFolder + '/' + name); } catch (e) { /* not there yet */ }
    module.FS_createDataFile(kDecksFolder, name, bytes, true, true, true);
  }

  function writeDeck(module, deck) {
    module.FS_createPath('/', kDecksFolder.slice(1), true, true);
    for (const [name, bytes] of Object.entries(deck.pictures || {})) writeFile(module, name, bytes);
    writeFile(module, deck.file, deck.csv);
    written.set(deck.file, Object.keys(deck.pictures || {}));
  }

  function removeDeck(module, file) {
    const mine = written.get(file) || [];
    written.delete(file);
    const others = new Set([...written.values()].flat());
    for (const name of [file, ...mine.filter((n) => !others.has(n))]) {
      try { module.FS_unlink(kDecksFolder + '/' + name); } catch (e) { /* gone already */ }
    }
  }

  // --- The game's checker -------------------------------------------------------------------------
  // `pictures`: {name: '' or why it cannot be read}, or null to learn which pictures the deck names.
  function checkDeck(module, bytes, pictures) {
    const at = module._malloc(Math.max(1, bytes.length));
    try {
      module.HEAPU8.set(bytes, at);
      const answer = module.ccall('dejiny_check_deck', 'string', ['number', 'number', 'string'],
        [at, bytes.length, pictures ? JSON.stringify(pictures) : '']);
      return JSON.parse(answer);
    } finally {
      module._free(at);
    }
  }

  // --- Pictures: each becomes a PNG of at most kPictureMaxSide a side, drawn by the browser ------
  const kPngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  const isPng = (b) => b.length > 24 && kPngSignature.every((v, i) => b[i] === v);
  const pngSize = (b) => {
    const view = new DataView(b.buffer, b.byteOffset, b.byteLength);
    return [view.getUint32(16), view.getUint32(20)];
  };
  const fitted = (w, h) => {
    const scale = Math.min(1, kPictureMaxSide / Math.max(w, h));
    return [Math.max(1, Math.round(w * scale)), Math.max(1, Math.round(h * scale))];
  };

  async function drawnAsPng(source, width, height) {
    const canvasOut = document.createElement('canvas');
    canvasOut.width = width;
    canvasOut.height = height;
    canvasOut.getContext('2d').drawImage(source, 0, 0, width, height);
    const blob = await new Promise((resolve) => canvasOut.toBlob(resolve, 'image/png'));
    if (!blob) throw new Error('toBlob gave nothing');
    return new Uint8Array(await blob.arrayBuffer());
  }

  // An SVG's own size: width and height in pixels, else its viewBox, else a square.
  function svgSize(text) {
    const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
    if (!svg || svg.nodeName.toLowerCase() !== 'svg') return null;
    const length = (v) => (/^\s*[\d.]+\s*(px)?\s*$/.test(v || '') ? parseFloat(v) : 0);
    let w = length(svg.getAttribute('width'));
    let h = length(svg.getAttribute('height'));
    const box = (svg.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
    if ((!w || !h) && box.length === 4 && box[2] > 0 && box[3] > 0) {
      if (w) h = (w * box[3]) / box[2];
      else if (h) w = (h * box[2]) / box[3];
      else [w, h] = [box[2], box[3]];
    }
    return w > 0 && h > 0 ? [w, h] : [kPictureMaxSide, kPictureMaxSide];
  }

  // The picture as PNG bytes, or a DeckFault saying why it cannot be one.
  async function pictureAsPng(name, bytes) {
    if (bytes.length > kPictureMaxBytes) throw new DeckFault('je větší než 8 MB; zmenšete ho prosím');
    const unreadable = 'nejde přečíst; uložte ho znovu jako PNG nebo SVG';
    if (/\.png$/i.test(name)) {
      if (!isPng(bytes)) throw new DeckFault(unreadable);
      const [w, h] = pngSize(bytes);
      if (!w || !h || w * h > kPictureMaxPixels) {
        throw new DeckFault(`je příliš velký (${w} × ${h} bodů); zmenšete ho prosím`);
      }
      let picture;
      try {
        picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      } catch (e) {
        throw new DeckFault(unreadable);
      }
      try {
        if (picture.width <= kPictureMaxSide && picture.height <= kPictureMaxSide) return bytes;
        return await drawnAsPng(picture, ...fitted(picture.width, picture.height));
      } finally {
        picture.close();
      }
    }
    // An SVG is drawn as an <img>, where it runs no script and fetches nothing.
    const size = svgSize(new TextDecoder().decode(bytes));
    if (!size) throw new DeckFault(unreadable);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
    try {
      const image = new Image();
      const [w, h] = fitted(...size);
      image.width = w;
      image.height = h;
      image.src = url;
      try {
        await image.decode();
      } catch (e) {
        throw new DeckFault(unreadable);
      }
      return await drawnAsPng(image, w, h);
    } finally {
      URL.revokeObjectURL(url);
    }
  }

  // The pictures a deck names, from `find(name)` (its file's bytes; {drawn: PNG bytes} for one
  // the page drew before; null when there is none): the PNGs to keep, and for the checker the
  // readable ones as '' and the others with why not.
  async function gatherPictures(names, find) {
    const pngs = {};
    const verdicts = {};
    let total = 0;
    for (const [index, name] of names.entries()) {
      if (!/\.(png|svg)$/i.test(name)) continue;
      if (index >= kPicturesMax) {
        verdicts[name] = `se už nevejde: balíček může mít nejvýš ${kPicturesMax} obrázků`;
        continue;
      }
      try {
        const found = await find(name);
        if (!found) continue;  // the checker says it is missing
        const png = found.drawn || await pictureAsPng(name, found);
        if (total + png.length > kDeckPicturesMaxBytes) {
          throw new DeckFault('se už nevejde: obrázky jednoho balíčku mohou mít dohromady nejvýš 64 MB');
        }
        total += png.length;
        pngs[name] = png;
        verdicts[name] = '';
      } catch (fault) {
        verdicts[name] = fault instanceof DeckFault ? fault.message : 'nejde přečíst';
      }
    }
    return { pngs, verdicts };
  }

  // --- The report under the upload control ---------------------------------------------------------
  // Each thing brought (a file chooser's or a drop's decks, one after another; a ?deck= address)
  // starts the report afresh; each deck gets an entry of its own, which replaces its "checking".
  const report = $('deck-report');

  function startReport() {
    if (report) report.replaceChildren();
  }

  function showReport(title, lines = [], kind = 'ok', note = '') {
    page.deckReports.push({ kind, title, lines, note });
    if (!report) return;
    const entry = document.createElement('div');
    entry.className = 'deck-report';
    entry.dataset.kind = kind;
    const head = document.createElement('p');
    head.textContent = title;
    entry.append(head);
    if (lines.length) {
      const list = document.createElement('ul');
      for (const line of lines) {
        const item = document.createElement('li');
        item.textContent = line;
        list.append(item);
      }
      entry.append(list);
    }
    if (note) {
      const after = document.createElement('p');
      after.textContent = note;
      entry.append(after);
    }
    const last = report.lastElementChild;
    if (last && last.dataset.kind === 'busy') last.replaceWith(entry);
    else report.append(entry);
  }

  function reportChecked(name, answer, note, kind) {
    const left = answer.problems.length;
    const cards = plural(answer.cards, 'karta', 'karty', 'karet');
    const [from, to] = (answer.era || '').split('–');
    const era = !answer.era ? '' : from === to ? ` z roku ${from}` : ` z let ${answer.era}`;
    const skipped = left === 0 ? '' : `, ${plural(left, 'řádek vynechán', 'řádky vynechány', 'řádků vynecháno')}`;
    const lines = answer.problems.map((p) => (p.line > 0 && !/^řádek \d+/.test(p.message) ? `řádek ${p.line}: ${p.message}` : p.message));
    showReport(`Balíček „${name}“: ${cards}${era}${skipped}${left ? ':' : '.'}`, lines, kind || (left ? 'warn' : 'ok'), note);
  }

  // --- Bringing a deck: check, keep, write, choose ---------------------------------------------------
  async function bringDeck(file, csv, findPicture, from) {
    const name = deckName(file);
    if (csv.length > kDeckMaxBytes) throw new DeckFault(`Balíček „${name}“ je větší než 1 MB, takový hra nepřijme.`);
    const module = await gameRuntime.promise;
    const first = checkDeck(module, csv, null);
    if (first.refusal || first.cards === 0) {
      throw new DeckFault(`Balíček „${name}“ nejde hrát. ${first.refusal || 'Nemá žádnou kartu, kterou by šlo hrát.'}`);
    }
    const { pngs, verdicts } = await gatherPictures(first.pictures, findPicture);
    const answer = checkDeck(module, csv, verdicts);
    if (answer.refusal || answer.cards === 0) {
      throw new DeckFault(`Balíček „${name}“ nejde hrát. ${answer.refusal || 'Nemá žádnou kartu, kterou by šlo hrát.'}`);
    }
    if (answer.cards < answer.needed) {
      reportChecked(name, answer, `Na jedno kolo je potřeba aspoň ${plural(answer.needed, 'karta', 'karty', 'karet')}; `
        + 'doplňte prosím další. Balíček se neuložil.', 'refused');
      return null;
    }
    const deck = { file, name, csv, pictures: {}, cards: answer.cards, era: answer.era, from, kept: Date.now() };
    for (const used of answer.pictures) if (pngs[used]) deck.pictures[used] = pngs[used];
    // The decks share one folder: a picture name another kept deck uses for another picture now
    // shows this deck's picture there too.
    const shared = [];
    for (const other of await keptDecks()) {
      if (other.file === file) continue;
      for (const [picture, bytes] of Object.entries(other.pictures || {})) {
        const mine = deck.pictures[picture];
        if (mine && (mine.length !== bytes.length || mine.some((v, i) => v !== bytes[i]))) shared.push(`„${picture}“ (${other.name})`);
      }
    }
    let kept = true;
    try {
      await keepDeck(deck);
    } catch (fault) {
      console.warn('The deck cannot be kept:', fault);
      kept = false;
    }
    writeDeck(module, deck);
    const started = await Promise.race([gameStarted.promise, Promise.resolve(null)]);
    const choose = (m) => m.ccall('dejiny_choose_deck', 'number', ['string'], [file]) === 1;
    let chosen = null;  // said when it is
    if (started) chosen = choose(started) ? 've hře je vybraný' : null;
    else {
      chosen = 'hra ho vybere, až se spustí';
      gameStarted.promise.then((m) => choose(m));
    }
    const capital = (text) => text[0].toUpperCase() + text.slice(1);
    const unkept = 'prohlížeč ho nedovolil uložit: po obnovení stránky ho bude potřeba nahrát znovu.';
    let note;
    if (kept) note = `Balíček je uložený v tomto prohlížeči${chosen ? ' a ' + chosen : ''}.`;
    else note = chosen ? `${capital(chosen)}, ale ${unkept}` : capital(unkept);
    const clash = shared.length
      ? ` Obrázky stejného jména má i jiný uložený balíček a teď v něm ukazují obrázek z tohoto: ${shared.join(', ')}; přejmenujte je prosím.`
      : '';
    reportChecked(name, answer, note + clash);
    page.events.push('DeckKept:' + file);
    showKept();
    return deck;
  }

  async function bringFiles(files) {
    const chosen = Array.from(files || []);
    if (!chosen.length) return;
    startReport();
    const csvs = chosen.filter((f) => /\.csv$/i.test(f.name));
    const pictures = new Map(chosen.filter((f) => /\.(png|svg)$/i.test(f.name)).map((f) => [f.name, f]));
    const others = chosen.filter((f) => !csvs.includes(f) && !pictures.has(f.name));
    // A picture by the name the deck gives it; a name written in another case still finds it.
    const chosenPicture = (name) => pictures.get(name)
      || [...pictures.values()].find((f) => f.name.toLowerCase() === name.toLowerCase());
    const find = async (name) => {
      const file = chosenPicture(name);
      return file ? new Uint8Array(await file.arrayBuffer()) : null;
    };
    if (!csvs.length) {
      // Pictures alone complete the kept decks that name them.
      if (pictures.size && await completeKept(chosenPicture, find)) return;
      showReport('Vyberte soubor balíčku (.csv); obrázky k němu vyberte spolu s ním.',
        others.map((f) => `„${f.name}“ není balíček ani obrázek PNG nebo SVG.`), 'refused');
      return;
    }
    for (const csvFile of csvs) {
      const file = deckFileName(csvFile.name);
      showReport(`Kontroluji balíček „${deckName(file)}“…`, [], 'busy');
      try {
        if (csvFile.size > kDeckMaxBytes) throw new DeckFault(`Balíček „${deckName(file)}“ je větší než 1 MB, takový hra nepřijme.`);
        await bringDeck(file, new Uint8Array(await csvFile.arrayBuffer()), find, 'soubor');
      } catch (fault) {
        deckFailed(fault);
      }
    }
  }

  // Brings each kept deck that names one of the chosen pictures again, with them and with the
  // pictures it already has; whether there was one.
  async function completeKept(chosenPicture, find) {
    const module = await gameRuntime.promise;
    let completed = false;
    for (const deck of await keptDecks()) {
      const names = checkDeck(module, deck.csv, null).pictures;
      if (!names.some((name) => chosenPicture(name))) continue;
      completed = true;
      showReport(`Kontroluji balíček „${deck.name}“…`, [], 'busy');
      const mine = deck.pictures || {};
      try {
        await bringDeck(deck.file, deck.csv, async (name) => (chosenPicture(name) ? find(name) : mine[name] ? { drawn: mine[name] } : null), deck.from);
      } catch (fault) {
        deckFailed(fault);
      }
    }
    return completed;
  }

  function deckFailed(fault) {
    if (fault instanceof DeckFault) showReport(fault.message, [], 'refused');
    else {
      console.error('The deck could not be brought:', fault);
      showReport('Balíček se nepodařilo načíst. Zkuste to prosím znovu.', [], 'refused');
    }
  }

  // --- ?deck=URL: the deck and its pictures from the web, same origin or a host allowing it --------
  // Only http and https; no cookies or credentials go along; at most `limit` bytes are read, also
  // when the host announces no length or a wrong one.
  async function fetchLimited(url, limit, tooLarge) {
    if (url.protocol !== 'http:' && url.protocol !== 'https:') {
      throw new DeckFault(`Adresa „${url.href}“ nezačíná http:// ani https://, z takové hra nic nestáhne.`);
    }
    let response;
    try {
      response = await fetch(url.href, { mode: 'cors', credentials: 'omit', redirect: 'follow', referrerPolicy: 'no-referrer' });
    } catch (e) {
      throw new DeckFault(`Soubor z adresy „${url.href}“ se nepodařilo stáhnout: server neodpovídá, nebo nedovolí číst své soubory z jiné stránky.`);
    }
    if (!response.ok) throw new DeckFault(`Soubor z adresy „${url.href}“ se nepodařilo stáhnout (HTTP ${response.status}).`);
    const announced = Number(response.headers.get('Content-Length'));
    if (announced > limit) {
      response.body?.cancel();
      throw new DeckFault(tooLarge);
    }
    if (!response.body) return new Uint8Array(0);
    const parts = [];
    let size = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.byteLength;
      if (size > limit) {
        reader.cancel();
        throw new DeckFault(tooLarge);
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.byteLength; }
    return bytes;
  }

  async function bringFromAddress(address) {
    startReport();
    let url;
    try {
      url = new URL(address, location.href);
    } catch (e) {
      showReport(`„${address}“ není platná adresa balíčku.`, [], 'refused');
      return;
    }
    let segment = url.pathname.split('/').pop() || 'balicek.csv';
    try { segment = decodeURIComponent(segment); } catch (e) { /* kept as written */ }
    const file = deckFileName(segment);
    showReport(`Stahuji balíček „${deckName(file)}“…`, [], 'busy');
    try {
      const csv = await fetchLimited(url, kDeckMaxBytes, `Balíček z adresy „${url.href}“ je větší než 1 MB, takový hra nepřijme.`);
      const find = async (name) => {
        try {
          return await fetchLimited(new URL(name, url), kPictureMaxBytes, 'je větší než 8 MB; zmenšete ho prosím');
        } catch (fault) {
          if (fault instanceof DeckFault && /větší/.test(fault.message)) throw fault;
          throw new DeckFault('nepodařilo se ho stáhnout z adresy vedle balíčku');
        }
      };
      await bringDeck(file, csv, find, url.href);
    } catch (fault) {
      deckFailed(fault);
    }
  }

  // --- The list of kept decks ------------------------------------------------------------------------
  async function showKept() {
    const list = $('deck-kept');
    if (!list) return;
    const decks = (await keptDecks()).sort((a, b) => a.name.localeCompare(b.name, 'cs'));
    list.replaceChildren();
    $('deck-kept-title').hidden = decks.length === 0;
    for (const deck of decks) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.textContent = `${deck.name} (${plural(deck.cards, 'karta', 'karty', 'karet')}${deck.era ? ', ' + deck.era : ''})`;
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.className = 'plain small';
      remove.textContent = 'Odebrat';
      remove.setAttribute('aria-label', `Odebrat balíček ${deck.name}`);
      remove.addEventListener('click', async () => {
        await forgetKept(deck.file).catch(() => {});
        const module = await Promise.race([gameRuntime.promise, Promise.resolve(null)]);
        if (module) removeDeck(module, deck.file);
        startReport();
        showReport(`Balíček „${deck.name}“ je odebraný.`, [], 'ok');
        page.events.push('DeckForgotten:' + deck.file);
        showKept();
      });
      item.append(label, ' ', remove);
      list.append(item);
    }
  }

  // Before main(): the kept decks go into the folder, so the game finds them as it starts. A
  // browser that keeps them waiting (a storage that hangs) holds the game back a few seconds at
  // most; the decks are written when they come, and the game finds them from the next deal on.
  const kKeptPatienceMs = 3000;
  function decksBeforeMain(module) {
    module.addRunDependency('dejiny-decks');
    let released = false;
    const release = () => {
      if (!released) { released = true; module.removeRunDependency('dejiny-decks'); }
    };
    const timer = setTimeout(() => {
      console.warn('The kept decks are late; the game starts without waiting for them.');
      release();
    }, kKeptPatienceMs);
    keptAtStart.then((decks) => {
      // Oldest first: where two decks name the same picture, the one brought last shows it, as it
      // did when it was brought.
      for (const deck of decks.sort((a, b) => (a.kept || 0) - (b.kept || 0))) {
        try { writeDeck(module, deck); } catch (fault) { console.warn(`The kept deck ${deck.file} cannot be written:`, fault); }
      }
    }).finally(() => {
      clearTimeout(timer);
      release();
    });
  }

  const chooser = $('deck-files');
  if (chooser) {
    chooser.addEventListener('change', () => {
      bringFiles(chooser.files).finally(() => { chooser.value = ''; });
    });
  }
  // Files dropped anywhere on the page; other drags (text, links) are the browser's.
  const carriesFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files');
  let dragDepth = 0;
  document.addEventListener('dragenter', (e) => {
    if (!carriesFiles(e)) return;
    dragDepth++;
    document.body.classList.add('deck-drop');
  });
  document.addEventListener('dragleave', (e) => {
    if (!carriesFiles(e)) return;
    if (--dragDepth <= 0) { dragDepth = 0; document.body.classList.remove('deck-drop'); }
  });
  document.addEventListener('dragover', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('deck-drop');
    bringFiles(e.dataTransfer.files);
  });
  showKept();
  if (query.has('deck')) bringFromAddress(query.get('deck'));

  // --- What the game does, in words ------------------------------------------------------------
  // A polite live region: a screen reader reads each new line once it has finished what it reads.
  // Only the last few lines stay in it, so a long round does not grow the page.
  const kSaidShown = 4;
  function sayAloud(line) {
    if (!line) return;
    const said = page.said;
    said.push(line);
    if (said.length > 2 * kLineKeep) said.splice(0, said.length - kLineKeep);
    const region = $('game-said');
    if (!region) return;
    const item = document.createElement('p');
    item.textContent = line;
    region.append(item);
    while (region.childElementCount > kSaidShown) region.firstElementChild.remove();
  }

  // The clipboard's own call first; where the browser refuses it (no permission, an older
  // browser), the old way through a selected text. Either way the focus goes back to the game.
  async function copyToClipboard(text) {
    let done = false;
    try {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        await navigator.clipboard.writeText(text);
        done = true;
      }
    } catch (e) { /* refused: the old way below */ }
    if (!done) {
      const focusBefore = document.activeElement;
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.className = 'unseen';
      document.body.append(area);
      area.select();
      try { done = document.execCommand('copy'); } catch (e) { done = false; }
      area.remove();
      if (focusBefore && focusBefore.focus) focusBefore.focus({ preventScroll: true });
    }
    if (done) page.copied.push(text);
    sayAloud(done ? 'Výsledek je ve schránce: ' + text : 'Výsledek se nepodařilo zkopírovat.');
  }

  // --- The installed web app ---------------------------------------------------------------------
  // The service worker (sw.js) keeps this version of the game in the browser. It is registered
  // once the home scene shows: by then the first download is in and the worker takes it from the
  // browser's cache rather than downloading it a second time. A newer version found later waits
  // until the player chooses it ("Je k dispozici nová verze"): nothing reloads under a child who
  // plays. Offline, one quiet line says so.
  const kVersion = document.querySelector('meta[name="dejiny-version"]')?.content || '';
  page.version = kVersion;
  let offlineCached = false;  // something the page needed came from the kept copy
  let takingOver = false;     // this page chose the new version and reloads when it takes over
  // A page open all day (a classroom's board) asks now and then whether a new version is out.
  const kUpdateCheckMs = 15 * 60 * 1000;
  const kTakeOverPatienceMs = 3000;

  function showOffline(cached) {
    if (cached) offlineCached = true;
    const line = $('offline');
    if (!line) return;
    const offline = offlineCached || navigator.onLine === false;
    line.hidden = !offline;
    if (offline && !page.events.includes('Offline')) page.events.push('Offline');
  }
  window.addEventListener('offline', () => showOffline(false));
  window.addEventListener('online', () => showOffline(false));
  showOffline(false);

  // The worker's version, asked by a message.
  function workerVersion(worker) {
    return new Promise((resolve) => {
      const heard = (event) => {
        if (event.source !== worker || !event.data || !('dejinyVersion' in event.data)) return;
        navigator.serviceWorker.removeEventListener('message', heard);
        resolve(String(event.data.dejinyVersion));
      };
      navigator.serviceWorker.addEventListener('message', heard);
      worker.postMessage({ ask: 'version' });
    });
  }

  // "Je k dispozici nová verze": the player chooses when. A worker of the new version that
  // waits takes over first, so that the reload finds it; without one the page's own revalidation
  // brings the new version whole (all its files have names of their own).
  function showUpdate(version) {
    const bar = $('update');
    if (!bar || !bar.hidden || version === kVersion) return;
    bar.hidden = false;
    page.events.push('UpdateOffered:' + version);
    $('update-take').onclick = async () => {
      $('update-take').disabled = true;
      const registration = 'serviceWorker' in navigator ? await navigator.serviceWorker.getRegistration() : null;
      if (registration && registration.waiting && navigator.serviceWorker.controller) {
        takingOver = true;
        registration.waiting.postMessage({ ask: 'take-over' });
        // A worker that does not take over in a while does not hold the player back.
        setTimeout(() => location.reload(), kTakeOverPatienceMs);
      } else {
        location.reload();
      }
    };
  }

  // A waiting worker of another version than this page's: offer it.
  async function offerUpdate(registration) {
    const waiting = registration.waiting;
    if (!waiting || !navigator.serviceWorker.controller) return;
    const version = await workerVersion(waiting);
    if (registration.waiting === waiting) showUpdate(version);
  }

  // Which version the host has out now: its page, straight from the network.
  async function checkForUpdate() {
    try {
      const response = await fetch('./?dejiny-version-check', { cache: 'no-store' });
      if (!response.ok) return;
      const named = /<meta name="dejiny-version" content="([0-9a-f]*)">/.exec(await response.text());
      if (named && named[1]) showUpdate(named[1]);
    } catch (fault) { /* offline: asked again later */ }
  }
  page.checkForUpdate = checkForUpdate;

  // What the game fetched before the worker took the page over goes into its cache too.
  function keepFetched(worker) {
    const urls = performance.getEntriesByType('resource').map((r) => r.name)
      .filter((url) => url.startsWith(location.origin + '/') && !/\/rest\//.test(url));
    if (worker && urls.length) worker.postMessage({ ask: 'keep', urls });
  }

  let installAsked = false;
  async function installApp() {
    if (installAsked || !kVersion || !('serviceWorker' in navigator)) return;
    installAsked = true;
    if (!document.querySelector('link[rel="manifest"]')) {
      const manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = fileUrl('manifest.json');
      document.head.append(manifest);
    }
    const worker = navigator.serviceWorker;
    worker.addEventListener('controllerchange', () => {
      if (takingOver) location.reload();
      else keepFetched(worker.controller);
    });
    try {
      const registration = await worker.register('sw.js');
      registration.addEventListener('updatefound', () => {
        const installing = registration.installing;
        if (!installing) return;
        installing.addEventListener('statechange', () => {
          if (installing.state === 'installed') offerUpdate(registration);
        });
      });
      offerUpdate(registration);
      const ready = await worker.ready;
      if (worker.controller) keepFetched(worker.controller);
      else if (ready.active) keepFetched(ready.active);
      page.events.push('Installed');
      setInterval(checkForUpdate, kUpdateCheckMs);
      window.addEventListener('online', checkForUpdate);
    } catch (fault) {
      console.warn('The game cannot be kept in this browser for playing offline:', fault);
    }
  }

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
      compileProgram('dejiny.wasm'), download('dejiny.data'), settings, loadScript(fileUrl('dejiny.js')),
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
      locateFile: (path) => fileUrl(path),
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
        gameRuntime.resolve(options);
        maybeStart();
      },
      onAbort: (what) => fail('Hra se zastavila chybou. Obnov prosím stránku.', what),
    };
    if (data) options.getPreloadedPackage = () => data;
    options.preRun = [() => decksBeforeMain(options)];
    if (audioContext) options.SDL2 = { audioContext };
    const module = await window.createDejiny(options);
    game = module;
    maybeStart();
  }

  start().catch((fault) => fail('Hru se nepodařilo načíst. Zkontroluj připojení a obnov stránku.', fault));
})();
