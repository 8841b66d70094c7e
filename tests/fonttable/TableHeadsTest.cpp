// What the glyph table shows, as the table drawing and New leave it: the
// head labels, and the commands that depend on which half of the codes the
// table shows.
#include "TableFixture.h"
#include "core/DlgFntRD.h"
#include "core/Handlers.h"

namespace {

class TableHeads : public vxtest::TableFixture {};

// Each view's heads, and the codes Read Font data offers in it: the lower
// half from 00h, anything else from 80h on, the international view (which
// reads into the code page table last laid out) included. New empties the
// heads whatever the table showed.
TEST_F(TableHeads, EachViewsHeadsAndTheCodesReadFontDataOffers) {
    const struct {
        const char *view;
        std::function<void()> show;
        QString caption, row0, row7, column0, column15, firstCode;
    } cases[] = {
        {"lower half", [] { vx::Handlers.MnuSetCodePage(1); }, "PC437", "00h", "70h", "0", "F", " 20h"},
        {"upper half", [] { vx::Handlers.MnuSetCodePage(2); }, "PC437 upper", "80h", "F0h", "0", "F", " 80h"},
        {"international", [] { vx::Handlers.MnuSetINChar(); }, "International Character", "Set1", "Set8", "23",
         "-", " A0h"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        vx::CurRom = 1;
        vx::CurCodePage = 3;  // the table shows another page first
        vx::DrawCodePageTable();
        c.show();
        EXPECT_EQ(win->LblCodePage->text(), c.caption);
        EXPECT_EQ(win->LblCodeH[0]->text(), c.row0);
        EXPECT_EQ(win->LblCodeH[7]->text(), c.row7);
        EXPECT_EQ(win->LblCodeL[0]->text(), c.column0);
        EXPECT_EQ(win->LblCodeL[15]->text(), c.column15);
        vx::DlgParam = path("none.a");
        {
            vx::DlgFntRD d;
            ASSERT_GT(d.CboStartCode->count(), 0);
            EXPECT_EQ(d.CboStartCode->itemText(0), c.firstCode);
        }

        vx::FileNew();
        EXPECT_EQ(win->LblCodePage->text(), "-----");
        for (int r = 0; r < 8; ++r) EXPECT_EQ(win->LblCodeH[r]->text(), QString::number(r) + "0h") << r;
        for (int k = 0; k < 16; ++k) EXPECT_EQ(win->LblCodeL[k]->text(), QString::number(k, 16).toUpper()) << k;
        EXPECT_EQ(vx::ShownRows, vx::TableRows::LowerCodes);
    }
}

}  // namespace
