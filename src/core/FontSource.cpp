/*
 * Builds the export descriptions of Save as from the shared state: the shown table, the shown
 * names and the open set. Each one goes to the model's builder, and the file is written only when
 * the builder returns lines.
 */
#include "core/FontSource.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/RomWriters.h"

#include <QProgressBar>

namespace vx {

namespace {

void SetBar(int v) {
    // With no main window, progress is dropped.
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}

template <class T>
void FillCommon(T &e, int style) {
    // FontType is kept within 0..3 so that the per-type arrays are indexed within their range.
    const int f = std::clamp<int>(FontType, 0, 3);
    e.style = style;
    e.fontType = f;
    e.layout = GlyphLayout;
    e.xb = FontXBytes[f];
    e.yb = FontYBytes[f];
    e.bytesPerGlyph = BytesPerGlyph[f];
    e.date = HeaderDate();
    e.time = HeaderTime();
    e.modelName = ShownModelName;
    e.romVersion = ShownRomVersion;
}

}  // namespace

WriteResult SaveCodePageFont(const QString &path, int style) {
    CodePageExport e;
    FillCommon(e, style);
    e.tableAdr = TableAdr;
    e.firstCode = FirstCode;
    e.lastCode = LastCode;
    e.codePageName = ShownCodePage;
    // When the upper rows are shown, the codes move up by 80h: a table of 20h..7Fh is exported as
    // A0h..FFh.
    if (ShownRows != TableRows::LowerCodes) {
        e.firstCode += 0x80;
        e.lastCode += 0x80;
    }
    const auto lines = BuildCodePageFont(RomPage, e, SetBar);
    if (!lines) return {WriteFault::DataUnfit, {}};
    return WriteTextFile(path, *lines);
}

WriteResult SaveIntlCharFont(const QString &path, int style) {
    IntlExport e;
    FillCommon(e, style);
    // When CurRom is past the last registered set, rows and presence keep their default values.
    if (CurRom <= kMaxRomSets) {
        for (int n = 1; n <= kMaxIntlSets; ++n) e.rows[n] = RomData[CurRom][IntlCharRowBase + n];
        e.presence = RomData[CurRom][PresenceRow];
    }
    // The names come from IntlChars whatever CurRom is.
    for (int n = 1; n <= kMaxIntlSets; ++n) e.names[n] = IntlChars[n];
    const auto lines = BuildIntlCharFont(RomPage, e, SetBar);
    if (!lines) return {WriteFault::DataUnfit, {}};
    return WriteTextFile(path, *lines);
}

}  // namespace vx
