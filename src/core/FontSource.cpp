#include "core/FontSource.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/RomWriters.h"

#include <QProgressBar>

namespace vx {

namespace {

void SetBar(int v) {
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}

}  // namespace

QString FormatGlyphDb(const QString &digits) {
    const int f = std::clamp<int>(FontType, 0, 3);
    return FormatGlyphLines(digits, false, GlyphLayout, FontXBytes[f], FontYBytes[f]);
}

QString FormatGlyphDataB(const QString &digits) {
    const int f = std::clamp<int>(FontType, 0, 3);
    return FormatGlyphLines(digits, true, GlyphLayout, FontXBytes[f], FontYBytes[f]);
}

namespace {

template <class T>
void FillCommon(T &e, int style) {
    const int f = std::clamp<int>(FontType, 0, 3);
    e.style = style;
    e.fontType = f;
    e.layout = GlyphLayout;
    e.xb = FontXBytes[f];
    e.yb = FontYBytes[f];
    e.bytesPerGlyph = BytesPerGlyph[f];
    e.date = HeaderDate();
    e.time = HeaderTime();
    if (Main *w = MainWin()) {
        e.modelName = w->LblModelName->text();
        e.romVersion = w->LblROMVersion->text();
    }
}

}  // namespace

QString SaveCodePageFont(const QString &path, int style) {
    DlgFlag = true;
    CodePageExport e;
    FillCommon(e, style);
    e.tableAdr = TableAdr;
    e.firstCode = FirstCode;
    e.lastCode = LastCode;
    e.codePageName = ShownCodePage;
    if (ShownRows != TableRows::LowerCodes) {
        e.firstCode += 0x80;
        e.lastCode += 0x80;
    }
    const auto lines = BuildCodePageFont(RomPage, e, SetBar);
    if (!lines) return {};
    if (const WriteResult r = WriteTextFile(path, *lines); !r) return r.reason();
    DlgFlag = false;
    return {};
}

QString SaveIntlCharFont(const QString &path, int style) {
    DlgFlag = true;
    IntlExport e;
    FillCommon(e, style);
    if (CurRom <= kMaxRomSets) {
        for (int n = 1; n <= kMaxIntlSets; ++n) e.rows[n] = RomData[CurRom][IntlCharRowBase + n];
        e.presence = RomData[CurRom][PresenceRow];
    }
    for (int n = 1; n <= kMaxIntlSets; ++n) e.names[n] = IntlChars[n];
    const auto lines = BuildIntlCharFont(RomPage, e, SetBar);
    if (!lines) return {};
    if (const WriteResult r = WriteTextFile(path, *lines); !r) return r.reason();
    DlgFlag = false;
    return {};
}

}  // namespace vx
