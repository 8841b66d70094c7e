/*
 * Runs two checks that share one failure counter. RunSelfTest compares the encoders and the
 * S-record writer with fixed expected results. CheckDemoImages reads back each demo file of a
 * registration, compares its bytes with a fresh BuildDemoImage, and decodes texts, sample glyphs
 * and Kanji through StoredDot to compare them with the source fonts. Expect counts and prints each
 * failure. Both entry points reset the counter first and return it.
 */
#include "Checks.h"

#include "DemoImage.h"
#include "RomImage.h"

#include <QFile>
#include <cstdio>

namespace mkdemo {

namespace {

// Shared by both entry points and reset at the start of each.
int failures = 0;

void Expect(bool ok, const QString &what) {
    if (!ok) {
        ++failures;
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
    }
}

// Turns pairs of hex digits into bytes; a trailing odd digit is ignored.
std::vector<std::uint8_t> Bytes(const char *hex) {
    std::vector<std::uint8_t> v;
    for (const char *p = hex; p[0] && p[1]; p += 2) v.push_back(std::uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
    return v;
}

// Reads an S-record file over an image of FFh bytes; checks the line form.
bool ReadSRecordFile(const QString &path, std::vector<std::uint8_t> &image, QString *error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return false;
    }
    const QByteArray all = f.readAll();
    // Only the final CR LF is cut before splitting on LF. Each earlier line must still end in CR,
    // which is chopped at 313.
    if (!all.endsWith("\r\n")) {
        *error = "last line does not end with CR LF";
        return false;
    }
    const QList<QByteArray> lines = all.left(all.size() - 2).split('\n');
    // Addresses that no record covers read as FFh, the same value the comparison at 467 expects
    // for skipped bytes.
    image.assign(ImageBytes, 0xFF);
    int lineNo = 0;
    bool sawS9 = false;
    for (QByteArray line : lines) {
        ++lineNo;
        const QString at = QString("line %1: ").arg(lineNo);
        if (lineNo < lines.size()) {
            if (!line.endsWith('\r')) {
                *error = at + "no CR before LF";
                return false;
            }
            line.chop(1);
        }
        // Ten characters is the least a record can have: S, the type and four hex bytes (count,
        // two address bytes, checksum). No record may follow S9.
        if (sawS9 || line.size() < 10 || line[0] != 'S' || line.size() % 2) {
            *error = at + "malformed record";
            return false;
        }
        const char type = line[1];
        const std::vector<std::uint8_t> b = Bytes(line.constData() + 2);
        // The count byte counts the address, data and checksum bytes after it.
        if (b[0] + 1u != b.size()) {
            *error = at + "count does not match";
            return false;
        }
        unsigned sum = 0;
        // The checksum is 255 minus the low byte of the sum of the count, address and data bytes.
        // For S10512330102B2: 05 + 12 + 33 + 01 + 02 = 4Dh, and FFh - 4Dh = B2h.
        for (std::size_t i = 0; i + 1 < b.size(); ++i) sum += b[i];
        if (std::uint8_t(255 - sum % 256) != b.back()) {
            *error = at + "bad checksum";
            return false;
        }
        if ((type == '0') != (lineNo == 1)) {
            *error = at + "S0 must be the first line, and only it";
            return false;
        }
        if (type == '1' || type == '2') {
            // S1 carries a 2-byte address and S2 a 3-byte one. S2 is only allowed from 10000h up,
            // and a record holds at most 16 data bytes inside ImageBytes.
            const int alen = type == '1' ? 2 : 3;
            int a = 0;
            for (int i = 1; i <= alen; ++i) a = a << 8 | b[std::size_t(i)];
            const std::size_t n = b.size() - 2 - std::size_t(alen);
            if (n > 16 || (type == '2' && a < 0x10000) || a + int(n) > ImageBytes) {
                *error = at + "record address or length out of form";
                return false;
            }
            for (std::size_t i = 0; i < n; ++i) image[std::size_t(a) + i] = b[1 + std::size_t(alen) + i];
        } else if (type == '9') {
            sawS9 = true;
        } else if (type != '0' && type != '8') {
            *error = at + "unexpected record type";
            return false;
        }
    }
    if (!sawS9) *error = "no S9 record";
    return sawS9;
}

// Decodes the glyph at an address and compares it with the expected cell;
// every stored bit beyond the glyph must be clear.
void ExpectGlyph(const std::vector<std::uint8_t> &image, int address, const RomSet &set, int f, const Bitmap &want,
                 const QString &what) {
    const FontGeom &g = set.fonts[f];
    const std::vector<std::uint8_t> stored(image.begin() + address, image.begin() + address + g.bytes());
    // Layouts 0 and 1 store xb columns of yb bytes, each byte 8 vertical dots. Layouts 2 and 3
    // store yb rows of xb bytes. At 12 x 24, rows give 16 columns, and dots 12 to 15 must be
    // clear.
    const bool columns = set.layout < 2;
    const int cols = columns ? g.xb : 8 * g.xb, rows = columns ? 8 * g.yb : g.yb;
    int wrong = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            wrong += StoredDot(stored, set.layout, g.xb, g.yb, x, y) != (x < g.w && y < g.h && want.at(x, y));
    Expect(wrong == 0, QString("%1: %2 dots differ").arg(what).arg(wrong));
    // A blank expected cell would match a blank stored one, so it counts as a failure of its own.
    Expect(!want.blank(), what + ": expected glyph is blank");
}

}  // namespace

int RunSelfTest() {
    failures = 0;
    // S-record lines.
    Expect(MakeSRecord(Bytes("0102030405060708090A0B0C0D0E0F10"), 0x001230) == "S11312300102030405060708090A0B0C0D0E0F1022",
           "S1 record");
    // A run of three or more FFh is left out: the leading run moves the address from 1230h to
    // 1233h and the trailing run is dropped. A run of two stays in the data.
    Expect(MakeSRecord(Bytes("FFFFFF0102FFFFFFFF"), 0x001230) == "S10512330102B2", "FFh runs of three dropped");
    Expect(MakeSRecord(Bytes("FFFF0102FFFF"), 0x001230) == "S1091230FFFF0102FFFFB5", "FFh runs of two kept");
    Expect(MakeSRecord(Bytes("00112233445566778899AABBCCDDEEFF"), 0x012340) ==
               "S21401234000112233445566778899AABBCCDDEEFF8F",
           "S2 record");
    // Leaving out the five FFh moves the start from FFFEh to 10003h, so the record becomes S2.
    Expect(MakeSRecord(Bytes("FFFFFFFFFF0102"), 0x00FFFE) == "S2060100030102F2", "dropped bytes carry into bank 1");
    Expect(MakeSRecord(std::vector<std::uint8_t>(16, 0xFF), 0).isEmpty(), "all FFh gives no record");
    {
        RomImage image;
        // An empty image gives only the S0 header and S9.
        const QByteArray file = SRecordFile(image, 0x10000, false, "/x/ABC.hex");
        Expect(file == "S00E0000414243202020202068657846\r\nS9030000FC\r\n", "empty image file: " + QString(file));
        QString err;
        image.write(0x6010, {0x12}, &err);
        image.write(0x10000, {0x34}, &err);
        // With flash set, the byte written at 6010h must not appear, and S8 then S9 end the file.
        const QByteArray flash = SRecordFile(image, 0x20000, true, "ABC.hex");
        Expect(!flash.contains("S1046010") && flash.contains("S20501000034C5\r\nS804000000FB\r\nS9030000FC\r\n"),
               "flash file leaves out the NV user area and ends with S8 and S9");
    }
    // Glyph layouts: 12 x 24, dot (x, y) from 0.
    {
        // Expected bytes: in layout 0 a column is 3 bytes with bit 80h at the top, so up[0] is
        // (0,0), up[1] is (0,8), up[3] is (1,0) and up[24] is (8,1) at 40h. Layout 1 reverses the
        // bit order. Layout 2 is 2 bytes per row with bit 80h on the left: ltr[0] = C0h for (0,0)
        // and (1,0), ltr[3] for (8,1), ltr[16] for (0,8). Layout 3 reverses the bits again.
        Bitmap one(12, 24);
        one.set(0, 0);
        one.set(0, 8);
        one.set(1, 0);
        one.set(8, 1);
        const auto up = EncodeGlyph(one, 0, 12, 3);
        Expect(up.size() == 36 && up[0] == 0x80 && up[1] == 0x80 && up[3] == 0x80 && up[24] == 0x40,
               "Up to Down bytes");
        const auto down = EncodeGlyph(one, 1, 12, 3);
        Expect(down[0] == 0x01 && down[1] == 0x01 && down[3] == 0x01 && down[24] == 0x02, "Down to Up bytes");
        const auto ltr = EncodeGlyph(one, 2, 2, 24);
        Expect(ltr.size() == 48 && ltr[0] == 0xC0 && ltr[16] == 0x80 && ltr[3] == 0x80, "Left to Right bytes");
        const auto rtl = EncodeGlyph(one, 3, 2, 24);
        Expect(rtl[0] == 0x03 && rtl[16] == 0x01 && rtl[3] == 0x01, "Right to Left bytes");
        // Every layout must decode back to the source dots through StoredDot.
        for (int layout = 0; layout < 4; ++layout) {
            const auto &b = layout == 0 ? up : layout == 1 ? down : layout == 2 ? ltr : rtl;
            const int xb = layout < 2 ? 12 : 2, yb = layout < 2 ? 3 : 24;
            int wrong = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 12; ++x) wrong += StoredDot(b, layout, xb, yb, x, y) != one.at(x, y);
            Expect(wrong == 0, QString("layout %1 decodes back").arg(layout));
        }
    }
    // Geometry clamps of activation.
    {
        const FontGeom c = DeriveGeometry("04067203", 0), r = DeriveGeometry("04067203", 2);
        // Column layouts give 3 bytes per column, 36 bytes for 12 x 24. Row layouts give 2 bytes
        // per row, 48 bytes.
        Expect(c.w == 12 && c.h == 24 && c.xb == 12 && c.yb == 3 && c.bytes() == 36, "column layout clamps");
        Expect(r.xb == 2 && r.yb == 24 && r.bytes() == 48, "row layout clamps");
        Expect(DeriveGeometry("09170905", 1).yb == 3 && !DeriveGeometry("12240000", 0).present, "Y clamp, absent type");
    }
    // Kanji slots.
    Expect(KanjiSlot(0x30, 0x21) == 0x0C1080 && KanjiSlot(0x20, 0x20) == 0x081000 && KanjiSlot(0x7F, 0x7F) == 0x1FFF80,
           "Kanji slot addresses");
    {
        // In layout 3 a 16 x 16 Kanji takes 32 bytes: (0,0) is bit 01h of the first byte and
        // (15,15) is bit 80h of the last.
        Bitmap k(16, 16);
        k.set(0, 0);
        k.set(15, 15);
        const auto b = EncodeKanji(k, 3);
        Expect(b.size() == 32 && b[0] == 0x01 && b[31] == 0x80, "16x16 Kanji, Right to Left");
    }
    // Code page names.
    Expect(KindOfCodePage("PC437 (USA: Standard Europe)").charset == "CP437" &&
               KindOfCodePage("WPC1252 (Latin 1)").charset == "CP1252" &&
               KindOfCodePage("NV User").kind == CodePageKind::None,
           "code page names");
    // DecodeByte gives nothing for a byte the charset does not map.
    Expect(DecodeByte("CP437", 0x9C) == U'£' && DecodeByte("CP866", 0x80) == U'А' && !DecodeByte("CP1252", 0x81),
           "iconv code pages");
    std::printf("mkdemo self-test: %d failed\n", failures);
    return failures;
}

