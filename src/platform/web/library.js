// The functions of page.h, as emscripten links them into the game: each hands its work to the
// page's own code in page.js.
mergeInto(LibraryManager.library, {
  page_drawPicture: function (pixels, width, height, left, top, x, y, w, h) {
    Page.drawPicture(pixels, width, height, left, top, x, y, w, h);
  },
  page_clear: function () { Page.clear(); },
  page_showCursor: function (shown) { Page.showCursor(shown !== 0); },
  page_setPlaying: function (playing) { Page.setPlaying(playing !== 0); },
  page_toggleFullScreen: function () { Page.toggleFullScreen(); },
  page_setTextEntry: function (showing) { Page.setTextEntry(showing !== 0); },
  page_framePresented: function (ms) { Page.framePresented(ms); },
  page_readControllers: function () { Page.readControllers(); },

  page_wallClock: function () { return Date.now(); },
  // The game goes on from the page's own callbacks as from a timer of emscripten's: the end of
  // the program on the way is no error.
  page_waitForInput__deps: ['$callUserCallback'],
  page_waitForInput: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Page.waitForInput(ms, function () { callUserCallback(wakeUp); });
    });
  },

  // The browser's timer takes whole milliseconds and goes off a little after them (about a
  // fifth of one, with the page's clock in tenths). Set for the whole milliseconds that end in
  // the millisecond after the deadline, less that little, it wakes the game before the tick
  // count steps again; now and then just before the deadline, when the loop waits the rest. The
  // game is woken from a message, not from the timer, so that such a short wait is not stretched
  // to 4 ms as a timer set in a timer's callback is.
  page_sleepUntil__deps: ['$callUserCallback'],
  page_sleepUntil: function (deadline) {
    return Asyncify.handleSleep(function (wakeUp) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function () { callUserCallback(wakeUp); };
      var left = deadline - performance.now();
      setTimeout(function () { channel.port2.postMessage(0); }, left > 0 ? Math.max(1, Math.ceil(left - 0.2)) : 0);
    });
  },

  page_showBox__deps: ['$callUserCallback'],
  page_showBox: function (caption, text) {
    return Asyncify.handleSleep(function (wakeUp) {
      Page.showBox(UTF8ToString(caption), UTF8ToString(text), function () { callUserCallback(wakeUp); });
    });
  },
  page_offerFile: function (path) { Page.offerFile(UTF8ToString(path)); },
  page_openLauncher: function (name) { Page.openLauncher(UTF8ToString(name)); },
  page_ended: function (status) { Page.ended(status); },

  page_openAudio: function (rate) { return GalleryAudio.open(rate); },
  page_startStream: function () { GalleryAudio.startStream(); },
  page_closeAudio: function () { GalleryAudio.close(); },
  page_notePlay: function (path, music, loop, x, frame) {
    GalleryAudio.notePlay(UTF8ToString(path), music !== 0, loop !== 0, x, frame);
  },
});
