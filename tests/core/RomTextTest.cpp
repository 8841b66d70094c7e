// The ROM version and model name texts inside the image: the location row,
// the dialog's load and Change, and the Set menu commands' status texts.
#include "TestSupport.h"
#include "core/DlgChgMR.h"
#include "core/Handlers.h"
#include "core/RomText.h"

#include <QTest>
#include <functional>

namespace {

using vx::DlgChgMR;
using vx::RomAddress;

// Each row is read as two hex digits each of bank, page and offset, then a length from its last
// two characters. A bank above 31 or a field that is not hex reads as 0, and the length is clamped
// to 1..20. In the row "0102", the length "02" overlaps the page and the missing offset reads 0.
TEST(RomTextLocation, RowFieldsAndTheirClamps) {
    struct Case {
        const char *row;
        RomAddress adr;
        int maxLen;
    } cases[] = {
        {"01020310", {1, 2, 3}, 10},
        {"1FFFFB20", {31, 255, 251}, 20},
        {"40123405", {0, 0x12, 0x34}, 5},   // bank above 31 reads bank 0
        {"00000000", {0, 0, 0}, 1},         // length 0 becomes 1
        {"00000099", {0, 0, 0}, 20},        // above 20 becomes 20
        {"ZZ1G0208", {0, 0, 2}, 8},         // not hexadecimal reads 0
        {"", {0, 0, 0}, 1},
        {"0102", {1, 2, 0}, 2},             // a short row: the length is still its last two characters
        {"0102031099", {1, 2, 3}, 20},
    };
    for (const Case &c : cases) {
        const vx::RomTextField f = vx::ParseTextLocation(QString::fromLatin1(c.row));
        EXPECT_EQ(f.adr, c.adr) << c.row;
        EXPECT_EQ(f.maxLen, c.maxLen) << c.row;
    }
}

// Rows for the tests are written into RomData[1], which matches the CurRom of 1 set in SetUp.
class RomTextChange : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vx::RomCount = 1;
        vx::CurRom = 1;
    }
    // Bytes are placed with RomAddress::plus, so a run that passes offset FFh continues on the
    // next page or bank, the same way the field under test does.
    static void Put(const RomAddress &a, const QByteArray &bytes) {
        for (int i = 0; i < bytes.size(); ++i) vx::RomPage.setByte(a.plus(i), static_cast<unsigned char>(bytes[i]));
    }
    static QByteArray Get(const RomAddress &a, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i) b += char(vx::RomPage.byteAt(a.plus(i)));
        return b;
    }
    // Shows the dialog for request "R" or "M"; `work` drives it.
    static void Run(const QString &request, const std::function<void(DlgChgMR &)> &work) {
        // The driver runs inside ShowModal below, while `work` is still in scope, so capturing it
        // by reference is sound.
        vx::platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgChgMR *>(d);
            ASSERT_NE(dlg, nullptr);
            work(*dlg);
        });
        vx::DlgParam = request;
        DlgChgMR dlg(vx::MainWin());
        vx::platform::ShowModal(&dlg);
    }
    QString Status() const { return win->StBar->panel1->text(); }
};