int CheckDemoImages(const Registration &reg, const GlyphSource &fonts, const QString &dir) {
    failures = 0;
    int checked = 0;
    for (const RomSet &set : reg.sets) {
        const QString file = dir + "/" + DemoFileName(set);
        std::vector<std::uint8_t> read;
        QString error;
        // An unreadable file counts as a failure and is left out of checked, so the check at 529
        // fails too.
        if (!ReadSRecordFile(file, read, &error)) {
            Expect(false, file + ": " + error);
            continue;
        }
        RomImage fresh;
        const DemoResult built = BuildDemoImage(reg, set, fonts, fresh);
        Expect(built.ok, built.error);
        int differ = 0;
        for (int a = 0; a < ImageBytes; ++a) {
            // Bytes beyond the ROM size, and in flash sets those from 6000h to 7FFFh, are left out
            // of the file, so they must read back as FFh.
            const bool skipped = a >= set.romBytes() || (set.flash && a >= 0x6000 && a < 0x8000);
            differ += read[std::size_t(a)] != (skipped ? 0xFF : fresh.at(a));
        }
        Expect(differ == 0, QString("%1: %2 bytes differ from the image built").arg(file).arg(differ));

        // Texts are padded with spaces when written, so they are trimmed before the comparison.
        for (const TextLocator *t : {&set.versionText, &set.modelText}) {
            const QString want = t == &set.versionText ? set.version() : set.model();
            const QByteArray got(reinterpret_cast<const char *>(read.data()) + t->address, t->length);
            Expect(QString::fromLatin1(got).trimmed() == want, file + ": text " + want + " reads " + got);
        }
        // Font A is checked when present, otherwise font B.
        const int f = set.fonts[0].present ? 0 : 1;
        const FontGeom &g = set.fonts[f];
        auto expectChar = [&](int address, char32_t c, const QString &what) {
            const auto src = fonts.unicode(c, g.h);
            Expect(src.has_value(), what + ": no source glyph");
            if (!src) return;
            // Without half dot, the expected cell is the source glyph cut to w x h.
            if (!set.halfDot) {
                Bitmap want(g.w, g.h);
                for (int y = 0; y < g.h; ++y)
                    for (int x = 0; x < g.w; ++x) want.set(x, y, src->at(x, y));
                ExpectGlyph(read, address, set, f, want, file + ": " + what);
                return;
            }
            // Half dot: no two adjacent dots, every dot inside a source dot's
            // two columns, and the same rows inked as in the source.
            const std::vector<std::uint8_t> stored(read.begin() + address, read.begin() + address + g.bytes());
            int wrong = 0;
            for (int y = 0; y < g.h; ++y) {
                bool srcRow = false, cellRow = false;
                for (int x = 0; x < g.w; ++x) {
                    const bool dot = StoredDot(stored, set.layout, g.xb, g.yb, x, y);
                    cellRow |= dot;
                    // Cell column x maps to source column x / 2, and only even x counts toward
                    // srcRow, so each source dot counts once. A source dot at column 3 allows cell
                    // dots at 6 or 7.
                    srcRow |= src->at(x / 2, y) && x % 2 == 0;
                    wrong += dot && (!src->at(x / 2, y) || StoredDot(stored, set.layout, g.xb, g.yb, x + 1, y));
                }
                wrong += srcRow != cellRow;
            }
            Expect(wrong == 0, QString("%1: %2: half-dot glyph breaks %3 rules").arg(file, what).arg(wrong));
        };
        // The table starts at code 20h, so 'A' is 21h = 33 cells in.
        expectChar(set.codePageAddress(1, f) + (0x41 - 0x20) * g.bytes(), U'A', "code 41h of Alphanumeric");
        for (int n : set.intlSets)
            if (reg.intlNames[n] == "Japan") expectChar(set.intlAddresses(n, f)[4], U'¥', "Japan 5Ch");
        for (int n : set.codePages)
            if (KindOfCodePage(reg.codePages[n]->name).charset == "CP437")
                expectChar(set.codePageAddress(n, f) + (0x80 - 0x80) * g.bytes(), U'Ç', "PC437 80h");
        if (HasKanjiArea(set)) {
            for (int size : {24, 16}) {
                // Each Kanji slot holds the 24 x 24 glyph at offset 0 (72 bytes) and the 16 x 16
                // one at 96 (32 bytes).
                const int at = KanjiSlot(0x30, 0x21) + (size == 24 ? 0 : 96);
                const std::vector<std::uint8_t> slot(read.begin() + at, read.begin() + at + size * size / 8);
                const auto want = fonts.kanji(0x30, 0x21, size);
                int wrong = 0;
                // Bytes per column in column layouts, or per row in row layouts.
                const int groups = size / 8;
                for (int y = 0; want && y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        wrong += StoredDot(slot, set.layout, set.layout < 2 ? size : groups,
                                           set.layout < 2 ? groups : size, x, y) != want->at(x, y);
                // A Kanji missing from the source font is also a failure.
                Expect(want && wrong == 0 && !want->blank(), QString("%1: Kanji 3021h %2x%2").arg(file).arg(size));
            }
            // The marker must fill the last three bytes of the image.
            Expect(read[0x1FFFFD] == 0x00 && read[0x1FFFFE] == 0x55 && read[0x1FFFFF] == 0xAA,
                   file + ": language marker");
        }
        ++checked;
    }
    Expect(checked == int(reg.sets.size()), "not every demo image could be read");
    std::printf("demo images: %d checked, %d failed\n", checked, failures);
    return failures;
}

}  // namespace mkdemo
