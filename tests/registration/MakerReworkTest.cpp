// Tool > Make ROM Data over a registered set, worked as a user does through
// both steps and saved: the change the user made is what the saved data
// file holds while every other row stands as it was read; of two sets
// whose names differ only in letter case, the one reworked is the one
// overwritten; and New chosen after looking at a set makes a set that holds
// nothing of it the lists did not show.
#include "TestSupport.h"
#include "registration/MakerDriver.h"

#include "model/MakeRomData.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace vx;
using platform::Answer;

namespace {

using vxtest::QuietLoaderUi;

// A set's rows as one readable text, row numbers in front.
std::string Text(const std::array<QString, kRomRows> &rows) {
    QString s;
    for (int r = 0; r < kRomRows; ++r)
        if (!rows[std::size_t(r)].isEmpty()) s += QString::number(r) + "=" + rows[std::size_t(r)] + " | ";
    return s.toStdString();
}

// The data file's bytes after its header line (which every save dates).
QByteArray AfterHeader(const QByteArray &file) { return file.mid(file.indexOf("\r\n")); }

// The file's bytes with row `row` of set n replaced by value, or left out
// when value is empty, as the writer lays a set out: one line per row that
// is not empty, its number in two digits first.
QByteArray WithRow(QByteArray file, int n, int row, const QByteArray &value) {
    qsizetype at = 0;
    for (int s = 0; s < n; ++s) at = file.indexOf("\r\nVersion=", at + 1);
    const qsizetype end = file.indexOf("\r\n\r\n", at);
    const QByteArray key = "\r\n" + QByteArray::number(row + 100).right(2);
    const qsizetype line = file.indexOf(key, at + 2);
    EXPECT_TRUE(at > 0 && line > at && line < end) << "set " << n << " row " << row;
    const qsizetype next = file.indexOf("\r\n", line + 2);
    file.replace(line, next - line, value.isEmpty() ? QByteArray() : key + value);
    return file;
}

class MakerRework : public vxtest::MakerDriver {
protected:
    void SetUp() override {
        MakerDriver::SetUp();
        // Eight sets of model PT-310, set 1 named "\tPT-310;V1"; set 8 keeps
        // rows in forms the maker does not write (a lower-case "f" for the
        // flash flag, which reads as none, a lower-case locator, trailing
        // zero groups) and the presence of code page 40, which is not
        // registered.
        vxtest::WriteFile(path("Vemtarix.Dat"), vxtest::ReadFile(VX_FIXTURES "/kept_rows.Dat"));
    }
    // A fresh start on the data file as it now stands.
    void restart() {
        InitGlobalData();
        QuietLoaderUi ui;
        RunStartupLoader(ui);
        ASSERT_EQ(DlgParam.toStdString(), "");
        Starting = false;
    }
    // A click on a check box's indicator, as a user ticks or clears it.
    static void tick(QCheckBox *box) {
        QStyleOptionButton opt;
        opt.initFrom(box);
        const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
        ASSERT_NE(box->isChecked(), was) << box->text().toStdString();
    }
    static void setAddress(DlgMKFDT &d, int f, std::uint32_t a) {
        for (int k = 5; k >= 0; --k)
            if (!d.UpDw[f][k]->isHidden()) d.UpDw[f][k]->setValue(int(a >> (4 * k)) & 0xF);
    }
};

// One change in either step of a rework: the saved file holds it in the
// changed row, and every other row of every set as it was read, the
// forms the maker would not write included.
TEST_F(MakerRework, TheSavedSetHoldsTheChangeMadeInARework) {
    const struct Case {
        const char *name;
        int set, row;
        const char *saved;  // the changed row as the file holds it afterwards
        std::function<void(DlgMKMDT &)> first;
        std::function<void(DlgMKFDT &)> second;
    } cases[] = {
        {"Half Dot ticked in the first step", 8, FlagsRow, "013R", [](DlgMKMDT &d) {
             ASSERT_FALSE(d.ChkHalfDot->isChecked());
             tick(d.ChkHalfDot);
         }, {}},
        {"Flash Memory ticked in the first step", 8, FlagsRow, "003F", [](DlgMKMDT &d) {
             ASSERT_FALSE(d.ChkFlashMem->isChecked());  // "f" is no flash flag
             tick(d.ChkFlashMem);
         }, {}},
        {"a Font A address of code page 1 set in the second step", 1, CodePageRowBase + 1, "000200006F20", {},
         [](DlgMKFDT &d) {
             d.MnuSetCP[1]->trigger();
             d.SSTab->setCurrentIndex(0);
             setAddress(d, 0, 0x000200);
             click(d.LblCPAddr[0]);
             click(d.CmdAddrSet[0]);
             ASSERT_EQ(d.LblCPAddr[0]->text().toStdString(), "000200h");
             ASSERT_EQ(d.LblCPAddr[1]->text().toStdString(), "006F20h");
             click(d.CmdCPSet);
         }},
        {"the ROM version's length raised in the second step", 8, VersionLocRow, "00AB1206", {},
         [](DlgMKFDT &d) {
             d.SSTab->setCurrentIndex(4);
             ASSERT_TRUE(d.ChkROMVersion->isChecked());
             ASSERT_EQ(d.LblROMVerByte->text().toStdString(), "05");
             click(d.UpDwROMByte->UpButton);
             ASSERT_EQ(d.LblROMVerByte->text().toStdString(), "06");
         }},
        {"the model name's locator cleared in the second step", 1, ModelNameLocRow, "", {},
         [](DlgMKFDT &d) {
             d.SSTab->setCurrentIndex(4);
             ASSERT_TRUE(d.ChkModelName->isChecked());
             tick(d.ChkModelName);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", set " + std::to_string(c.set));
        vxtest::WriteFile(path("Vemtarix.Dat"), vxtest::ReadFile(VX_FIXTURES "/kept_rows.Dat"));
        restart();
        ASSERT_EQ(RomCount, 8);
        auto want = RomData;
        want[std::size_t(c.set)][std::size_t(c.row)] = QString::fromLatin1(c.saved);
        const QByteArray wantFile =
            WithRow(AfterHeader(vxtest::ReadFile(path("Vemtarix.Dat"))), c.set, c.row, c.saved);
        newBoxes();
        rework(c.set, c.first, c.second);
        EXPECT_EQ(AfterHeader(vxtest::ReadFile(path("Vemtarix.Dat"))).toStdString(), wantFile.toStdString());
        const std::vector<std::string> shown = newBoxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], "Registration: Overwriting the ROM data.  No." + SetNumberText(c.set).toStdString() +
                                "\r\n\r\n(" + want[std::size_t(c.set)][SetNameRow].toStdString() + ")");
        for (const std::string &box : shown) EXPECT_EQ(box.find("Failed"), std::string::npos) << box;
        restart();
        ASSERT_EQ(RomCount, 8);
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(Text(RomData[std::size_t(n)]), Text(want[std::size_t(n)])) << "set " << n;
    }
}