// The "ZZ" after the 10-byte field and the whole 512-digit page, compared before and after, show
// that an unchanged Change writes nothing at all. DlgFlag stays true and RomEdited stays false.
TEST_F(RomTextChange, UnchangedTextLeavesTheImageAlone) {
    const RomAddress a{0, 0x7F, 0x10};
    vx::RomData[1][vx::VersionLocRow] = QStringLiteral("007F1010");
    Put(a, "V1.00     ");
    Put(a.plus(10), "ZZ");
    const QString before = QString::fromLatin1(vx::RomPage.page(0, 0x7F), 512);
    Run("R", [](DlgChgMR &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Chage ROM Version"));
        EXPECT_EQ(d.TxtCurrent->text(), QStringLiteral("V1.00"));
        EXPECT_EQ(d.TxtNew->text(), QStringLiteral("V1.00"));
        EXPECT_TRUE(d.TxtCurrent->isReadOnly());
        EXPECT_EQ(d.TxtNew->maxLength(), 10);
        EXPECT_EQ(d.LblMaxLen->text(), QStringLiteral(" 10 bytes"));
        EXPECT_EQ(d.LblComment[2]->text(), QStringLiteral("Max Length"));
        QTest::mouseClick(d.CmdChange, Qt::LeftButton);
    });
    EXPECT_EQ(QString::fromLatin1(vx::RomPage.page(0, 0x7F), 512), before);
    EXPECT_FALSE(vx::RomEdited);
    EXPECT_TRUE(vx::DlgFlag);
    // DlgParam returns the text padded with blanks to 20 characters: 5 + 15.
    EXPECT_EQ(vx::DlgParam, QStringLiteral("V1.00") + QString(15, ' '));
}

// "ABC" fills the 10-byte field as "ABC" plus 7 blanks, and the "ZZ" just past the field is left
// as it was. DlgFlag false marks the text as changed.
TEST_F(RomTextChange, ShorterTextIsWrittenWithBlanks) {
    const RomAddress a{0, 0x7F, 0x10};
    vx::RomData[1][vx::ModelNameLocRow] = QStringLiteral("007F1010");
    Put(a, "TM-DEMO-01");
    Put(a.plus(10), "ZZ");
    Run("M", [](DlgChgMR &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Chage Model Name"));
        d.TxtNew->clear();
        QTest::keyClicks(d.TxtNew, QStringLiteral("ABC"));
        d.CmdChange->click();
    });
    EXPECT_EQ(Get(a, 12), QByteArray("ABC       ZZ"));
    EXPECT_TRUE(vx::RomEdited);
    EXPECT_FALSE(vx::DlgFlag);
    EXPECT_EQ(vx::DlgParam, QStringLiteral("ABC") + QString(17, ' '));
}

// A field at offset FBh holds 5 bytes (FBh..FFh) before the carry. At page 10h, the remaining 5
// bytes go to the next page. At page FFh, they go to page 0 of the next bank.
TEST_F(RomTextChange, FieldsAcrossAPageEndAndABankEnd) {
    for (const RomAddress a : {RomAddress{2, 0x10, 0xFB}, RomAddress{2, 0xFF, 0xFB}}) {
        vx::RomData[1][vx::VersionLocRow] = a.text() + QStringLiteral("10");
        Put(a, "Ver 2.15  ");
        Run("R", [](DlgChgMR &d) {
            EXPECT_EQ(d.TxtCurrent->text(), QStringLiteral("Ver 2.15"));
            d.TxtNew->setText(QStringLiteral("Ver 3.0 XY"));
            d.Change();
        });
        EXPECT_EQ(Get(a, 10), QByteArray("Ver 3.0 XY"));
        // The second half lies at offset 0 of the next page (or bank).
        const RomAddress next = a.page == 0xFF ? RomAddress{a.bank + 1, 0, 0} : RomAddress{a.bank, a.page + 1, 0};
        EXPECT_EQ(Get(next, 5), QByteArray(".0 XY"));
    }
}

// "40300008" means bank 40h (read as 0), page 30h, offset 00h and length 8. The field is read and
// written in bank 0, and "NEW1" is padded to the 8 bytes.
TEST_F(RomTextChange, BankAbove31ReadsAndWritesBankZero) {
    vx::RomData[1][vx::VersionLocRow] = QStringLiteral("40300008");
    Put({0, 0x30, 0}, "OLD     ");
    Run("R", [](DlgChgMR &d) {
        EXPECT_EQ(d.TxtCurrent->text(), QStringLiteral("OLD"));
        d.TxtNew->setText(QStringLiteral("NEW1"));
        d.Change();
    });
    EXPECT_EQ(Get({0, 0x30, 0}, 8), QByteArray("NEW1    "));
}

