// Escape in every window of the program, pressed as the window system
// delivers it: it closes a window only through the window's cancel button
// (Cancel, Close), and does nothing in a window closed only by its menu and
// its close box, or one that asks before it lets its work go. No window asks
// anything on Escape.
#include "TestSupport.h"

#include "core/DlgChgMR.h"
#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/DlgOpen.h"
#include "core/DlgSave.h"
#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "fonttable/DlgEdit.h"
#include "kanji/DlgKanji.h"
#include "printerlink/DlgIFSet.h"
#include "printerlink/DlgNVUsr.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/DlgTestP.h"
#include "registration/DlgAdCP.h"
#include "registration/DlgAdMdl.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"
#include "registration/DlgVData.h"

using namespace vx;

namespace {

class DialogEscape : public vxtest::MainFixture {};

template <class D>
std::function<std::unique_ptr<QDialog>(QWidget *)> Make() {
    return [](QWidget *owner) { return std::make_unique<D>(owner); };
}

TEST_F(DialogEscape, ClosesOnlyThroughACancelButton) {
    // A working set as the model data step leaves it, for the font data
    // editor; a set open, for the printer dialogs.
    auto &w = RomData[0];
    w[0] = "TM-T20;V2.00";
    w[GeometryRow] = "12241203" "09170902" "00000000" "00000000";
    w[FlagsRow] = "003R";
    w[PresenceRow] = QString(80, '0');
    RomCount = 1;
    CurRom = 1;
    RomData[1][0] = "TM-T20;V1.00";
    RomData[1][FlagsRow] = "0000F";
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QDialog>(QWidget *)> make;
        bool closes;
    } cases[] = {
        {"DlgChgMR", Make<DlgChgMR>(), true},   {"DlgOpen", Make<DlgOpen>(), true},
        {"DlgSave", Make<DlgSave>(), true},     {"DlgFntRD", Make<DlgFntRD>(), true},
        {"DlgFConv", Make<DlgFConv>(), true},   {"DlgUsage", Make<DlgUsage>(), true},
        {"DlgTitle", Make<DlgTitle>(), true},   {"DlgEdit", Make<DlgEdit>(), true},
        {"DlgIFSet", Make<DlgIFSet>(), true},   {"DlgNVUsr", Make<DlgNVUsr>(), true},
        {"DlgMKMDT", Make<DlgMKMDT>(), true},   {"DlgVData", Make<DlgVData>(), true},
        {"DlgROMWR", Make<DlgROMWR>(), false},  {"DlgTestP", Make<DlgTestP>(), false},
        {"DlgMKFDT", Make<DlgMKFDT>(), false},  {"DlgAdMdl", Make<DlgAdMdl>(), false},
        {"DlgAdCP", Make<DlgAdCP>(), false},    {"DlgKanji", Make<DlgKanji>(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DlgParam.clear();  // the version box, not the splash window
        std::unique_ptr<QDialog> d = c.make(win.get());
        d->show();
        ASSERT_TRUE(vxtest::WaitActive(d.get()));
        boxes().clear();
        // From the control that has the focus on showing, then from the
        // window itself.
        QWidget *target = vxtest::PressKey(Qt::Key_Escape);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->window(), d.get());
        if (d->isVisible()) {
            if (QWidget *f = QApplication::focusWidget()) f->clearFocus();
            EXPECT_EQ(vxtest::PressKey(Qt::Key_Escape), d.get());
        }
        EXPECT_EQ(!d->isVisible(), c.closes);
        EXPECT_TRUE(boxes().empty());
        if (!c.closes) EXPECT_EQ(d->result(), 0);
        // What Escape leaves open, the close box closes.
        if (d->isVisible()) EXPECT_TRUE(vxtest::CloseAnsweringYes(d.get(), [&] { vxtest::PressCloseBox(d.get()); }));
    }
}

}  // namespace
