// The page's sound: one audio context and one node that pulls the game's mix, block by block,
// from the mixer in the game's WebAssembly (web_mixAudio, audio.cpp) and plays it as it is. The
// context starts suspended until the player's first click or key, as browsers want; until it
// runs, the page pulls the mix at the same pace and drops it, so a sound started before the
// first gesture is not heard late. For tests the page keeps the sounds played, each with its
// frame of the stream (`plays`), where the tests' browser asks for a record (page.js), and, once
// `record()` is called, every block it played.

var GalleryAudio = {
  blockFrames: 1024,
  context: null,
  node: null,
  idle: 0,
  idleSince: 0,
  plays: [],
  streams: 0,       // opened since the page's start
  pulled: 0,        // frames of the mix pulled since the stream opened
  streamPlays: [],  // the sounds started since the stream opened
  recorded: null,
  recordedFrom: 0,

  // The context, made once for the page; the rate it plays, or 0 without WebAudio.
  open: function (rate) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    if (!GalleryAudio.context) {
      try {
        GalleryAudio.context = new Context({ sampleRate: rate, latencyHint: 'interactive' });
      } catch (e) {
        GalleryAudio.context = new Context();
      }
      GalleryAudio.context.onstatechange = GalleryAudio.paceWhileSuspended;
    }
    return GalleryAudio.context.sampleRate;
  },

  // The next frames of the mix, split into the two sides of an audio buffer.
  pull: function (left, right) {
    var frames = left.length;
    var at = Module._web_mixAudio(frames) >> 2;
    if (!at) {
      left.fill(0);
      right.fill(0);
      return;
    }
    for (var i = 0; i < frames; ++i) {
      left[i] = HEAPF32[at + 2 * i];
      right[i] = HEAPF32[at + 2 * i + 1];
    }
    GalleryAudio.pulled += frames;
    if (GalleryAudio.recorded) GalleryAudio.recorded.push(left.slice(), right.slice());
  },

  startStream: function () {
    var context = GalleryAudio.context;
    GalleryAudio.close();
    var node = context.createScriptProcessor(GalleryAudio.blockFrames, 0, 2);
    node.onaudioprocess = function (event) {
      GalleryAudio.pull(event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
    };
    node.connect(context.destination);
    GalleryAudio.node = node;
    ++GalleryAudio.streams;
    GalleryAudio.pulled = 0;
    GalleryAudio.streamPlays = [];
    GalleryAudio.paceWhileSuspended();
  },

  // While the context does not run, the mix is pulled on a timer at the context's rate, unheard.
  paceWhileSuspended: function () {
    var context = GalleryAudio.context;
    var running = context && context.state === 'running';
    if (running || !GalleryAudio.node) {
      clearInterval(GalleryAudio.idle);
      GalleryAudio.idle = 0;
      return;
    }
    if (GalleryAudio.idle) return;
    GalleryAudio.idleSince = performance.now();
    var left = new Float32Array(0), right = new Float32Array(0);
    GalleryAudio.idle = setInterval(function () {
      var now = performance.now();
      var frames = Math.floor((now - GalleryAudio.idleSince) / 1000 * context.sampleRate);
      if (frames <= 0) return;
      GalleryAudio.idleSince += frames / context.sampleRate * 1000;
      if (left.length !== frames) {
        left = new Float32Array(frames);
        right = new Float32Array(frames);
      }
      var recorded = GalleryAudio.recorded;
      GalleryAudio.recorded = null;
      GalleryAudio.pull(left, right);
      GalleryAudio.recorded = recorded;
    }, 20);
  },

  close: function () {
    if (GalleryAudio.node) {
      GalleryAudio.node.onaudioprocess = null;
      GalleryAudio.node.disconnect();
      GalleryAudio.node = null;
    }
    GalleryAudio.paceWhileSuspended();
  },

  // Browsers start sound only after the player's first click or key.
  resume: function () {
    var context = GalleryAudio.context;
    if (context && context.state === 'suspended') context.resume();
  },

  notePlay: function (name, music, loop, x, frame) {
    if (!window.galleryRecords) return;
    var play = { name: name, music: music, loop: loop, x: x, frame: frame, at: performance.now(),
                 audible: !!GalleryAudio.context && GalleryAudio.context.state === 'running' };
    GalleryAudio.plays.push(play);
    if (GalleryAudio.plays.length > 2000) GalleryAudio.plays.splice(0, 1000);
    if (GalleryAudio.streamPlays.length < 10000) GalleryAudio.streamPlays.push(play);
  },

  // For tests: from now on every block played is kept, from the frame of the stream in
  // `recordedFrom`; `recording()` gives them joined, as interleaved stereo.
  record: function () {
    GalleryAudio.recorded = [];
    GalleryAudio.recordedFrom = GalleryAudio.pulled;
  },
  recording: function () {
    var blocks = GalleryAudio.recorded || [];
    var frames = 0;
    for (var b = 0; b < blocks.length; b += 2) frames += blocks[b].length;
    var out = new Float32Array(2 * frames), at = 0;
    for (var b = 0; b < blocks.length; b += 2) {
      for (var i = 0; i < blocks[b].length; ++i, ++at) {
        out[2 * at] = blocks[b][i];
        out[2 * at + 1] = blocks[b + 1][i];
      }
    }
    return out;
  },
};
