// The demo images that ship beside the program, opened the way a user opens
// them: the shipped registration data loaded at start-up, then a recent-file
// entry per image. Every image must be read to its last line (a quiet stop at
// a line the reader does not take would drop the rest of the image) and show
// a real font in the table.
#include "TestSupport.h"

#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/RegData.h"
#include "fonttable/ViewFont.h"

#include <QDir>
#include <QFileInfo>

using namespace vx;

namespace {

class OpenRomDemo : public vxtest::MainFixture {};

TEST_F(OpenRomDemo, EveryDemoImageOpensFromTheRecentList) {
    vxtest::LoadShippedRegistration(dir.path());
    ASSERT_EQ(DlgParam, "");
    ASSERT_GT(RomCount, 0);

    const QDir demo(QFileInfo(QStringLiteral(VX_EXE)).absolutePath() + "/Demo");
    QStringList unused = demo.entryList({"*.hex"}, QDir::Files);
    ASSERT_FALSE(unused.isEmpty()) << qPrintable(demo.path());

    for (int s = 1; s <= RomCount; ++s) {
        const QString name = RomData[s][SetNameRow];
        SCOPED_TRACE(name.toStdString());
        // Each set's image is named after its model without the hyphen.
        const QString model = SetModelPart(name);
        const QString file = QString(model).remove('-') + ".hex";
        ASSERT_TRUE(unused.removeOne(file)) << "no demo image " << file.toStdString();
        const QString image = demo.filePath(file);

        RomImage copy;
        const SRecordReadResult r = ReadSRecordFile(image, copy);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.stopLine, 0) << "reading stopped early";
        EXPECT_GT(r.bytesStored, 0);

        RomFileName.clear();
        RomEdited = false;
        boxes().clear();
        Career[0] = {name, image};
        CareerCount = 1;
        Handlers.MnuFileCareer(0);
        EXPECT_TRUE(boxes().empty());
        EXPECT_FALSE(DlgFlag);
        EXPECT_EQ(CurRom, s);
        EXPECT_EQ(RomFileName, image);
        EXPECT_EQ(win->LblROMFile->text(), file);
        EXPECT_EQ(win->LblModelName->text(), model.trimmed());
        EXPECT_EQ(win->LblROMVersion->text(), SetVersionPart(name).trimmed());
        EXPECT_TRUE(win->MnuFileSave->isEnabled());

        // The table of the first code page shows glyphs: dot pixels in several cells.
        const QImage &pic = win->PicFont->surface();
        int cellsWithDots = 0;
        for (int c = FirstCode; c <= LastCode; ++c) {
            const QRect box = CellBox(c);
            bool dots = false;
            for (int y = box.top(); y <= box.bottom() && !dots; ++y)
                for (int x = box.left(); x <= box.right() && !dots; ++x)
                    dots = pic.pixel(x, y) == kTableDotBlue;
            cellsWithDots += dots;
        }
        EXPECT_GT(cellsWithDots, 40);
    }
    EXPECT_TRUE(unused.isEmpty()) << "demo images without a set: " << unused.join(' ').toStdString();
    RomFileName.clear();
}

}  // namespace
