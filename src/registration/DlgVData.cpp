/*
 * Builds the text of three read-only views over the shared registration tables: the models, the
 * code pages with the international sets, or one registered ROM data set. The request word in
 * DlgParam picks which view the dialog shows. The free functions build each text with CR LF line
 * ends. The dialog keeps that text for ViewText and shows a copy with plain newlines. Only the ROM
 * data view fills the set list, and each choice in that list rebuilds the text through
 * CboROMDataClick.
 */
#include "registration/DlgVData.h"

#include "core/DialogKeys.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {
const QString kEol = QStringLiteral("\r\n");
}

// For example, 7 gives "107" and so "07", while 123 gives "223" and so "23"; an index of 100 or
// more loses its hundreds digit.
QString ViewNumber(int index) { return QString::number(index + 100).right(2); }

QString ModelViewText() {
    QString t = QStringLiteral(" ***** Models *****") + kEol;
    // The count is capped at the table's capacity, so a larger ModelCount never reads past the end
    // of Models.
    const int count = std::min<int>(ModelCount, kMaxModels);
    for (int i = 1; i <= count; ++i) {
        const QString &m = Models[i];
        // The first character of an entry gives the printer kind ("T" means thermal, anything else
        // dot matrix), and the rest of the entry is the model name.
        const QString kind = m.startsWith(QLatin1Char('T')) ? QStringLiteral("Thermal        ")
                                                            : QStringLiteral("Dot Matrix   ");
        t += QLatin1Char(' ') + ViewNumber(i) + QStringLiteral("  ") + kind + m.mid(1) + kEol;
    }
    return t;
}

QString CodePageViewText() {
    QString t = QStringLiteral(" ***** Code Pages *****") + kEol;
    for (int n = 1; n <= kMaxCodePages; ++n) {
        const QString &e = CodePages[n];
        // Empty entries are skipped but the rest keep their own numbers, so gaps in the numbering
        // stay visible. An entry holds the first code in two characters, the last code in the next
        // two, then the name; for example, entry 1 "207FLatin" shows as " 01  20h-7Fh  Latin".
        if (e.isEmpty()) continue;
        // Codes as stored: a file may hold lower-case digits.
        t += QLatin1Char(' ') + ViewNumber(n) + QStringLiteral("  ") + e.left(2) + QStringLiteral("h-") + e.mid(2, 2) +
             QStringLiteral("h  ") + e.mid(4) + kEol;
    }
    // Two empty lines separate the code page table from the international set table.
    t += kEol + kEol;
    t += QStringLiteral(" ***** International Character *****") + kEol;
    for (int n = 1; n <= kMaxIntlSets; ++n) {
        const QString &name = IntlChars[n];
        if (name.isEmpty()) continue;
        t += QLatin1Char(' ') + ViewNumber(n) + QStringLiteral("  ") + name + kEol;
    }
    return t;
}

QString RomSetViewText(int set) {
    // Only registered sets 1..count are viewable; any other index, set 0 included, gives an empty
    // text.
    if (set < 1 || set > std::min<int>(RomCount, kMaxRomSets)) return {};
    const auto &rows = RomData[set];
    QString t = QStringLiteral(" Version= ") + rows[SetNameRow] + kEol + kEol;
    for (int r = 1; r < kRomRows; ++r) {
        if (rows[r].isEmpty()) continue;
        t += QLatin1Char(' ') + ViewNumber(r) + QStringLiteral("  ") + rows[r] + kEol;
    }
    return t;
}

QStringList RomSetListItems() {
    QStringList items;
    const int count = std::min<int>(RomCount, kMaxRomSets);
    // Item i-1 holds set i, which is why CboROMDataClick adds 1 to the list index.
    for (int i = 1; i <= count; ++i) items << QStringLiteral("  ") + ViewNumber(i) + QStringLiteral("   ") + RomData[i][SetNameRow];
    return items;
}

int RomSetListStart() {
    const int count = std::min<int>(RomCount, kMaxRomSets);
    if (count == 0) return -1;
    // CurRom counts sets from 1 and the list counts items from 0, so the open set 3 starts the
    // list at item 2.
    if (CurRom >= 1 && CurRom <= count) return CurRom - 1;
    return 0;
}

DlgVData::DlgVData(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("View of Registration data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(640, 460);

    LblROMData = new PlainLabel(QStringLiteral("ROM Data"), this);
    CboROMData = new QComboBox(this);
    CboROMData->setEditable(false);
    CboROMData->setMinimumContentsLength(32);
    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setAutoDefault(false);
    TxtData = new QPlainTextEdit(this);
    // Locked against typing; the caret and selection still move, so rows can be copied.
    TxtData->setReadOnly(true);
    TxtData->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TxtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The rows are columns of digits; a fixed-pitch face keeps them lined up.
    TxtData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *top = new QHBoxLayout;
    top->addWidget(LblROMData);
    top->addWidget(CboROMData, 1);
    top->addStretch();
    top->addWidget(CmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(TxtData, 1);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogKeys(this, CmdClose, nullptr);

    // Load: the request word chooses the view; only the ROM data view has a set list.
    const QString request = DlgParam;
    // The set label and list belong only to the "R" view; the other views show just the text.
    if (request != QLatin1String("R")) {
        LblROMData->hide();
        CboROMData->hide();
    }
    if (request == QLatin1String("M")) {
        setText(ModelViewText());
    } else if (request == QLatin1String("C")) {
        setText(CodePageViewText());
    } else if (request == QLatin1String("R")) {
        CboROMData->addItems(RomSetListItems());
        const int start = RomSetListStart();
        // An index of -1 leaves the empty list with no item. The signal is connected only after
        // this, so the first set is shown once, by the direct call below.
        CboROMData->setCurrentIndex(start);
        if (start >= 0) CboROMDataClick(start);
        else CboROMData->setEnabled(false);
        // A choice by mouse or keyboard shows that set.
        connect(CboROMData, &QComboBox::currentIndexChanged, this, &DlgVData::CboROMDataClick);
    }
}

void DlgVData::CboROMDataClick(int k) { setText(RomSetViewText(k + 1)); }

void DlgVData::setText(const QString &t) {
    // text_ keeps the CR LF form that ViewText returns; only the shown copy has its line ends
    // changed to plain newlines.
    text_ = t;
    QString shown = t;
    shown.replace(kEol, QStringLiteral("\n"));
    TxtData->setPlainText(shown);
}

}  // namespace vx
