// Make ROM Data from start to end: a set for the PT-210R demo image made from
// scratch through both dialogs (model data step, then the font data editor
// with its address spinners, labels, Set buttons and locators), registered
// and saved; then the loader restarted on the saved file and the image
// opened under the new set draws the same glyph tables as under the demo's
// own set, and the glyph the maker previewed.
#include "TestSupport.h"

#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/RegData.h"
#include "fonttable/ViewFont.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <set>
#include <utility>

using namespace vx;
using platform::Answer;

namespace {

using vxtest::QuietLoaderUi;

using DotSet = std::set<std::pair<int, int>>;

class MakeRomDataEndToEnd : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::LoadShippedRegistration(dir.path());
        ASSERT_EQ(DlgParam, "");
        Starting = false;
        image = QFileInfo(QStringLiteral(VX_EXE)).absolutePath() + "/Demo/PT210R.hex";
        ASSERT_TRUE(QFileInfo(image).isFile()) << qPrintable(image);
        demoSet = setNamed("PT-210R;V1.05");
        ASSERT_GT(demoSet, 0);
        demo = RomData[demoSet];
    }
    // A fresh start on the registration data file as it now stands.
    void loadRegistration() {
        InitGlobalData();
        QuietLoaderUi ui;
        RunStartupLoader(ui);
        ASSERT_EQ(DlgParam, "");
        Starting = false;
    }
    static int setNamed(const QString &name) {
        for (int s = 1; s <= RomCount; ++s)
            if (RomData[s][SetNameRow] == name) return s;
        return 0;
    }
    static void choose(QComboBox *cbo, int index) {
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void setAddress(DlgMKFDT &d, int f, const QString &six) {
        const std::uint32_t a = six.toUInt(nullptr, 16);
        for (int k = 5; k >= 0; --k)
            if (!d.UpDw[f][k]->isHidden()) d.UpDw[f][k]->setValue(int(a >> (4 * k)) & 0xF);
    }

    // Step 1: a new set for model PT-210R with the demo's geometry, flags,
    // code pages and international sets, and the demo image as ROM file.
    void modelStep(DlgMKMDT &d) {
        choose(d.CboEditROM, 0);
        const QString model = "PT-210R";
        for (int i = 0; i < d.CboSelModel->count(); ++i)
            if (d.CboSelModel->itemText(i).trimmed() == model) choose(d.CboSelModel, i);
        ASSERT_EQ(d.CboSelModel->currentText().trimmed(), model);
        choose(d.CboROMSize, demo[FlagsRow].mid(2, 1).toInt());
        click(d.OptFontDirection[demo[FlagsRow].left(1).toInt()]);
        const QString g = demo[GeometryRow] + QString(32, '0');
        for (int f = 0; f < 4; ++f) {
            const QString group = g.mid(8 * f, 8);
            if (group == "00000000") continue;
            if (f > 0) d.ChkSelFont[f]->setChecked(true);
            choose(d.CboDotX[f], group.left(2).toInt() - 5);
            choose(d.CboDotY[f], group.mid(2, 2).toInt() - 5);
            ASSERT_EQ(d.CboByteX[f]->currentText().trimmed(), QString::number(group.mid(4, 2).toInt()));
            ASSERT_EQ(d.CboByteY[f]->currentText().trimmed(), QString::number(group.mid(6, 2).toInt()));
        }
        for (QListWidget *l : {d.LstCodePage, d.LstINChar})
            for (int i = 0; i < l->count(); ++i) {
                const int n = l->item(i)->data(Qt::UserRole).toInt() + (l == d.LstINChar ? 60 : 0);
                if (demo[PresenceRow].mid(n - 1, 1) == "1") l->item(i)->setCheckState(Qt::Checked);
            }
        platform::fileDialogScript().paths.push_back(image);
        click(d.CmdSelFile);
        click(d.CmdSet);
    }

    // Step 2: every code page and international address of the demo set put
    // into the digits and carried through the labels into the working set.
    void fontDataStep(DlgMKFDT &d) {
        const QString presence = demo[PresenceRow];
        for (int n = 1; n <= kMaxCodePages; ++n) {
            if (presence.mid(n - 1, 1) != "1") continue;
            d.MnuSetCP[n]->trigger();
            const QString row = demo[n] + QString(24, '0');
            for (int f = 0; f < 4; ++f) {
                if (!d.FontPresent(f)) continue;
                d.SSTab->setCurrentIndex(f);
                setAddress(d, f, row.mid(6 * f, 6));
                click(d.LblCPAddr[f]);
                click(d.CmdAddrSet[f]);
            }
            click(d.CmdCPSet);
        }
        for (int m = 1; m <= kMaxIntlSets; ++m) {
            if (presence.mid(59 + m, 1) != "1") continue;
            d.MnuSetIN[m]->trigger();
            const QString row = demo[60 + m] + QString(288, '0');
            d.SSTab->setCurrentIndex(0);
            for (int k = 0; k < 12; ++k)
                if (row.mid(6 * k, 6) != "000000" && !d.ChkSelIN[k]->isChecked()) click(d.ChkSelIN[k]);
            for (int f = 0; f < 4; ++f) {
                if (!d.FontPresent(f)) continue;
                d.SSTab->setCurrentIndex(f);
                for (int k = 0; k < 12; ++k) {
                    if (!d.ChkSelIN[k]->isChecked()) continue;
                    setAddress(d, f, row.mid(72 * f + 6 * k, 6));
                    click(d.LblSelIN(f)[k]);
                    click(d.CmdAddrSet[f]);
                }
            }
            click(d.CmdINSet);
        }
        // The texts: version at 000000h, 8 bytes; model name at 000010h, 16 bytes.
        d.SSTab->setCurrentIndex(4);
        d.ChkROMVersion->setChecked(true);
        d.UpDwROMByte->setValue(8);
        d.ChkModelName->setChecked(true);
        d.UpDwModel[1]->setValue(1);
        d.UpDwModelByte->setValue(16);
        EXPECT_EQ(d.LblModelName->text(), "PT-210R         ");

        // The glyph of "A" in code page 1 of Font A, as the preview shows it.
        d.SSTab->setCurrentIndex(0);
        const RomAddress table = RegisteredAddress(demo[1].left(6));
        setAddress(d, 0, RomAddress::fromLinear(table.linear() + (0x41 - 0x20) * 48).text());
        const QImage &pic = d.PicFont[0]->surface();
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 16; ++c)
                if (pic.pixel(5 * c + 4, 5 * r + 4) == 0xFF000000u) previewA.insert({c, r});

        EXPECT_EQ(d.TxtSelROMVersion->text(), "V1.00");
        platform::msgBoxScript().answers = {Answer::Ok, Answer::Ok};
        d.MnuFileRegist->trigger();
        platform::msgBoxScript().answers = {Answer::Ok};
        d.MnuFileSave->trigger();
        d.MnuFileClose->trigger();
    }

    // The main window's table images for every code page and international
    // page of every font type of the open set.
    std::vector<QImage> tables() {
        std::vector<QImage> out;
        for (int f = 0; f < 4; ++f) {
            if (!win->MnuSetFontType[f]->isVisible()) continue;
            FontType = Byte(f);
            for (int n = 1; n <= kMaxCodePages; ++n) {
                if (!win->MnuSetCodePage[n]->isVisible()) continue;
                CurCodePage = Byte(n);
                DrawCodePageTable();
                out.push_back(win->PicFont->surface().copy());
            }
            for (int p = 0; p < 3; ++p) {
                IntlPage = Byte(p);
                DrawIntlCharTable();
                out.push_back(win->PicFont->surface().copy());
            }
        }
        return out;
    }
    void openWith(int set) {
        RomFileName.clear();  // no question from New before the next image
        Career[0] = {RomData[set][SetNameRow], image};
        CareerCount = 1;
        Handlers.MnuFileCareer(0);
        ASSERT_FALSE(DlgFlag);
        ASSERT_EQ(CurRom, set);
    }

    QString image;
    int demoSet = 0;
    std::array<QString, kRomRows> demo;
    DotSet previewA;
};

