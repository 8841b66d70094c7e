// Motorola S-records over the ROM image: the reader that fills the image
// from S-record text or a file, the record and header formatters, and the
// whole-image S-record text.
#pragma once

#include "model/RomImage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vx {

// ---- reading --------------------------------------------------------------

enum class SRecordOutcome {
    Completed,  // every line read, or reading ended quietly at a malformed line
    Failed,     // the file could not be read, a too-short record, or an S2 bank of 20h or more
};

struct SRecordReadResult {
    SRecordOutcome outcome = SRecordOutcome::Completed;
    std::int64_t linesRead = 0;   // lines taken, including the one that ended the reading
    std::int64_t stopLine = 0;    // 1-based line that ended the reading quietly, 0 = none
    std::int64_t failLine = 0;    // 1-based line that failed the read, 0 = none
    std::int64_t bytesStored = 0; // data bytes written into the image
    bool ok() const { return outcome == SRecordOutcome::Completed; }
};

// Called with the progress percentage (0..100) at most every ~20 ms; the
// caller shows it and lets pending events run.
using ProgressFn = std::function<void(int percent)>;

// Reads S-record text into the image. Lines end at CR LF, lone CR or LF;
// blanks around a line are ignored; S0, S8, S9 and empty lines are skipped;
// S1 and S2 records store their data digits (case kept) at their address.
// A line of odd length or shorter than 8 characters, another record type, or
// a non-hexadecimal character in an address or data field ends the reading
// as a success. An S1 line of 8 characters, an S2 line of 8 or 10 characters
// or an S2 record with data whose bank field is 20h or more fails the read.
// S2 data running past the end of the image continue at its start; S1 data
// continue from bank 0 into bank 1 and never past the image.
// fileLength is the size the progress is measured against (the text size
// when negative).
SRecordReadResult ReadSRecordText(std::string_view text, RomImage &img, const ProgressFn &progress = {},
                                  std::int64_t fileLength = -1);

// Reads an S-record file into the image, a piece at a time (a partial last
// line carries over to the next piece); a file that cannot be opened or
// read, or is not a plain file, fails the read.
SRecordReadResult ReadSRecordFile(const QString &path, RomImage &img, const ProgressFn &progress = {});

// The reader behind both: takes the text piece by piece.
class SRecordReader {
public:
    SRecordReader(RomImage &img, const ProgressFn &progress, std::int64_t fileLength);
    // Reads the complete lines of text and returns the number of bytes taken;
    // the rest (a line without its end yet) comes again at the front of the
    // next piece. With last set, the text is the end of the input and is
    // taken whole.
    std::size_t feed(std::string_view text, bool last);
    // The reading has ended (stopped or failed); later pieces are ignored.
    bool finished() const { return finished_; }
    const SRecordReadResult &result() const { return r_; }

private:
    enum class LineOutcome { Next, Stop, Fail };
    LineOutcome takeLine(const char *line, std::size_t len, bool digitsChecked);

    RomImage &img_;
    ProgressFn progress_;
    SRecordReadResult r_;
    double denom_;
    std::int64_t pos1_ = 1;  // the position count the progress is measured by
    QElapsedTimer clock_;
    qint64 lastReport_ = 0;
    bool finished_ = false;
};

// ---- writing --------------------------------------------------------------

// One S1 (bank 0) or S2 (banks 1..31) record, without its line end, for the
// data digits (two per byte, at most 64 bytes) at address a. Data that are
// empty or all "F" give "". A leading or trailing run of three or more FFh
// bytes is dropped whole; dropped leading bytes advance the address. The
// digits are taken upper case first, so "ff" counts as an FFh byte.
QString MakeSRecord(const QString &dataHex, const RomAddress &a);

// The same over ASCII digits, appending the record (no line end) to out.
// Returns false when nothing was appended.
bool AppendSRecord(QByteArray &out, const char *digits, int nDigits, const RomAddress &a);

// The formatter behind both, for writers that make a whole text: writes the
// record (no line end) into o, which has room for 12 + nDigits characters,
// and returns the number of characters written, 0 when there is nothing to
// write.
int FormatSRecord(char *o, const char *digits, int nDigits, const RomAddress &a);

// The S0 header line for a name: its first 11 characters, one byte each;
// a character outside Latin-1 becomes "?".
QString MakeS0Header(const QString &name11);

// The name of the S0 header of a ROM file shown as caption: the caption less
// its last 4 characters, its first 8 characters padded with blanks, then
// "hex". A caption shorter than 4 characters gives an empty stem; a
// character outside Latin-1 counts once and becomes "?".
QString RomHeaderName(const QString &caption);

// The whole S-record file text (CR LF lines) for the bank/page range: header,
// data records (FFh-only records left out; with skipNvArea pages 60h-7Fh of
// bank 0 left out), S8 when lastBank > 0, and S9. Digits are upper-cased.
// progress, when given, is called with 0..100 each time the percentage
// changes.
QByteArray BuildRomHex(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, const QString &headerName, bool skipNvArea,
                       void (*progress)(int) = nullptr);

}  // namespace vx
