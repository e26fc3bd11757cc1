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

  // The frame wait, Page.sleepUntil's: woken once, at the deadline or now and then just before.
  page_sleepUntil__deps: ['$callUserCallback'],
  page_sleepUntil: function (deadline) {
    return Asyncify.handleSleep(function (wakeUp) {
      Page.sleepUntil(deadline, function () { callUserCallback(wakeUp); });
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
