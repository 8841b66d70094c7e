// A main window with an image whose CG area holds known glyphs, and a way to
// open the Kanji editor from Tool > Make Kanji(CG) Font and work it.
#pragma once

#include "TestSupport.h"

#include "core/Handlers.h"
#include "model/CGArea.h"
#include "kanji/DlgKanji.h"

#include <QTest>
#include <QWindow>
#include <functional>
#include <string>

namespace vxtest {

class KanjiFixture : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vx::GlyphLayout = vx::LeftToRight;
        vx::RomPage.fill('F');
        win->MnuToolMakeCG->setEnabled(true);
    }
    // Opens the editor and runs body on it while it is shown; returns
    // whether the dialog was still open afterwards. An editor body left open
    // is closed as its user closes it, with File > Close.
    bool Run(const std::function<void(vx::DlgKanji &)> &body) {
        bool open = false;
        vx::platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<vx::DlgKanji *>(d);
            ASSERT_NE(dlg, nullptr);
            body(*dlg);
            open = dlg->isVisible();
            if (open) dlg->MnuFileClose->trigger();
        });
        win->MnuToolMakeCG->trigger();
        return open;
    }
    static std::string Glyph24(int hi, int lo) { return {vx::CG24Digits(vx::RomPage, hi, lo), 144}; }
    static std::string Glyph16(int hi, int lo) { return {vx::CG16Digits(vx::RomPage, hi, lo), 64}; }
    static void PutGlyph24(int hi, int lo, const std::string &d) {
        std::copy(d.begin(), d.end(), vx::CG24Digits(vx::RomPage, hi, lo));
    }
    static void PutGlyph16(int hi, int lo, const std::string &d) {
        std::copy(d.begin(), d.end(), vx::CG16Digits(vx::RomPage, hi, lo));
    }
    static int ByteAt(std::uint32_t a) { return vx::RomPage.byteAt(vx::RomAddress::fromLinear(a)); }
    static std::string Code(const vx::DlgKanji &d) {
        std::string s;
        for (int i = 3; i >= 0; --i) s += d.LblCGAddr[i]->text().toStdString();
        return s;
    }
    // Steps the digit spinners, each with its up arrow, until the dialog
    // shows code (hi, lo).
    static void GoTo(vx::DlgKanji &d, int hi, int lo) {
        const int want[4] = {lo & 15, lo >> 4, hi & 15, hi >> 4};
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (int i = 3; i >= 0; --i)
            for (int n = 0; n < 16 && d.LblCGAddr[i]->text() != QChar(kHex[want[i]]); ++n)
                d.UpDwCG[std::size_t(i)]->UpButton->click();
        ASSERT_EQ(d.CodeHi << 8 | d.CodeLo, hi << 8 | lo);
    }
    // Both actual-size previews show their grid: every set dot in the
    // system's text colour (never the disabled grey), every other pixel
    // white. The 16x16 preview only while the small font is in use.
    static void ExpectPreviewsShowTheGrids(vx::DlgKanji &d) {
        const QPalette &pal = d.PicCG2->palette();
        const QRgb ink = pal.color(QPalette::Active, QPalette::WindowText).rgb();
        ASSERT_NE(ink, pal.color(QPalette::Disabled, QPalette::WindowText).rgb());
        auto check = [&](vx::PictureBox *preview, const vx::CGGrid &g, int n) {
            int wrong = 0, set = 0;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y) {
                    set += g[std::size_t(x)][std::size_t(y)];
                    wrong += preview->point(x + 2, y + 2) != (g[std::size_t(x)][std::size_t(y)] ? ink : qRgb(255, 255, 255));
                }
            EXPECT_GT(set, 0) << n;  // a preview with no dot could not tell
            EXPECT_EQ(wrong, 0) << n;
        };
        check(d.PicCG2, d.CG24, 24);
        if (!d.MnuEditIgnore->isChecked()) check(d.PicCGS2, d.CG16, 16);
    }
    // The centre pixel of dot (x, y) of an edit grid, in the dialog's window.
    static QPoint DotAt(vx::DlgKanji &d, QWidget *pic, int x, int y) {
        return pic->mapTo(&d, QPoint(10 * x + 6, 10 * y + 6));
    }
};

}  // namespace vxtest
