// Commands over the Kanji editor's dot grids and over the whole CG area, as
// plain functions: the glyph commands (delete, copy, paste, reverse, turns),
// the rolls, and the area fill of the clearing tools. n is 24 or 16; L = n-1.
#pragma once

#include "model/CGArea.h"

#include <functional>

namespace vx {

enum CGPasteMode : int { PastePset = 0, PasteOr = 1, PasteAnd = 2 };

void CGDelete(CGGrid &g, int n);                                // dots 0..L become 0
void CGCopy(const CGGrid &g, CGGrid &clip, int n);              // dots 0..L into the buffer
void CGPaste(CGGrid &g, const CGGrid &clip, int n, int mode);   // PSET, OR, AND
void CGReverse(CGGrid &g, int n);                               // set <-> clear
void CGTurnH(CGGrid &g, int n);    // mirrored left to right
void CGTurnV(CGGrid &g, int n);    // mirrored top to bottom
void CGTurn90(CGGrid &g, int n);   // a quarter turn counter-clockwise
void CGTurn180(CGGrid &g, int n);
void CGTurn270(CGGrid &g, int n);  // a quarter turn clockwise

// Rolls by one dot with wrap-around; the line that wrapped is left in the
// scratch row or column n.
void CGRollUp(CGGrid &g, int n);
void CGRollDown(CGGrid &g, int n);
void CGRollLeft(CGGrid &g, int n);
void CGRollRight(CGGrid &g, int n);

// Code navigation. One step of the code spinner: the second byte runs
// 20h..7Fh (00h..7Fh with Full Code) and carries into the first byte, which
// runs 20h..7Fh; both wrap.
void CGStepCode(int &hi, int &lo, bool up, bool fullCode);
// One step of digit spinner d (0 = low digit of the second byte .. 3 = high
// digit of the first byte); each digit wraps within its own range.
void CGStepDigit(int &hi, int &lo, int d, bool up, bool fullCode);

// Writes the byte value into one glyph (n = 24: slot bytes 0..71, n = 16:
// bytes 96..127) of every slot in banks 8..31. The 16x16 glyph of 7F7Fh gets
// only its first 29 bytes, so the language marker stays. Bytes 72..95 and
// banks 0..7 are not touched. perPage(progress) runs before each page with
// 512 x (bank - 8) + 2 x page.
void FillCGArea(RomImage &img, int n, Byte value, const std::function<void(int)> &perPage = {});

}  // namespace vx
