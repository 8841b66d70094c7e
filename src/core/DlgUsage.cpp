/*
 * Shows help texts in a fixed-size dialog whose combo box lists "ReadMe" and then the topics of a
 * topic list file; picking an entry loads that file's text into a read-only text box.
 * ParseUsageList splits the list lines into base names and titles. The constructor stores the base
 * names in UsageFile in the same order as their combo entries after "ReadMe", so CboUsageListClick
 * maps a combo index k above 0 to UsageFile[k - 1]. UsageText reads one help file without its
 * header line, or gives the "No Usage Data" text instead. LangJpn chooses both the folder (Usagej
 * or Usage) and the fonts.
 */
#include "core/DlgUsage.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/SharedData.h"

#include <QFontDatabase>
#include <QVBoxLayout>
#include <QHBoxLayout>

namespace vx {

QVector<UsageTopic> ParseUsageList(const QStringList &lines) {
    QVector<UsageTopic> out;
    for (const QString &l : lines) {
        // The count is of kept topics, so up to 20 valid lines are taken and everything after the
        // 20th is dropped.
        if (out.size() >= 20) break;
        // Lines of the wrong length are skipped without counting toward the 20.
        if (l.size() < 10 || l.size() > 39) continue;
        // The first 8 characters, trimmed, are the base name and the rest is the title: "INTRO
        // Introduction" (20 characters) gives "INTRO" and "Introduction".
        out.push_back({l.left(8).trimmed(), l.mid(8)});
    }
    return out;
}

QString UsageText(const QString &path) {
    // DlgFlag is the shared "no text" flag. It is set first and cleared only once a file with a
    // good header has been read, so it is still true afterwards when nothing was shown.
    DlgFlag = true;
    QString text, file;
    TextReadFault fault = TextReadFault::None;
    if (ReadTextFile(path, file, &fault)) {
        const QStringList lines = SplitLines(file);
        if (!lines.isEmpty() && HeaderOk(lines[0])) {
            // Each line after the header is indented by two spaces and ended with CR LF; the
            // caller turns CR LF back into plain newlines.
            for (qsizetype i = 1; i < lines.size(); ++i) text += "  " + lines[i] + "\r\n";
            DlgFlag = false;
        }
    }
    if (DlgFlag) text = QStringLiteral("\r\n   *****  No Usage Data  *****");
    // The too-large note is appended after whichever text was built above.
    if (fault == TextReadFault::TooLarge) text += QStringLiteral("\r\n\r\n   ") + TextFileTooLargeText();
    return text;
}

DlgUsage::DlgUsage(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Usage"));
    // A fixed dialog border: no resizing, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(600, 440);
    CboUsageList = new QComboBox(this);
    CboUsageList->setEditable(false);
    TxtUsage = new QPlainTextEdit(this);
    TxtUsage->setReadOnly(true);
    TxtUsage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(CboUsageList, 1);
    top->addWidget(CmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(TxtUsage, 1);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogKeys(this, CmdClose, nullptr);

    // Load.
    TxtUsage->clear();
    CboUsageList->clear();
    // "ReadMe" is always entry 0, so topic entries start at index 1.
    CboUsageList->addItem(QStringLiteral("ReadMe"));
    QString listPath;
    if (LangJpn) {
        QFont f(QStringLiteral("Noto Serif CJK JP"));
        // The families are tried in order, so the first one installed is used.
        f.setFamilies({QStringLiteral("ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Sans CJK JP")});
        TxtUsage->setFont(f);
        CboUsageList->setFont(f);
        listPath = AppPath("Usagej/Usage.Lst");
    } else {
        // The help texts line their tables up in columns.
        TxtUsage->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        listPath = AppPath("Usage/Usage.Lst");
    }
    QString file;
    if (ReadTextFile(listPath, file)) {
        QStringList lines = SplitLines(file);
        if (!lines.isEmpty() && HeaderOk(lines[0])) {
            // The header is removed so that ParseUsageList sees topic lines only.
            lines.removeFirst();
            for (const UsageTopic &t : ParseUsageList(lines)) {
                // UsageFile and the combo grow together; this keeps combo index k matched with
                // UsageFile[k - 1].
                UsageFile << t.baseName;
                CboUsageList->addItem(t.title);
            }
        }
    }
    connect(CboUsageList, &QComboBox::activated, this, &DlgUsage::CboUsageListClick);
    CboUsageList->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the read-me text is loaded by a direct call.
    CboUsageListClick(0);
    // With only "ReadMe" in the list there is nothing to choose.
    if (CboUsageList->count() == 1) CboUsageList->setEnabled(false);
}

void DlgUsage::CboUsageListClick(int k) {
    QString path;
    if (k == 0) path = AppPath(LangJpn ? "ReadMeJ.txt" : "ReadMe.txt");
    else if (k - 1 < UsageFile.size())
        path = AppPath((LangJpn ? QStringLiteral("Usagej/") : QStringLiteral("Usage/")) + UsageFile[k - 1] + ".Dat");
    TxtUsage->setPlainText(UsageText(path).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace vx