// Two sets whose names differ only in letter case ("\tPT-310;V1" and
// "\tpt-310;v1"): reworking either one overwrites that one, and the other
// stays as it was read.
TEST_F(MakerRework, OfTwoNamesThatDifferInLetterCaseTheReworkedOneIsOverwritten) {
    QByteArray dat = vxtest::ReadFile(VX_FIXTURES "/kept_rows.Dat");
    ASSERT_TRUE(dat.contains("\r\nVersion=PT-310;V2\t\r\n"));
    dat.replace("\r\nVersion=PT-310;V2\t\r\n", "\r\nVersion=\tpt-310;v1\r\n");
    for (int n : {2, 1}) {
        SCOPED_TRACE(n);
        vxtest::WriteFile(path("Vemtarix.Dat"), dat);
        restart();
        ASSERT_EQ(RomCount, 8);
        ASSERT_EQ(RomData[1][SetNameRow].toStdString(), "\tPT-310;V1");
        ASSERT_EQ(RomData[2][SetNameRow].toStdString(), "\tpt-310;v1");
        ASSERT_EQ(RomData[n][FlagsRow].toStdString(), "003R");
        auto want = RomData;
        want[std::size_t(n)][FlagsRow] = "013R";
        newBoxes();
        rework(n, [](DlgMKMDT &d) { tick(d.ChkHalfDot); }, {});
        EXPECT_EQ(AfterHeader(vxtest::ReadFile(path("Vemtarix.Dat"))).toStdString(),
                  WithRow(AfterHeader(dat), n, FlagsRow, "013R").toStdString());
        const std::vector<std::string> shown = newBoxes();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], "Registration: Overwriting the ROM data.  No.0" + std::to_string(n) + "\r\n\r\n(" +
                                want[std::size_t(n)][SetNameRow].toStdString() + ")");
        EXPECT_EQ(shown[1], "Overwrite: Overwrote the ROM Data.   No.0" + std::to_string(n));
        restart();
        ASSERT_EQ(RomCount, 8);
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(Text(RomData[std::size_t(s)]), Text(want[std::size_t(s)])) << "set " << s;
    }
}