// Only offsets FBh..FFh of the last page exist, so the length limit, the label and the padding all
// use 5 bytes instead of 10.
TEST_F(RomTextChange, FieldAtTheImageEndKeepsOnlyTheBytesThatExist) {
    // Five bytes before the end of the image, ten asked for.
    const RomAddress a{31, 0xFF, 0xFB};
    vx::RomData[1][vx::VersionLocRow] = QStringLiteral("1FFFFB10");
    Put(a, "ABCDE");
    Run("R", [](DlgChgMR &d) {
        EXPECT_EQ(d.TxtCurrent->text(), QStringLiteral("ABCDE"));
        EXPECT_EQ(d.LblMaxLen->text(), QStringLiteral(" 5 bytes"));
        EXPECT_EQ(d.TxtNew->maxLength(), 5);
        d.TxtNew->setText(QStringLiteral("xy"));
        d.Change();
    });
    EXPECT_EQ(Get(a, 5), QByteArray("xy   "));
    EXPECT_TRUE(vx::RomEdited);
}

// Trailing blanks are trimmed from the shown text, but the three trailing 00h bytes are not. That
// is why the text keeps all 8 characters, one per byte.
TEST_F(RomTextChange, BytesOutsidePrintableTextSurviveAnUnchangedChange) {
    const RomAddress a{0, 0x05, 0x00};
    vx::RomData[1][vx::ModelNameLocRow] = QStringLiteral("00050008");
    const QByteArray stored("M\x00\xFF\xE9Z\x00\x00\x00", 8);
    Put(a, stored);
    Run("M", [](DlgChgMR &d) {
        // One character per byte: 00h, FFh and E9h show as U+0000, U+00FF, U+00E9.
        const QString t = d.TxtCurrent->text();
        ASSERT_EQ(t.size(), 8);
        EXPECT_EQ(t[2].unicode(), 0xFF);
        EXPECT_EQ(t[3].unicode(), 0xE9);
        d.Change();
    });
    EXPECT_EQ(Get(a, 8), stored);
    EXPECT_FALSE(vx::RomEdited);
    EXPECT_TRUE(vx::DlgFlag);
    // A new Latin-1 text goes in byte for byte; what Latin-1 cannot hold is
    // refused as input and written as "?" if it arrives anyway.
    Run("M", [](DlgChgMR &d) {
        d.TxtNew->clear();
        // Two typed characters: é fits Latin-1 and is accepted, while the kana does not fit and is
        // refused by the box.
        QTest::sendKeyEvent(QTest::Click, d.TxtNew, Qt::Key_unknown, QString::fromUtf8("\xc3\xa9"), {});
        QTest::sendKeyEvent(QTest::Click, d.TxtNew, Qt::Key_unknown, QString::fromUtf8("\xe3\x81\x82"), {});  // a kana
        EXPECT_EQ(d.TxtNew->text(), QString::fromUtf8("\xc3\xa9"));
        // setText goes around the input filter, so the kana reaches Change and is written as "?".
        // The rest of the 8-byte field is padded with blanks.
        d.TxtNew->setText(QString::fromUtf8("\xc3\xa9t\xc3\xa9\xe3\x81\x82"));
        d.Change();
    });
    EXPECT_EQ(Get(a, 8), QByteArray("\xE9t\xE9?    "));
}

