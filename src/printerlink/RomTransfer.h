// The ROM image as S-records to and from the printer: the send range by the
// set's ROM size digit, the record lines sent, and the reader of the record
// stream the printer sends back.
#pragma once

#include "core/SharedData.h"

#include <QByteArray>
#include <QString>

namespace vx {

struct RomSendRange {
    QString sizeText;  // "64K (000000h -- 001FFFh)"
    int lastBank = 0;
    int lastPage = 0xFF;
};
// By the ROM size digit of a set's flags row (-1 for none).
RomSendRange RomSendRangeOf(int sizeDigit);
RomSendRange RomSendRangeOfSet(int set);

// The line sent for block k (0..15) of a page, ended by CR LF; empty when
// the block holds only FFh bytes.
QByteArray RomSendLine(const RomImage &img, int bank, int page, int k);
// The same appended to line; false (line unchanged) for an all-FFh block.
bool AppendRomSendLine(QByteArray &line, const RomImage &img, int bank, int page, int k);

// "0160F0h": the address shown while sending.
QString RomSendAddressText(int bank, int page, int offset);

// Reads the printer's record stream byte by byte into an image. Records are
// S-record texts, each followed by the four characters "0D0A"; the stream
// holds only "S", "0".."9" and "A".."F", and a record only hexadecimal
// digits after its leading "S" (BadDigit otherwise; nothing of it is stored).
class RomStreamReader {
public:
    enum class Step {
        More,    // the byte was taken; go on
        Record,  // the byte ended a record, which was handled
        Error,   // the stream is broken: the receive ends
    };
    enum class Fault { None, BadByte, BadDigit, ShortRecord, LengthMismatch, BadChecksum, BeyondImage, CountOverrun };

    explicit RomStreamReader(RomImage &img) : img_(img) {}
    Step Feed(int byte);

    bool endSeen() const { return endSeen_; }
    Fault fault() const { return fault_; }
    // The progress value: grows by 1 per record, back to 20 above 80.
    int progress() const { return progress_; }
    int recordsStored() const { return stored_; }

private:
    Step endRecord();
    Step error(Fault f) {
        fault_ = f;
        return Step::Error;
    }
    RomImage &img_;
    QByteArray text_;
    bool endSeen_ = false;
    Fault fault_ = Fault::None;
    int progress_ = 0;
    int stored_ = 0;
};

}  // namespace vx
