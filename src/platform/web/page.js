// The page's side of the browser back end, run before the game starts: the saves' folder kept
// in the browser's storage, the canvas and its size in real pixels, the listeners that hand the
// player's keys, pointer, touches and focus to the game, the buttons of a touch screen and its
// name field, the message box, the downloads, and the page shown when the game has ended (the
// sound is audio.js). index.html loads the game with its bar of progress; sw.js keeps the page
// for playing without the network. The game's side is web.cpp; library.js calls in here.
//
// For tests and benchmarks the page keeps a record of what it did (frames, sounds played, boxes,
// downloads) in `window.gallery`, when the browser that opens it asks for one by setting
// `window.galleryRecords` before the page runs, as the tests' browser does; a player's page keeps
// none. `index.html?nolock` never takes the pointer: automated browsers handle a locked pointer
// badly.

var Page = {
  params: new URLSearchParams(location.search),
  canvas: null,
  context: null,
  image: null,
  ready: false,
  active: true,
  playing: false,
  boxOpen: false,
  waking: null,
  // A touch screen, as the page found it at its start: its buttons get a place of their own.
  touch: false,
  // A touch was seen: the touch screen's buttons and name field are offered from then on.
  touched: false,
  textEntry: false,
  nameField: null,
  fieldText: '',
  // The page itself gives back the pointer or leaves full screen: no Escape of the player's.
  ownRelease: false,
  ownExit: false,
  escapeComing: false,
  storageKept: null,
  // What the page did, for tests and benchmarks, kept only when they ask (but the count of
  // frames, which tells the first).
  recording: !!window.galleryRecords,
  frames: 0,
  firstFrameAt: null,
  frameLog: [],
  boxes: [],
  downloads: [],
  endedWith: null,
  browserEscapes: 0,

  // ---------------------------------------------------------------- files

  // Scores.sav lies in /saved, the folder kept in the browser's storage, and is reached through
  // a link beside the art, which every save follows. Without the storage the folder stays in
  // memory for the visit.
  prepareFiles: function () {
    FS.mkdirTree('/gallery');
    FS.mkdir('/saved');
    FS.symlink('/saved/Scores.sav', '/gallery/Scores.sav');
    FS.chdir('/gallery');
    if (typeof indexedDB === 'undefined') return Page.storageRefused();
    addRunDependency('saved');
    var settled = false;
    var settle = function (kept) {
      if (settled) return;
      settled = true;
      if (!kept && FS.isMountpoint(FS.lookupPath('/saved', { follow_mount: false }).node)) FS.unmount('/saved');
      Page.storageKept = kept;
      if (!kept) Page.storageRefused();
      removeRunDependency('saved');
    };
    // A storage that cannot be opened, or does not answer, is not used.
    setTimeout(function () { settle(false); }, 5000);
    Page.dropDamagedEntries(function () {
      if (settled) return;
      FS.mount(IDBFS, {}, '/saved');
      FS.syncfs(true, function () { settle(IDBFS.dbs['/saved'] !== undefined); });
    });
  },

  // The storage's entries that are no file or folder of the saves' folder as emscripten stores
  // them go, before emscripten reads the rest, which it could not get past. Whatever bytes a
  // file holds stay: the game reads a damaged file as it reads any.
  dropDamagedEntries: function (done) {
    var finished = false;
    var finish = function () {
      if (!finished) done();
      finished = true;
    };
    var request;
    try {
      request = indexedDB.open('/saved');
    } catch (e) {
      return finish();
    }
    request.onerror = request.onblocked = finish;
    request.onsuccess = function () {
      var db = request.result;
      var store = IDBFS.DB_STORE_NAME;
      if (!db.objectStoreNames.contains(store)) {
        db.close();
        return finish();
      }
      var transaction = db.transaction([store], 'readwrite');
      transaction.objectStore(store).openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        if (!Page.wellFormed(cursor.key, cursor.value)) cursor.delete();
        cursor.continue();
      };
      transaction.oncomplete = transaction.onerror = transaction.onabort = function () {
        db.close();
        finish();
      };
    };
  },

  // The player is told once that the scores go with the page.
  storageRefused: function () {
    Page.storageKept = false;
    var notice = document.getElementById('notice');
    notice.textContent = 'This browser keeps no data for this page: the high scores last only for this visit.';
    notice.hidden = false;
    var hide = function () { notice.hidden = true; };
    notice.onclick = hide;
    setTimeout(hide, 12000);
  },

  wellFormed: function (path, entry) {
    if (typeof path !== 'string' || !/^\/saved(\/[^/]+)+$/.test(path) || /\/\.\.?(\/|$)/.test(path)) return false;
    if (!entry || !(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime()) ||
        typeof entry.mode !== 'number')
      return false;
    // A file's bytes, in whichever typed array of bytes emscripten kept them.
    var bytes = entry.contents instanceof Uint8Array || entry.contents instanceof Int8Array ||
      entry.contents instanceof Uint8ClampedArray;
    return FS.isDir(entry.mode) || (FS.isFile(entry.mode) && bytes);
  },

  // The file is handed to the player as a download of its own name; the page keeps no copy.
  offerFile: function (path) {
    var data = FS.readFile(path);
    var name = PATH.basename(path);
    var url = URL.createObjectURL(new Blob([data], { type: 'image/bmp' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    FS.unlink(path);
    if (Page.recording) Page.downloads.push({ name: name, size: data.length });
  },

  openLauncher: function (name) {
    var links = Module.launchers || {};
    if (Object.prototype.hasOwnProperty.call(links, name)) window.open(links[name], '_blank', 'noopener');
  },

  // ---------------------------------------------------------------- the picture

  // The canvas covers the page; its size is counted in real pixels, so the picture is as sharp
  // as the screen.
  watchSize: function () {
    var canvas = Page.canvas;
    var resized = function (width, height) {
      if (width < 1 || height < 1 || (width === canvas.width && height === canvas.height)) return;
      canvas.width = width;
      canvas.height = height;
      Page.image = null;
      if (Page.ready) Module._web_resize(width, height);
    };
    var measure = function () {
      var box = canvas.getBoundingClientRect();
      resized(Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio));
    };
    if (typeof ResizeObserver !== 'undefined') {
      // The exact real pixels where the browser tells them; an emulated screen's ratio it leaves
      // out, and then the ratio decides.
      var observer = new ResizeObserver(function (entries) {
        var entry = entries[entries.length - 1];
        var real = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        var box = canvas.getBoundingClientRect();
        if (real && Math.abs(real.inlineSize - box.width * devicePixelRatio) <= 1 &&
            Math.abs(real.blockSize - box.height * devicePixelRatio) <= 1) {
          resized(real.inlineSize, real.blockSize);
        } else {
          measure();
        }
      });
      try {
        observer.observe(canvas, { box: 'device-pixel-content-box' });
      } catch (e) {
        observer.observe(canvas);
      }
    }
    window.addEventListener('resize', measure);
    // A move to a screen of another density changes the real pixels alone.
    var watchRatio = function () {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function () {
        measure();
        watchRatio();
      }, { once: true });
    };
    watchRatio();
    measure();
  },

  drawPicture: function (pixels, width, height, left, top, x, y, w, h) {
    var image = Page.image;
    if (!image || image.width !== width || image.height !== height || Page.imageAt !== pixels ||
        image.data.buffer !== HEAPU8.buffer) {
      image = Page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
      Page.imageAt = pixels;
    }
    Page.context.putImageData(image, left, top, x, y, w, h);
  },

  clear: function () {
    Page.context.fillStyle = '#000';
    Page.context.fillRect(0, 0, Page.canvas.width, Page.canvas.height);
  },

  framePresented: function (ms) {
    var now = performance.now();
    if (Page.frames++ === 0) Page.firstFrame(now);
    if (!Page.recording) return;
    Page.frameLog.push({ at: now, present: ms });
    if (Page.frameLog.length > 6000) Page.frameLog.splice(0, 3000);
  },

  // The game shows its first frame: the loading screen goes, and the page is kept for playing
  // without the network from now on.
  firstFrame: function (now) {
    Page.firstFrameAt = now;
    document.getElementById('loading').hidden = true;
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch(function () {});
  },

  // Where the touch screen's buttons go: beside the picture where it leaves room, else in a
  // strip the canvas leaves for them.
  placeControls: function () {
    var canvas = Page.canvas, controls = document.getElementById('controls');
    var strip = 48, width = innerWidth, height = innerHeight;
    var touch = Page.touch || Page.touched;
    document.getElementById('escape').hidden = !touch;
    controls.classList.toggle('touch', touch);
    controls.classList.remove('across');
    canvas.classList.remove('strip-right', 'strip-bottom');
    if (!Page.touch) return;
    var pictureWidth = Math.min(width, height * 4 / 3), pictureHeight = pictureWidth * 3 / 4;
    if ((width - pictureWidth) / 2 >= strip) return;
    if ((height - pictureHeight) / 2 >= strip) {
      controls.classList.add('across');
    } else if (width * 3 >= height * 4) {
      canvas.classList.add('strip-right');
    } else {
      canvas.classList.add('strip-bottom');
      controls.classList.add('across');
    }
  },

  showCursor: function (shown) { Page.canvas.style.cursor = shown ? '' : 'none'; },

  // Full screen turns a phone or tablet on its side where the browser lets the page do so.
  toggleFullScreen: function () {
    var root = document.documentElement;
    if (document.fullscreenElement) {
      Page.leaveFullScreen();
    } else if (root.requestFullscreen) {
      root.requestFullscreen().then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
  },

  leaveFullScreen: function () {
    if (!document.fullscreenElement) return;
    Page.ownExit = true;
    document.exitFullscreen().catch(function () { Page.ownExit = false; });
  },

  releasePointer: function () {
    if (!Page.locked()) return;
    Page.ownRelease = true;
    document.exitPointerLock();
  },

  // The browser gave back the pointer, or left full screen, on its own: in play that is the
  // player's Escape, which the browser kept for itself. Both at once are one Escape; a loss of
  // the focus, which gives the pointer back too, is none.
  browserLeft: function () {
    if (!Page.playing || Page.escapeComing) return;
    Page.escapeComing = true;
    setTimeout(function () {
      Page.escapeComing = false;
      if (!Page.playing || !Page.active || !document.hasFocus() || document.hidden) return;
      ++Page.browserEscapes;
      Page.pressKey(27);
    }, 50);
  },

  // A key pressed and let go, as a keyboard gives it.
  pressKey: function (code) {
    if (!Page.takesInput()) return;
    Module._web_keyDown(code, 0, 0);
    Module._web_keyUp(code);
    Page.wake();
  },

  takesInput: function () { return Page.ready && !Page.boxOpen && Page.endedWith === null; },

  // ---------------------------------------------------------------- the name field

  // While the name entry shows, a touch screen gets a field that its keyboard types into.
  setTextEntry: function (showing) {
    Page.textEntry = showing;
    var form = document.getElementById('name');
    Page.nameField.value = Page.fieldText = '';
    form.hidden = !(showing && (Page.touch || Page.touched));
    if (!showing) Page.nameField.blur();
  },

  bringUpField: function () {
    Page.touched = true;
    Page.placeControls();
    document.getElementById('name').hidden = false;
    Page.nameField.focus();
  },

  // What the field holds now against what the game was given: Backspaces for what went, and
  // the characters that came, as a keyboard types them. The game's rules pick what counts.
  fieldChanged: function () {
    var now = Array.from(Page.nameField.value), was = Array.from(Page.fieldText);
    var same = 0;
    while (same < now.length && same < was.length && now[same] === was[same]) ++same;
    Page.fieldText = Page.nameField.value;
    if (!Page.takesInput()) return;
    for (var i = same; i < was.length; ++i) Page.pressKey(8);
    for (var j = same; j < now.length; ++j) Module._web_typed(now[j].codePointAt(0), 0);
    Page.wake();
  },

  // ---------------------------------------------------------------- input

  // In play the player's click takes the pointer, so no move is lost at the screen's edges;
  // elsewhere it is given back. Escape gives it back too: that is the browser's own rule.
  setPlaying: function (playing) {
    Page.playing = playing;
    if (!playing) Page.releasePointer();
  },

  locked: function () { return document.pointerLockElement === Page.canvas; },

  // Where on the canvas an event of the page is, in real pixels.
  pointerAt: function (event) {
    var box = Page.canvas.getBoundingClientRect();
    Module._web_pointerAt((event.clientX - box.left) * Page.canvas.width / box.width,
                          (event.clientY - box.top) * Page.canvas.height / box.height);
  },

  pointerMovedBy: function (event) {
    var box = Page.canvas.getBoundingClientRect();
    Module._web_pointerMovedBy(event.movementX * Page.canvas.width / box.width,
                               event.movementY * Page.canvas.height / box.height);
  },

  // Input wakes a game that waits for it.
  wake: function () {
    var waking = Page.waking;
    if (waking) Promise.resolve().then(waking);
  },

  waitForInput: function (ms, wakeUp) {
    var timer = 0;
    var done = function () {
      if (Page.waking !== done) return;
      Page.waking = null;
      clearTimeout(timer);
      wakeUp();
    };
    Page.waking = done;
    timer = setTimeout(done, ms);
  },

  // The frame wait. The browser's timers take whole milliseconds from the moment they are set
  // and go off about a tenth of one after it; a repeating timer keeps to its first moment
  // without drift. A timer set when the game's frame ends wakes at whatever point of its
  // millisecond the frame happened to end in: a period of 20.2 ms, and now and then a frame
  // started a tick late. So the wait that woke the game starts a beat there, repeating at the
  // step between its deadline and the one before; while the game's deadlines fall on the beat,
  // early enough in their millisecond (the page's clock is in tenths) to leave the frame its
  // start in it, the beat wakes the game, each frame at the same point. Any other wait (the first,
  // after a frame that ran long or a pause, or when the beat fell late in its millisecond) stops
  // the beat and sets one timer, for the whole milliseconds that end in the millisecond after the
  // deadline, less the little it goes off late: that wakes the game before the tick count steps
  // again, now and then just before the deadline, when the loop waits the rest.
  beat: null,  // { timer, next: the moment it goes off next, period, wakeUp: the waiting game's }
  lastDeadline: null,
  beatEarliest: 0.2,
  beatLatest: 0.6,

  sleepUntil: function (deadline, wakeUp) {
    var beat = Page.beat;
    var step = Page.lastDeadline === null ? 0 : deadline - Page.lastDeadline;
    Page.lastDeadline = deadline;
    if (beat && beat.next >= deadline + Page.beatEarliest && beat.next < deadline + Page.beatLatest) {
      beat.wakeUp = wakeUp;
      return;
    }
    Page.stopBeat();
    var left = deadline - performance.now();
    setTimeout(function () {
      Page.afterMessage(function () {
        if (step > 0) Page.startBeat(step);
        wakeUp();
      });
    }, left > 0 ? Math.max(1, Math.ceil(left - 0.2)) : 0);
  },

  // A beat that goes off with nobody waiting (a frame ran past it, or the game waits for input)
  // stops.
  startBeat: function (period) {
    var beat = { timer: 0, next: performance.now() + period, period: period, wakeUp: null };
    beat.timer = setInterval(function () {
      beat.next += beat.period;
      var wakeUp = beat.wakeUp;
      beat.wakeUp = null;
      if (wakeUp) Page.afterMessage(wakeUp);
      else if (Page.beat === beat) Page.stopBeat();
    }, period);
    Page.beat = beat;
  },

  stopBeat: function () {
    if (Page.beat) clearInterval(Page.beat.timer);
    Page.beat = null;
  },

  // The game is woken from a message, not from the timer, so that a short wait it asks for next
  // is not stretched to 4 ms as a timer set in a timer's callback is.
  afterMessage: function (call) {
    var channel = new MessageChannel();
    channel.port1.onmessage = call;
    channel.port2.postMessage(0);
  },

  firstGesture: function () { GalleryAudio.resume(); },

  // The buttons of a game controller in the browser's standard layout, with the game's bit of
  // each: the bottom and right face buttons, Back, Start, and the directional pad.
  controllerButtons: [[0, 0x01], [1, 0x02], [8, 0x04], [9, 0x08], [12, 0x10], [13, 0x20], [14, 0x40], [15, 0x80]],
  rightTrigger: 7,

  // Every game controller plugged in, at the game's look, while the page has the focus: its left
  // stick, right trigger and buttons. One the browser maps to no standard layout has buttons
  // nobody can name, and is left alone.
  readControllers: function () {
    if (!Page.active || !Page.takesInput() || !navigator.getGamepads) return;
    var pads;
    try {
      pads = navigator.getGamepads();
    } catch (e) {
      return;
    }
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      var held = 0;
      Page.controllerButtons.forEach(function (button) {
        if (pad.buttons[button[0]] && pad.buttons[button[0]].pressed) held |= button[1];
      });
      var trigger = pad.buttons[Page.rightTrigger];
      Module._web_controller(pad.axes[0] || 0, pad.axes[1] || 0, trigger ? trigger.value : 0, held);
    }
  },

  listen: function () {
    var canvas = Page.canvas;
    var takesInput = Page.takesInput;
    canvas.addEventListener('pointermove', function (event) {
      if (!takesInput()) return;
      if (Page.locked()) Page.pointerMovedBy(event); else Page.pointerAt(event);
    });
    canvas.addEventListener('pointerdown', function (event) {
      Page.firstGesture();
      if (!takesInput() || event.button !== 0) return;
      event.preventDefault();
      // A touch aims where it lands and shoots there.
      if (event.pointerType === 'touch') canvas.setPointerCapture(event.pointerId);
      if (!Page.locked()) Page.pointerAt(event);
      Module._web_button(1);
      if (Page.playing && event.pointerType === 'mouse' && !Page.params.has('nolock') && canvas.requestPointerLock)
        canvas.requestPointerLock();
      Page.wake();
    });
    var up = function (event) {
      if (!takesInput() || event.button !== 0) return;
      Module._web_button(0);
      // The touch keyboard comes up only for a focus the player's own tap gives.
      if (event.type === 'pointerup' && event.pointerType === 'touch' && Page.textEntry) Page.bringUpField();
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

    var modifiers = function (event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    };
    // The name field hands on its own typing.
    var field = Page.nameField;
    window.addEventListener('keydown', function (event) {
      Page.firstGesture();
      if (!takesInput() || event.target === field) return;
      var known = Module._web_keyDown(event.keyCode, modifiers(event), event.repeat ? 1 : 0);
      // A key the game knows does nothing else on the page (Tab moves no focus), but one that
      // types goes on to type, and the browser's own shortcuts stay its own.
      if (known && Array.from(event.key).length !== 1 && !event.ctrlKey && !event.metaKey) event.preventDefault();
      Page.wake();
    });
    window.addEventListener('keypress', function (event) {
      if (!takesInput() || event.target === field) return;
      Module._web_typed(event.charCode, modifiers(event));
      Page.wake();
    });
    window.addEventListener('keyup', function (event) {
      if (takesInput() && event.target !== field) Module._web_keyUp(event.keyCode);
    });
    field.addEventListener('input', Page.fieldChanged);
    field.addEventListener('keydown', function (event) {
      if (event.key === 'Escape') {
        event.preventDefault();
        Page.pressKey(27);
      } else if (event.key === 'Backspace' && field.value === '') {
        Page.pressKey(8);  // the name may hold what was typed before the field came
      }
    });
    document.getElementById('name').addEventListener('submit', function (event) {
      event.preventDefault();
      Page.pressKey(13);
    });

    document.addEventListener('pointerlockchange', function () {
      if (Page.locked()) return;
      if (Page.ownRelease) Page.ownRelease = false; else Page.browserLeft();
    });
    document.addEventListener('fullscreenchange', function () {
      if (document.fullscreenElement) return;
      if (Page.ownExit) Page.ownExit = false; else Page.browserLeft();
    });
    canvas.addEventListener('pointerdown', function (event) {
      if (event.pointerType === 'touch' && !Page.touched) {
        Page.touched = true;
        Page.placeControls();
      }
    });
    document.getElementById('escape').addEventListener('click', function () { Page.pressKey(27); });

    // The page the player looks at and types into has the game's focus.
    var focusChanged = Page.focusChanged = function (active) {
      if (!Page.ready || active === Page.active) return;
      Page.active = active;
      if (!active) Page.releasePointer();
      Module._web_focus(active ? 1 : 0);
      Page.wake();
    };
    window.addEventListener('blur', function () { focusChanged(false); });
    window.addEventListener('focus', function () { focusChanged(!document.hidden); });
    document.addEventListener('visibilitychange', function () {
      focusChanged(!document.hidden && document.hasFocus());
    });
    window.addEventListener('pagehide', function () { focusChanged(false); });

    var fullScreen = document.getElementById('full-screen');
    if (fullScreen) fullScreen.addEventListener('click', function () { Page.toggleFullScreen(); fullScreen.blur(); });
  },

  // ---------------------------------------------------------------- the box and the end

  showBox: function (caption, text, answered) {
    var box = document.getElementById('box');
    if (Page.recording) Page.boxes.push({ caption: caption, text: text });
    Page.boxOpen = true;
    Page.releasePointer();
    box.querySelector('.caption').textContent = caption;
    box.querySelector('.text').textContent = text;
    box.hidden = false;
    var ok = box.querySelector('button');
    ok.onclick = function () {
      ok.onclick = null;
      box.hidden = true;
      Page.boxOpen = false;
      answered();
    };
    ok.focus();
  },

  ended: function (status) {
    if (Page.endedWith !== null) return;
    Page.endedWith = status;
    GalleryAudio.close();
    Page.releasePointer();
    Page.leaveFullScreen();
    document.getElementById('name').hidden = true;
    var ended = document.getElementById('ended');
    ended.hidden = false;
    ended.querySelector('button').onclick = function () { location.reload(); };
  },

  start: function () {
    Page.canvas = document.getElementById('screen');
    Page.context = Page.canvas.getContext('2d', { alpha: false });
    Page.nameField = document.querySelector('#name input');
    Page.touch = matchMedia('(pointer: coarse)').matches;
    Page.placeControls();
    window.addEventListener('resize', Page.placeControls);
    Page.watchSize();
    Page.listen();
  },
};

window.gallery = Page;
Page.sound = GalleryAudio;
Page.plays = GalleryAudio.plays;
Module.preRun = [].concat(Module.preRun || [], [Page.prepareFiles]);
Module.onRuntimeInitialized = function () {
  Page.ready = true;
  Module._web_resize(Page.canvas.width, Page.canvas.height);
  // A page opened behind another starts paused, as a game whose window never had the focus.
  Page.focusChanged(!document.hidden && document.hasFocus());
};
Module.onAbort = function () { Page.ended(-1); };
Page.start();
