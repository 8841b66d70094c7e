// Test patterns and typed printer command lines, as hexadecimal text (two
// digits per byte).
#pragma once

#include <QString>

namespace vx {

constexpr int kTestPatterns = 7;
// The option caption of a test pattern.
QString TestPatternCaption(int mode);
// The bytes of pattern mode; pattern 3 (NV clear) is empty while the clear
// parameter is not set.
QString TestPatternHex(int mode, const QString &nvClearParameter);

// The byte of a mnemonic (upper-case), -1 when it is none.
int CommandMnemonic(const QString &upper);

struct CommandLineResult {
    QString hex;         // what is sent; empty when nothing is
    bool error = false;  // a token could not be read: nothing at all is sent
};
// Reads a command line: tokens (mnemonics, hexadecimal and decimal numbers,
// "*c") or, with characters, every character as its byte; plusLf appends LF.
CommandLineResult BuildCommandLine(const QString &text, bool characters, bool plusLf);

}  // namespace vx
