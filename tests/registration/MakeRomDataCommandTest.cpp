// Tool > Make ROM Data as a sequence: New and its question, the model data
// step, the ROM file read with its status text and hourglass, the font data
// step, and New again; and where each way of stopping leaves things.
#include "TestSupport.h"
#include "registration/MakerFixture.h"

#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>

using namespace vx;
using platform::Answer;

namespace {

class MakeRomDataCommand : public vxtest::MainFixture {
protected:
    struct Shown {
        QString dialog, status;
        bool hourglass;
        int byte0100;  // the image byte at 000100h while the dialog is open
        QString param;
    };
    struct Progress {
        int phase, value;
        QString status;
        bool hourglass;
        int byte0100;
    };

    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterOneSetToRework();
        QObject::connect(win->PrBar, &QProgressBar::valueChanged, win.get(), [this](int v) {
            progress.push_back({phase, v, Status(), Hourglass(), RomPage.byteAt({0, 1, 0})});
        });
        platform::SetModalDriver([this](QDialog *d) {
            shown.push_back({QString::fromLatin1(d->metaObject()->className()), Status(), Hourglass(),
                             RomPage.byteAt({0, 1, 0}), DlgParam});
            if (auto *step1 = qobject_cast<DlgMKMDT *>(d)) modelStep(*step1);
            else if (auto *step2 = qobject_cast<DlgMKFDT *>(d)) step2->MnuFileClose->trigger();
            ++phase;
        });
    }
    QString Status() const { return win->StBar->panel1->text(); }
    static bool Hourglass() { return QApplication::overrideCursor() != nullptr; }
    bool ImageEmpty() const {
        return std::all_of(RomPage.data(), RomPage.data() + RomPage.size(), [](char c) { return c == '0'; });
    }
    bool Loaded() const {
        return std::any_of(progress.begin(), progress.end(),
                           [](const Progress &p) { return p.status == " Now Loading ROM File..."; });
    }

    std::function<void(DlgMKMDT &)> modelStep = [](DlgMKMDT &d) { QTest::mouseClick(d.CmdSet, Qt::LeftButton); };
    std::vector<Shown> shown;
    std::vector<Progress> progress;
    int phase = 0;
};

TEST_F(MakeRomDataCommand, DecliningNewStopsBeforeAnything) {
    RomEdited = true;
    RomPage.setByte({0, 1, 0}, 0x55);
    ShowStatus("before");
    platform::msgBoxScript().answers = {Answer::No};
    win->MnuToolMakeROMData->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ROM data is edited. Clear the data?");
    EXPECT_EQ(boxes()[0].title, "New");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0x55);
    EXPECT_EQ(Status(), " before");
}

TEST_F(MakeRomDataCommand, CancelledModelStepEndsWithTheEmptyImage) {
    RomFileName = "/some/open.hex";
    RomPage.setByte({0, 1, 0}, 0x55);
    CurRom = 1;
    RomData[0][SetNameRow] = "working set";
    platform::fileDialogScript().paths = {VX_FIXTURES "/open_stops.hex"};
    modelStep = [](DlgMKMDT &d) {
        QTest::mouseClick(d.CmdSelFile, Qt::LeftButton);
        QTest::mouseClick(d.CmdClose, Qt::LeftButton);
    };
    platform::msgBoxScript().answers = {Answer::Yes};
    win->MnuToolMakeROMData->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ROM data is opened. Clear the data?");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dialog, "vx::DlgMKMDT");
    EXPECT_EQ(shown[0].status, " Make/Edit ROM Data");
    EXPECT_FALSE(shown[0].hourglass);
    EXPECT_EQ(shown[0].byte0100, 0);  // New emptied the image first
    EXPECT_TRUE(DlgFlag);
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(std::none_of(progress.begin(), progress.end(), [](const Progress &p) { return p.phase > 0; }));
    EXPECT_EQ(Status(), " Make/Edit ROM Data");
    EXPECT_EQ(RomData[0][SetNameRow], "working set");
    EXPECT_EQ(CurRom, 0);
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_TRUE(ImageEmpty());
}

TEST_F(MakeRomDataCommand, SetWithARomFileReadsItThenEndsWithNew) {
    platform::fileDialogScript().paths = {VX_FIXTURES "/open_stops.hex"};
    modelStep = [](DlgMKMDT &d) {
        d.CboEditROM->setCurrentIndex(1);
        emit d.CboEditROM->activated(1);
        QTest::mouseClick(d.CmdSelFile, Qt::LeftButton);
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
    };
    win->MnuToolMakeROMData->trigger();
    EXPECT_TRUE(boxes().empty());  // neither New asked anything
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].dialog, "vx::DlgMKMDT");
    EXPECT_EQ(shown[0].status, " Make/Edit ROM Data");
    // The second step opens on the image read from the file, with the
    // normal pointer and the file's path in DlgParam.
    EXPECT_EQ(shown[1].dialog, "vx::DlgMKFDT");
    EXPECT_EQ(shown[1].status, " Edit/Make ROM Data");
    EXPECT_FALSE(shown[1].hourglass);
    EXPECT_EQ(shown[1].byte0100, 0x48);
    EXPECT_EQ(shown[1].param, VX_FIXTURES "/open_stops.hex");

    // The file is read after the first step, under its status text and the
    // hourglass, over the 00h image.
    ASSERT_TRUE(Loaded());
    for (const Progress &p : progress)
        if (p.status == " Now Loading ROM File...") {
            EXPECT_EQ(p.phase, 1);
            EXPECT_TRUE(p.hourglass);
        }
    auto done = std::find_if(progress.begin(), progress.end(), [](const Progress &p) {
        return p.status == " Now Loading ROM File..." && p.value == 100;
    });
    ASSERT_NE(done, progress.end());
    EXPECT_EQ(done->byte0100, 0x48);

    // The working set stays for the second step; New empties the image and
    // sets CurRom back to 0.
    EXPECT_EQ(RomData[0][SetNameRow], "PT-310;V1.00");
    EXPECT_EQ(DlgParam, VX_FIXTURES "/open_stops.hex");
    EXPECT_EQ(CurRom, 0);
    EXPECT_TRUE(ImageEmpty());
    EXPECT_FALSE(RomEdited);
    EXPECT_TRUE(RomFileName.isEmpty());
    EXPECT_EQ(Status(), " Initialization ...");
    EXPECT_FALSE(Hourglass());
    EXPECT_FALSE(win->PrBar->isVisible());
}

TEST_F(MakeRomDataCommand, SetWithoutARomFileReadsNothing) {
    win->MnuToolMakeROMData->trigger();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].dialog, "vx::DlgMKFDT");
    EXPECT_EQ(shown[1].status, " Edit/Make ROM Data");
    EXPECT_EQ(shown[1].param, "");
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(DlgParam, "");
    EXPECT_FALSE(Loaded());
    EXPECT_EQ(RomData[0][SetNameRow], "TM-T88;V1.00");
    EXPECT_EQ(Status(), " Initialization ...");
    EXPECT_TRUE(ImageEmpty());
    EXPECT_EQ(CurRom, 0);
}

}  // namespace
