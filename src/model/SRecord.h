// Motorola S-records read into the ROM image, from S-record text or a file.
// Their writers are in SRecordWriters.h.
#pragma once

#include "model/RomImage.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vx {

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

}  // namespace vx