// The status bar shows " ROM Version Change" or " Model Name Change" while the dialog is open.
// Afterwards it shows the new text, padded to 20, after the arrow, or " " when nothing changed or
// the dialog was cancelled.
TEST_F(RomTextChange, SetMenuCommandsReportTheNewTextOrNothing) {
    vx::RomData[1][vx::VersionLocRow] = QStringLiteral("00010010");
    vx::RomData[1][vx::ModelNameLocRow] = QStringLiteral("00011010");
    Put({0, 1, 0}, "V1.00     ");
    Put({0, 1, 0x10}, "TM-T88    ");
    QString seenStatus;
    // The lambda captures text and cancel by value because the driver runs after this helper has
    // returned.
    auto driver = [&](const QString &text, bool cancel) {
        vx::platform::SetModalDriver([&seenStatus, text, cancel, this](QDialog *d) {
            seenStatus = Status();
            auto *dlg = qobject_cast<DlgChgMR *>(d);
            ASSERT_NE(dlg, nullptr);
            if (cancel) return dlg->CmdCancel->click();
            dlg->TxtNew->setText(text);
            dlg->CmdChange->click();
        });
    };
    driver("V2.01", false);
    vx::Handlers.MnuSetROMVersion();
    EXPECT_EQ(seenStatus, QStringLiteral(" ROM Version Change"));
    // DlgParam is "V2.01" plus 15 blanks, so the status ends with those 15 blanks after the arrow.
    EXPECT_EQ(Status(), QStringLiteral(" Version --> V2.01") + QString(15, ' '));
    EXPECT_EQ(Get({0, 1, 0}, 10), QByteArray("V2.01     "));

    driver("V2.01", false);  // unchanged now
    vx::Handlers.MnuSetROMVersion();
    EXPECT_EQ(Status(), QStringLiteral(" "));

    driver("TM-X", false);
    vx::Handlers.MnuSetModelName();
    EXPECT_EQ(seenStatus, QStringLiteral(" Model Name Change"));
    EXPECT_EQ(Status(), QStringLiteral(" Model Name --> TM-X") + QString(16, ' '));

    // RomEdited is cleared first, so the later check shows that Cancel does not set it. The
    // following Get shows that the earlier "TM-X" stays in place.
    vx::RomEdited = false;
    driver("other", true);
    vx::Handlers.MnuSetModelName();
    EXPECT_EQ(Status(), QStringLiteral(" "));
    EXPECT_EQ(Get({0, 1, 0x10}, 10), QByteArray("TM-X      "));
    EXPECT_FALSE(vx::RomEdited);
}

// Both Set menu commands open the dialog ready for the new text: the keys
// the user types at once go to the New box and replace its text, and Enter
// changes it.
TEST_F(RomTextChange, TypingAtOnceReplacesTheTextInTheNewBox) {
    vx::RomData[1][vx::VersionLocRow] = QStringLiteral("00010010");
    vx::RomData[1][vx::ModelNameLocRow] = QStringLiteral("00011010");
    const struct {
        const std::function<void()> command;
        RomAddress at;
    } cases[] = {{vx::Handlers.MnuSetROMVersion, {0, 1, 0}}, {vx::Handlers.MnuSetModelName, {0, 1, 0x10}}};
    for (const auto &c : cases) {
        Put(c.at, "OLD-TEXT  ");
        vx::RomEdited = false;
        QWidget *typedInto = nullptr;
        QString selected;
        vx::platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgChgMR *>(d);
            ASSERT_NE(dlg, nullptr);
            // The selection is taken before any key is pressed. It holds the whole shown text,
            // "OLD-TEXT" with its trailing blanks trimmed, and the typed keys then replace it.
            selected = dlg->TxtNew->selectedText();
            typedInto = vxtest::PressKey(Qt::Key_X);
            vxtest::PressKey(Qt::Key_Y);
            vxtest::PressKey(Qt::Key_Return);
        });
        c.command();
        SCOPED_TRACE(c.at.text().toStdString());
        EXPECT_NE(typedInto, nullptr);
        EXPECT_EQ(selected, QStringLiteral("OLD-TEXT"));
        // Key_X and Key_Y without Shift type "x" and "y", and Return triggers Change. The field
        // then holds "xy" padded with 8 blanks.
        EXPECT_EQ(Get(c.at, 10), QByteArray("xy        "));
        EXPECT_TRUE(vx::RomEdited);
    }
}

}  // namespace
