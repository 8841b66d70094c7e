/*
 * Converts between the image's glyph digits and CG text files. BuildCGText walks a code range and
 * copies each glyph's digits, as the page text holds them, into one buffer sized in advance.
 * ReadCGText checks the header, then passes each later line through CGTextLineUsable and copies
 * the accepted digits into the image, marking the code. The file functions wrap these around
 * ReadRegularFile and WriteWholeFile.
 */
#include "model/CGText.h"

#include "model/CGArea.h"
#include "model/CGFileIO.h"
#include "model/Hex.h"
#include "model/WholeFile.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {

// The code byte of two hexadecimal digits, -1 when either is no digit.
inline int CodeByte(char a, char b) {
    const int h = HexDigitValue(a), l = HexDigitValue(b);
    return (h < 0 || l < 0) ? -1 : (h << 4) | l;
}

}  // namespace

// Full Code covers every code; otherwise every range starts at 2121h and the ranges differ only in
// their last first byte.
CGTextRange CGTextRangeFor(bool fullCode, char languageDigit) {
    if (fullCode) return {0x20, 0x7F, 0x00, 0x7F, QStringLiteral("Japanese")};
    switch (languageDigit) {
    case '1': return {0x21, 0x79, 0x21, 0x7E, QStringLiteral("Chinese")};
    case '2': return {0x21, 0x7F, 0x21, 0x7E, QStringLiteral("Korean")};
    default: return {0x21, 0x74, 0x21, 0x7E, QStringLiteral("Japanese")};
    }
}

QString CGTextHeader(bool large, const QString &language, const QString &date, const QString &time) {
    return QStringLiteral("Glyphcrafts   %1 CG data (%2)   %3 %4")
        .arg(large ? QStringLiteral("24x24") : QStringLiteral("16x16"), language, date, time);
}

QByteArray BuildCGText(const RomImage &img, bool large, const CGTextRange &range, const QString &header,
                       const CGProgressFn &progress) {
    const int digits = CGTextDigits(large);
    const int lineLen = CGTextLineLength(large) + 2;
    // Japanese without Full Code: (74h - 21h + 1) x (7Eh - 21h + 1) = 84 x 94 = 7896 lines.
    const int codes = (range.lastHi - range.firstHi + 1) * (range.lastLo - range.firstLo + 1);

    QByteArray out = header.toUtf8();
    out.append("\r\n");
    const qsizetype start = out.size();
    // The buffer is sized for every code at once; a skipped 7F7F leaves it one line too long, and
    // the trim at the end removes that line.
    out.resize(start + qsizetype(codes) * lineLen);
    char *o = out.data() + start;
    for (int hi = range.firstHi; hi <= range.lastHi; ++hi) {
        for (int lo = range.firstLo; lo <= range.lastLo; ++lo) {
            // Code 3021h reports 128 x 10h + 21h = 2081; the highest, 7F7Fh, reports 12287, which
            // is below kCGProgressMax.
            if (progress) progress(128 * (hi - 0x20) + lo);
            if (!large && hi == 0x7F && lo == 0x7F) continue;
            PutHexByte(o, hi);
            PutHexByte(o, lo);
            *o++ = ':';
            // Copied without checks, so the stored digits keep their letter case.
            std::memcpy(o, large ? CG24Digits(img, hi, lo) : CG16Digits(img, hi, lo), std::size_t(digits));
            o += digits;
            *o++ = '\r';
            *o++ = '\n';
        }
    }
    out.resize(o - out.constData());
    if (progress) progress(kCGProgressMax);
    return out;
}

bool CGTextLineUsable(std::string_view line, bool large, int &hi, int &lo) {
    // The length test comes first, so line[4] and the digit run always lie inside the line.
    if (line.size() != std::size_t(CGTextLineLength(large)) || line[4] != ':') return false;
    hi = CodeByte(line[0], line[1]);
    lo = CodeByte(line[2], line[3]);
    // These bounds also keep the marks index [hi - 20h][lo] inside the 96 x 128 table.
    if (hi < 0x20 || hi > 0x7F || lo < 0x20 || lo > 0x7F) return false;
    if (!large && hi == 0x7F && lo == 0x7F) return false;  // the language marker's glyph
    // The image holds hexadecimal digits only.
    return AllHexDigits(line.data() + 5, std::size_t(CGTextDigits(large)));
}

CGTextReadResult ReadCGText(std::string_view text, RomImage &img, CGMarkTable &marks, bool large,
                            const CGProgressFn &progress) {
    CGTextReadResult r;
    LineCursor lines(text);
    std::string_view line;
    if (!lines.next(line)) return r;  // an empty file
    // Only the first 11 characters are compared, with letters upper-cased, so "glyphcrafts" passes
    // and the rest of the header is ignored.
    if (line.size() < 11) return r;
    for (int i = 0; i < 11; ++i) {
        char c = line[std::size_t(i)];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c != "GLYPHCRAFTS"[i]) return r;
    }
    r.ok = true;

    const int digits = CGTextDigits(large);
    int step = 0;
    while (lines.next(line)) {
        // Skipped lines count too; on longer files the step stays at kCGProgressMax.
        if (step < kCGProgressMax) ++step;
        if (progress) progress(step);
        int hi = 0, lo = 0;
        if (!CGTextLineUsable(line, large, hi, lo)) {
            ++r.linesSkipped;
            continue;
        }
        // A later line for the same code overwrites the earlier one, and the mark is set either
        // way.
        std::memcpy(large ? CG24Digits(img, hi, lo) : CG16Digits(img, hi, lo), line.data() + 5, std::size_t(digits));
        marks[std::size_t(hi - 0x20)][std::size_t(lo)] = 1;
        ++r.linesUsed;
    }
    if (progress) progress(kCGProgressMax);
    return r;
}

bool ReadCGTextFile(const QString &path, RomImage &img, CGMarkTable &marks, bool large,
                    const CGProgressFn &progress, CGTextReadResult *result) {
    QByteArray bytes;
    // On a read failure the result is left untouched; once the text is read, the result is filled
    // in even when ok is false.
    if (!ReadRegularFile(path, kMaxCGFileBytes, bytes)) return false;
    const CGTextReadResult r =
        ReadCGText(std::string_view(bytes.constData(), std::size_t(bytes.size())), img, marks, large, progress);
    if (result) *result = r;
    return r.ok;
}

WriteResult WriteCGTextFile(const QString &path, const QByteArray &text) { return WriteWholeFile(path, text); }

}  // namespace vx