TEST_F(MakeRomDataEndToEnd, ASetMadeFromScratchDrawsTheDemoImageAsItsOwnSet) {
    const int before = RomCount;
    std::vector<QString> dialogs;
    platform::SetModalDriver([&](QDialog *dlg) {
        dialogs.push_back(QString::fromLatin1(dlg->metaObject()->className()));
        if (auto *s1 = qobject_cast<DlgMKMDT *>(dlg)) modelStep(*s1);
        else if (auto *s2 = qobject_cast<DlgMKFDT *>(dlg)) fontDataStep(*s2);
    });
    win->MnuToolMakeROMData->trigger();
    platform::SetModalDriver({});
    ASSERT_EQ(dialogs, (std::vector<QString>{"vx::DlgMKMDT", "vx::DlgMKFDT"}));
    ASSERT_FALSE(previewA.empty());
    EXPECT_EQ(RomCount, before + 1);
    EXPECT_EQ(CurRom, 0);  // the command's last New

    // A fresh start on the saved file.
    loadRegistration();
    ASSERT_EQ(RomCount, before + 1);
    const int made = setNamed("PT-210R;V1.00");
    ASSERT_EQ(made, before + 1);
    for (int row = 1; row < kRomRows; ++row) EXPECT_EQ(RomData[made][row], demo[row]) << "row " << row;

    openWith(demoSet);
    const std::vector<QImage> expected = tables();
    openWith(made);
    EXPECT_EQ(win->LblROMVersion->text(), "V1.00");
    const std::vector<QImage> got = tables();
    ASSERT_EQ(got.size(), expected.size());
    ASSERT_EQ(got.size(), std::size_t(3 * (7 + 3)));
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected[i]) << "table " << i;

    // The main window draws "A" with the dots the maker's preview showed.
    FontType = 0;
    CurCodePage = 1;
    DrawCodePageTable();
    const QRect box = CellBox(0x41);
    const QPoint o = CellOrigin(0x41);
    const DotPitch p = DotPitchOf(FontWidth[0], FontHeight[0]);
    DotSet table;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (win->PicFont->point(x, y) == kTableDotBlue)
                table.insert({(x - o.x() - 2) / p.x, (y - o.y() - 2) / p.y - 1});  // row layout: rows from 1
    EXPECT_EQ(table, previewA);
    RomFileName.clear();
}

}  // namespace
