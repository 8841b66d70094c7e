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
    // whether the dialog was still open afterwards.
    bool Run(const std::function<void(vx::DlgKanji &)> &body) {
        bool open = false;
        vx::platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<vx::DlgKanji *>(d);
            ASSERT_NE(dlg, nullptr);
            body(*dlg);
            open = dlg->isVisible();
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
    // The centre pixel of dot (x, y) of an edit grid, in the dialog's window.
    static QPoint DotAt(vx::DlgKanji &d, QWidget *pic, int x, int y) {
        return pic->mapTo(&d, QPoint(10 * x + 6, 10 * y + 6));
    }
};

}  // namespace vxtest