// Rows of a reworked set that the file holds at the maker's full width with
// the zero groups of absent font types at their end (an international row of
// 288 digits whose Font C and D blocks are zero, a code page row of 24
// digits, a geometry row of 32) are registered without those groups, as
// every working row is: the viewer's rows, the saved file and a fresh start
// hold the trimmed rows.
TEST_F(MakerRework, ZeroGroupsEndingFullRowsAreDroppedByARework) {
    const QByteArray kept = vxtest::ReadFile(VX_FIXTURES "/kept_rows.Dat");
    vxtest::WriteFile(path("Vemtarix.Dat"), kept);
    restart();
    const struct {
        int row, width;
    } rows[] = {{IntlCharRowBase + 1, 288}, {CodePageRowBase + 1, 24}, {GeometryRow, 32}};
    const auto trimmed = RomData[1];
    QByteArray full = kept;
    for (const auto &r : rows) {
        const QString &t = trimmed[std::size_t(r.row)];
        ASSERT_TRUE(t.size() < r.width && !t.endsWith("00000000")) << r.row << ": " << t.toStdString();
        full = WithRow(full, 1, r.row, (t + QString(r.width - t.size(), '0')).toLatin1());
    }
    vxtest::WriteFile(path("Vemtarix.Dat"), full);
    restart();
    ASSERT_EQ(RomData[1][IntlCharRowBase + 1].size(), 288);

    rework(1);  // registered and saved as the maker shows it
    for (const auto &r : rows)
        EXPECT_EQ(RomData[1][std::size_t(r.row)].toStdString(), trimmed[std::size_t(r.row)].toStdString()) << r.row;
    EXPECT_EQ(AfterHeader(vxtest::ReadFile(path("Vemtarix.Dat"))).toStdString(), AfterHeader(kept).toStdString());
    restart();
    ASSERT_EQ(RomCount, 8);
    EXPECT_EQ(Text(RomData[1]), Text(trimmed));
}

// New chosen after set 1 (code pages 3, 4, 5 and 12 and international sets
// 4..16 present, none of them registered) or set 8 (code page 40) was
// looked at: the set made holds no flag of a code page or international
// set that is not registered, and the registered ones the lists show
// ticked.
TEST_F(MakerRework, NewAfterLookingAtASetHoldsNothingTheListsDoNotShow) {
    for (int looked : {1, 8}) {
        SCOPED_TRACE(looked);
        vxtest::WriteFile(path("Vemtarix.Dat"), vxtest::ReadFile(VX_FIXTURES "/kept_rows.Dat"));
        restart();
        ASSERT_EQ(RomCount, 8);
        const QString seen = RomData[std::size_t(looked)][PresenceRow];
        ASSERT_TRUE(looked == 1 ? seen.mid(2, 3) == "111" && seen[11] == '1' && seen.mid(63, 13) == QString(13, '1')
                                : seen[39] == '1');
        QString ticked(80, '0');  // what the lists show ticked at Set
        make(
            [&](DlgMKMDT &d) {
                choose(d.CboEditROM, looked);
                choose(d.CboEditROM, 0);
                ASSERT_FALSE(d.CboSelModel->isHidden());
                choose(d.CboSelModel, 0);  // PT-310
                for (QListWidget *l : {d.LstCodePage, d.LstINChar})
                    for (int i = 0; i < l->count(); ++i)
                        if (l->item(i)->checkState() == Qt::Checked)
                            ticked[l->item(i)->data(Qt::UserRole).toInt() + (l == d.LstINChar ? 60 : 0) - 1] = '1';
            },
            {});
        restart();
        ASSERT_EQ(RomCount, 9);
        EXPECT_EQ(RomData[9][SetNameRow].toStdString(), "PT-310;V1.00");
        EXPECT_EQ(RomData[9][PresenceRow].toStdString(), ticked.toStdString());
        for (int n = 1; n <= kMaxCodePages; ++n)
            if (CodePages[std::size_t(n)].isEmpty())
                EXPECT_EQ(RomData[9][PresenceRow][n - 1], '0') << "code page " << n;
        for (int m = 1; m <= kMaxIntlSets; ++m)
            if (IntlChars[std::size_t(m)].isEmpty())
                EXPECT_EQ(RomData[9][PresenceRow][IntlCharRowBase + m - 1], '0') << "international set " << m;
    }
}

}  // namespace
