// The glyph preview's dots and the registration of the working set (RomData
// set 0) of the ROM font data editor: plain functions over their arguments
// and the shared tables, no window.
#pragma once

#include "core/SharedData.h"
#include "model/MakeRomData.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <vector>

namespace vx {

// The centres of the preview's dots for the glyph bytes in the layout
// (0..3, the flags row's layout digit): dots beyond the height (column
// layouts) or the width (row layouts) are left out. Any other layout gives
// no dots.
std::vector<QPoint> PreviewDotCentres(const QByteArray &bytes, int layout, const PreviewGeom &g);
constexpr int kPreviewDotRadius = 2;
// Paints each centre as a solid black disc of the dot radius, clipped to the
// picture.
void PaintPreviewDots(QImage &img, const std::vector<QPoint> &centres);

// The first registered set 1..count whose name equals the name ignoring
// letter case; 0 when none.
int FindRegisteredSet(const QString &setName);
// The set a registration under setName writes: the set being reworked
// (reworked, 0 for a new set) when its name matches ignoring letter case,
// else the first registered set that matches; 0 when none does.
int RegistrationTarget(const QString &setName, int reworked);
// The rows of a registered set built from the working set (set 0): the name,
// rows 1..97 by RegisteredRowText and the two location rows as given. For a
// reworked set (its rows as registered), each row the user left as the maker
// showed it is taken from the set in the form it stands in, so that a
// registration without a change keeps the set's own forms; a row the set
// holds exactly as the maker shows it is registered as a working row is.
std::array<QString, kRomRows> RegisteredRows(const QString &setName, const QString &versionLoc,
                                             const QString &modelNameLoc,
                                             const std::array<QString, kRomRows> *reworked = nullptr);

// The Set menu's item for code page n (1..60): "01) 20h--7Fh  name", "" when
// the entry has fewer than 5 characters; and for international set m
// (1..20): "00) name" (numbered from 0), "" when not registered. As written,
// for the label that shows the choice; a menu item shows it through
// CaptionText.
QString CodePageItemCaption(int n);
QString IntlItemCaption(int m);

}  // namespace vx
