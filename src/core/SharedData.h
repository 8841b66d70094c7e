// The shared data model: every variable that more than one window or module
// uses. Everything runs on the one UI thread, so nothing here is locked.
#pragma once

#include "model/FileText.h"
#include "model/GlyphCodec.h"
#include "model/Hex.h"
#include "model/RomImage.h"
#include "model/RomSet.h"
#include "model/SettingsText.h"

#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx {

enum GlyphMarkState : Byte { MarkNone = 0, MarkRecent = 1, MarkChanged = 2 };

// What the rows of the glyph table stand for: the codes 00h-7Fh or 80h-FFh
// of a code page, or the international sets of one page of the view.
enum class TableRows : Byte { LowerCodes, UpperCodes, IntlSets };

// ---- registration tables --------------------------------------------------
inline std::array<QString, kMaxModels + 1> Models;
inline Byte ModelCount = 0;
inline std::array<QString, kMaxCodePages + 1> CodePages;
inline std::array<QString, kMaxIntlSets + 1> IntlChars;
inline std::array<std::array<QString, kRomRows>, kMaxRomSets + 1> RomData;
inline Byte RomCount = 0;

// ---- the open image and its view ------------------------------------------
inline RomImage RomPage;
inline Byte CurRom = 0;
inline QString RomFileName;
inline bool RomEdited = false;
inline std::array<Byte, 4> FontWidth{}, FontHeight{}, FontXBytes{}, FontYBytes{}, BytesPerGlyph{};
inline Byte GlyphLayout = 0;
inline bool HalfDot = false;
inline bool NvUserArea = false;
inline Byte RomSizeCode = 0;
inline Byte FontType = 0;
inline Byte CurCodePage = 0;
// The glyph table as it was last laid out (or as New left it): the caption
// naming what it shows, what its rows stand for and, in the international
// view, the names of the rows' sets as they were then. Commands read the
// shown table from here; the head labels only show it (Main::ShowTableHeads).
inline QString ShownCodePage = QStringLiteral("Code Page");
// The open image as the window's information labels name it: the ROM file's
// name (the title of the file last read or saved whole, which the S0 header
// of a saved image carries), and the model name and ROM version of the set,
// each "-----" while New left it so. The file writers and the printouts
// read them from here; the labels only show them (ShowRomLabels).
inline QString ShownRomFile = QStringLiteral("-----");
inline QString ShownModelName = QStringLiteral("-----");
inline QString ShownRomVersion = QStringLiteral("-----");
inline TableRows ShownRows = TableRows::LowerCodes;
inline std::array<QString, 8> ShownSetNames{};
inline Byte IntlPage = 0;
inline Byte SelCell = 0;
inline RomAddress TableAdr;
inline Byte FirstCode = 0, LastCode = 0;
inline RomAddress GlyphAdr;
inline bool CellHit = false;
// GlyphMark[code page 0..60][cell 0..127][font type 0..3]
inline std::array<std::array<std::array<Byte, 4>, 128>, kMaxCodePages + 1> GlyphMark{};
// IntlGlyphMark[set 0..20][slot 0..12][font type 0..3]
inline std::array<std::array<std::array<Byte, 4>, 13>, kMaxIntlSets + 1> IntlGlyphMark{};
// CGMark[first code byte - 20h][second code byte]
inline std::array<std::array<Byte, 128>, 96> CGMark{};
inline std::array<QString, 3> CopyBuf;

// ---- user settings --------------------------------------------------------
inline QString AppDir;
inline Byte IfParallel = 0;
inline Byte RPort = 0;
inline Byte PPort = 0;
inline int Baud100 = 0;
inline Byte Parity = 0;
inline Byte BitLen = 0;
inline Byte XonXoff = 0;
inline bool LangJpn = false;
inline bool LangJpnSaved = false;
inline std::array<CareerEntry, kMaxCareer> Career;
inline Byte CareerCount = 0;
// The NV user clear command parameter (38 hexadecimal digits), a setting of
// the settings file; empty while it is not set.
inline QString NvClearParameter;
// What each start-up file's reading remembers for its save (FileText.h):
// each entry read with the bytes it came from, which an untouched entry is
// written back as. A file that was not there is written as UTF-8.
inline TextOrigin SettingsOrigin;
inline TextOrigin RegDataOrigin;

// ---- control flags --------------------------------------------------------
inline bool Starting = false;
inline bool InitLoaded = false;
inline QString DlgParam;
inline bool DlgFlag = false;
// The shared file dialog's initial folder, kept from one use to the next
// (a dialog may leave the full path of the last chosen file here).
inline QString CommonDlgInitDir;

// Sets up the registration tables and the settings defaults (start-up).
void InitGlobalData();

// Row helpers: rows are stored shortened; readers pad before taking a field.
QString PaddedRow(int set, int row, int length);

}  // namespace vx
