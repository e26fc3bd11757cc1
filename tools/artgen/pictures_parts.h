// The painters of every picture, grouped by the file that draws them.
#pragma once

#include "artgen/pictures_canvas.h"

namespace art {

// Lettering: glyph strips, captions, banners, titles and pages (pictures_text.cpp).
void brightLetters(cairo_t* cr, int w, int h);
// Ignores w and h: the 52 glyphs sit at a fixed 31-pixel pitch, so 'a', index 26, starts at x 806
// and the picture must be 1612 wide.
void darkLetters(cairo_t* cr, int w, int h);
// Cells are 16 pixels wide whatever w is, so '7' starts at x 112.
void digits(cairo_t* cr, int w, int h);
void blinker(cairo_t* cr, int w, int h);
void colon(cairo_t* cr, int w, int h);
void captionStart(cairo_t* cr, int w, int h);
void captionHelp(cairo_t* cr, int w, int h);
void captionHighScores(cairo_t* cr, int w, int h);
void captionMusic(cairo_t* cr, int w, int h);
void captionSound(cairo_t* cr, int w, int h);
void captionCredits(cairo_t* cr, int w, int h);
void captionExit(cairo_t* cr, int w, int h);
void captionBack(cairo_t* cr, int w, int h);
void captionClose(cairo_t* cr, int w, int h);
void linkWrenkalt(cairo_t* cr, int w, int h);
void linkQuorbex(cairo_t* cr, int w, int h);
// The lamps are centred at x 12 and 36, which makes two 24-pixel frames, off before on.
void indicator(cairo_t* cr, int w, int h);
void bannerGameOver(cairo_t* cr, int w, int h);
void bannerSuccess(cairo_t* cr, int w, int h);
void bannerLevelWon(cairo_t* cr, int w, int h);
void bannerBigScore(cairo_t* cr, int w, int h);
void bannerSmallScore(cairo_t* cr, int w, int h);
void levelWord(cairo_t* cr, int w, int h);
// Needs the same h as levelWord, since both measure the text at that height to centre the group.
// Narrower digits shift right to share one right edge: if the widest is 30, a 22-pixel digit
// starts 8 pixels into its cell.
void levelDigits(cairo_t* cr, int w, int h);
void nameFethard(cairo_t* cr, int w, int h);
void nameClonmel(cairo_t* cr, int w, int h);
void nameCashel(cairo_t* cr, int w, int h);
void gameName(cairo_t* cr, int w, int h);
void ideaLayout(cairo_t* cr, int w, int h);
void prog(cairo_t* cr, int w, int h);
// Only the sheet follows w and h; the text columns stay at x 48 to 388 and 412 to 762.
void helpPage(cairo_t* cr, int w, int h);

// Emblems, poster, medals and the player's things (pictures_items.cpp).
void wrenkaltLogo(cairo_t* cr, int w, int h);
void badge(cairo_t* cr, int w, int h);
void goldMedal(cairo_t* cr, int w, int h);
void silverMedal(cairo_t* cr, int w, int h);
void bronzeMedal(cairo_t* cr, int w, int h);
void wanted(cairo_t* cr, int w, int h);
void gun(cairo_t* cr, int w, int h);
void gunFire(cairo_t* cr, int w, int h);
void bullet(cairo_t* cr, int w, int h);
void mousePtr(cairo_t* cr, int w, int h);
void lifeIndicator(cairo_t* cr, int w, int h);
void healthBarEmpty(cairo_t* cr, int w, int h);
void healthBarFull(cairo_t* cr, int w, int h);

// Monsters and their props and effects (pictures_monsters.cpp).
void teethMonster(cairo_t* cr, int w, int h);
void evil(cairo_t* cr, int w, int h);
void fireMonsterL(cairo_t* cr, int w, int h);
void fireMonsterR(cairo_t* cr, int w, int h);
void axeMonster(cairo_t* cr, int w, int h);
void ape(cairo_t* cr, int w, int h);
void flyingSquirrel(cairo_t* cr, int w, int h);
void barrel(cairo_t* cr, int w, int h);
void barrelFire(cairo_t* cr, int w, int h);
void peaceFlag(cairo_t* cr, int w, int h);
void explosion(cairo_t* cr, int w, int h);

// Town scenes and the menu backdrop (pictures_towns.cpp).
void backGnd(cairo_t* cr, int w, int h);
void fethardBack(cairo_t* cr, int w, int h);
// Paints no sky, and clears the same openings that fethardBack fills with rooms, so the two
// pictures line up.
void fethardFront(cairo_t* cr, int w, int h);
void clonmelBack(cairo_t* cr, int w, int h);
// Shifts cr up by 88 and leaves it shifted on return; town row 100 lands on row 12.
void clonmelFront(cairo_t* cr, int w, int h);
// Doorways come from both the odd and even spawn tables, and those too close for stone between
// them merge.
void cashelBack(cairo_t* cr, int w, int h);

}  // namespace art
