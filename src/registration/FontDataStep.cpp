#include "registration/FontDataStep.h"

#include "core/Glyph.h"
#include "registration/ModelDataStep.h"

namespace vx {

std::vector<QPoint> PreviewDotCentres(const QByteArray &bytes, int layout, const PreviewGeom &g) {
    std::vector<QPoint> out;
    if (layout < 0 || layout > 3 || g.bytes() <= 0) return out;
    // The main window's codec decodes the bytes; the preview only leaves out
    // what lies beyond the glyph and places the dots.
    const GlyphGeom geom{g.w, g.h, g.x, g.y};
    const DotGrid grid = DecodeGlyph(bytes, layout, geom);
    const bool columns = layout == UpToDown || layout == DownToUp;
    for (int r = 0; r < grid.rows; ++r) {
        if (columns && r >= g.h) break;
        for (int c = 0; c < grid.cols; ++c) {
            if (!columns && c >= g.w) break;
            if (!grid.at(c, r)) continue;
            if (layout == DownToUp) out.emplace_back(5 * c + 3, 5 * r + 1);
            else out.emplace_back(5 * c + 4, 5 * r + 4);
        }
    }
    return out;
}

void PaintPreviewDots(QImage &img, const std::vector<QPoint> &centres) {
    const QRgb black = 0xFF000000u;
    const int r = kPreviewDotRadius;
    for (const QPoint &c : centres)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (dx * dx + dy * dy > r * r) continue;
                const int x = c.x() + dx, y = c.y() + dy;
                if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, black);
            }
}

int FindRegisteredSet(const QString &setName) {
    const QString key = setName.toUpper();
    for (int n = 1; n <= RomCount && n <= kMaxRomSets; ++n)
        if (RomData[n][SetNameRow].toUpper() == key) return n;
    return 0;
}

int RegistrationTarget(const QString &setName, int reworked) {
    // Of two sets whose names differ only in letter case, the one the user
    // is reworking is the one overwritten, not the first.
    if (reworked >= 1 && reworked <= RomCount && reworked <= kMaxRomSets &&
        RomData[reworked][SetNameRow].compare(setName, Qt::CaseInsensitive) == 0)
        return reworked;
    return FindRegisteredSet(setName);
}

std::array<QString, kRomRows> RegisteredRows(const QString &setName, const QString &versionLoc,
                                             const QString &modelNameLoc, const RomSetRows *reworked) {
    const auto &w = RomData[0];
    std::array<QString, kRomRows> r;
    r[SetNameRow] = setName;
    for (int row = 1; row <= 97; ++row) r[row] = RegisteredRowText(row, w[row]);
    r[VersionLocRow] = versionLoc;
    r[ModelNameLocRow] = modelNameLoc;
    if (!reworked) return r;
    // A reworked set's rows that the user left as the maker showed them are
    // registered as the set held them: the working set the maker builds
    // from the set unchanged, and the locators as its controls show them,
    // are what "untouched" means row by row. That keeps a set's own forms
    // (lower-case digits, a row shortened with a zero group left at its
    // end). A row the set holds exactly as the maker shows it, at the
    // maker's full width, is registered as every working row is: without
    // its trailing zero groups.
    const RomSetRows &src = *reworked;
    ModelDataChoice c = OpeningChoice();
    LoadChoiceFromSet(c, 0, src);
    const RomSetRows untouched = BuildWorkingSet(c, QString(), &src);
    for (int row = 1; row <= 97; ++row)
        if (w[row] == untouched[row] && src[row] != w[row]) r[row] = src[row];
    const std::uint32_t romBytes = RomSizeOf(RomSizeCodeOf(w[FlagsRow])).bytes();
    if (versionLoc == LocatorRowOfControls(untouched[VersionLocRow], romBytes)) r[VersionLocRow] = src[VersionLocRow];
    if (modelNameLoc == LocatorRowOfControls(untouched[ModelNameLocRow], romBytes))
        r[ModelNameLocRow] = src[ModelNameLocRow];
    return r;
}

QString CodePageItemCaption(int n) {
    if (n < 1 || n > kMaxCodePages) return {};
    const QString &e = CodePages[n];
    if (e.size() < 5) return {};
    return QString::number(n + 100).right(2) + QStringLiteral(") ") + e.left(2) + QStringLiteral("h--") + e.mid(2, 2) +
           QStringLiteral("h  ") + e.mid(4);
}

QString IntlItemCaption(int m) {
    if (m < 1 || m > kMaxIntlSets) return {};
    const QString &e = IntlChars[m];
    return e.isEmpty() ? QString() : QString::number(m - 1 + 100).right(2) + QStringLiteral(") ") + e;
}

}  // namespace vx
