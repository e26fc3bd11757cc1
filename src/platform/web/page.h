// What the browser back end asks of its page: the functions of library.js, called from C++.
// The page calls the back end in turn through the web_* functions that web.cpp and audio.cpp
// export. Game code never includes this.
#pragma once

#include <cstdint>

extern "C" {

// ---- the picture
// Draws the part (x, y, w, h) of a picture of width x height canvas pixels (RGBA bytes, rows
// one after the other) that lies with its top-left corner at (left, top) of the canvas.
void page_drawPicture(const uint32_t* pixels, int width, int height, int left, int top, int x,
                      int y, int w, int h);
// The whole canvas black.
void page_clear();
void page_showCursor(int shown);
// Whether the frame just shown was one of play, where the player's click takes the pointer.
void page_setPlaying(int playing);
void page_toggleFullScreen();
// The game's name entry began (1) or ended (0): where no keyboard is at hand, the page offers
// a text field whose typing reaches the game as a keyboard's.
void page_setTextEntry(int showing);
// The frame shown took this long to draw, in milliseconds.
void page_framePresented(double presentMs);

// ---- input
// The game controllers plugged in, each handed to web_controller, while the page has the focus.
void page_readControllers();

// ---- time and the page's turns
// The system's clock: milliseconds since 1970.
double page_wallClock();
// Gives the page its turn until input comes or `ms` milliseconds pass.
void page_waitForInput(int ms);
// Gives the page its turn until its clock (emscripten_get_now) reads `deadline` or about then.
void page_sleepUntil(double deadline);

// ---- dialogs, files and the end
// A box over the page with the caption, the text and an OK button; returns when it is answered.
void page_showBox(const char* caption, const char* text);
// The file at `path` is offered to the player as a download of its own name, and then removed.
void page_offerFile(const char* path);
// The link the page keeps for a launcher program, opened in a new tab; nothing for an unknown one.
void page_openLauncher(const char* name);
// The game ended with `status`: the page says so and offers to play again.
void page_ended(int status);

// ---- sound (audio.js)
// The page's audio context, made at the first call (it stays suspended until the player's first
// click or key, as browsers want), asked for `rate` frames a second; the rate it plays, or 0
// when the browser has no WebAudio.
int page_openAudio(int rate);
// The page's node starts pulling the mix through web_mixAudio; until the context runs, the page
// pulls it at the same pace and drops it, so that nothing waits to be heard at the first click.
void page_startStream();
// The node stops pulling and is let go.
void page_closeAudio();
// A sound started at `frame` of the stream, for the page's record of what it played.
void page_notePlay(const char* path, int music, int loop, float x, double frame);

}
