// The dot editor dialog over an open set: painting with the mouse, Change
// writing the glyph back in each layout, the half-dot refusal, clipboards
// across font types and glyphs at page, bank and image ends.
#include "TableFixture.h"
#include "fonttable/DlgEdit.h"

#include <QTest>
#include <QWindow>
#include <functional>

namespace {

using vx::DlgEdit;
using vx::RomAddress;

class DotEditDialog : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vx::CurRom = 1;
        vx::LangJpn = false;
        vx::HalfDot = false;
        vx::DlgParam = QStringLiteral("PC437  41h");
    }
    void TearDown() override {
        vx::LangJpn = false;
        vx::HalfDot = false;
        MainFixture::TearDown();
    }
    static void Font(int f, int w, int h, int xb, int yb) { vxtest::SetFont(f, w, h, xb, yb); }
    static void Use(int f, int layout, const RomAddress &a) {
        vx::FontType = f;
        vx::GlyphLayout = layout;
        vx::GlyphAdr = a;
    }
    static QString Bytes(const RomAddress &a, int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += QString::fromLatin1(vx::RomPage.digits(a.plus(i)), 2);
        return s;
    }
    static void Store(const RomAddress &a, const QString &hex) {
        for (int i = 0; 2 * i < hex.size(); ++i) {
            char *d = vx::RomPage.digits(a.plus(i));
            d[0] = hex[2 * i].toLatin1();
            d[1] = hex[2 * i + 1].toLatin1();
        }
    }
    // Shows the editor modally; `work` drives it. Returns the dialog result.
    static int Run(const std::function<void(DlgEdit &)> &work) {
        int result = -1;
        vx::platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgEdit *>(d);
            ASSERT_NE(dlg, nullptr);
            work(*dlg);
            if (dlg->result() == QDialog::Rejected && dlg->isVisible())
                QTest::mouseClick(dlg->CmdCancel, Qt::LeftButton);
            result = dlg->result();
        });
        DlgEdit dlg(vx::MainWin());
        vx::platform::ShowModal(&dlg);
        return result;
    }
    // Centre of dot (x, y), 1-based, in grid pixels.
    static QPoint Cell(const DlgEdit &d, int x, int y) {
        return {10 * d.MagX * (x - 1) + 5, 10 * d.MagY * (y - 1) + 5};
    }
    // Paints (left) or clears (right) one dot through the grid's mouse handler.
    static void Paint(DlgEdit &d, int x, int y, int button = 1) {
        d.PicFontMouse(0, -1, -1);  // a move without a button ends SkipLeft
        const QPoint p = Cell(d, x, y);
        d.PicFontMouse(button, p.x(), p.y());
    }
    static QRgb GridPixel(DlgEdit &d, int x, int y) {
        const QPoint p = Cell(d, x, y);
        return d.PicFont->surface().pixel(p);
    }
};

TEST_F(DotEditDialog, ChangeOfOneDotWritesTheExactBytesInEachLayout) {
    struct Case {
        int layout, w, h, xb, yb, x, y;
        int byte, value;  // the one non-zero byte
    } cases[] = {
        {vx::UpToDown, 12, 24, 12, 3, 2, 10, 4, 0x40},
        {vx::DownToUp, 12, 24, 12, 3, 2, 10, 4, 0x02},
        {vx::LeftToRight, 12, 24, 2, 24, 10, 3, 5, 0x40},
        {vx::RightToLeft, 12, 24, 2, 24, 10, 3, 5, 0x02},
        {vx::UpToDown, 8, 16, 8, 2, 8, 16, 15, 0x01},
        {vx::RightToLeft, 5, 7, 1, 7, 5, 7, 6, 0x10},
    };
    const RomAddress a{2, 0x12, 0x40};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " " << c.w << "x" << c.h);
        Font(0, c.w, c.h, c.xb, c.yb);
        Use(0, c.layout, a);
        const int n = c.xb * c.yb;
        Store({2, 0x12, 0x3F}, QStringLiteral("AB"));  // the byte before
        Store(a, QString(2 * n, '0') + QStringLiteral("CD"));
        vx::RomEdited = false;
        const int r = Run([&](DlgEdit &d) {
            Paint(d, c.x, c.y);
            QTest::mouseClick(d.CmdSet, Qt::LeftButton);
        });
        EXPECT_EQ(r, QDialog::Accepted);
        QString want(2 * n, '0');
        want.replace(2 * c.byte, 2, QStringLiteral("%1").arg(c.value, 2, 16, QChar('0')).toUpper());
        EXPECT_EQ(Bytes(a, n), want);
        EXPECT_EQ(Bytes(a.plus(n), 1), QStringLiteral("CD"));
        EXPECT_FALSE(vx::DlgFlag);
        EXPECT_TRUE(vx::RomEdited);
    }
}

TEST_F(DotEditDialog, BitsBeyondTheGlyphSurviveEditsAndDeleteClearsThem) {
    // 9 x 17 DownToUp: byte 3k+2 holds row 17 in bit 0 and rows 18-24 above.
    Font(0, 9, 17, 9, 3);
    const RomAddress a{0, 0x40, 0x00};
    Use(0, vx::DownToUp, a);
    QString org;
    for (int k = 0; k < 27; ++k) org += k % 3 == 2 ? QStringLiteral("A5") : QStringLiteral("3C");
    Store(a, org);
    Run([&](DlgEdit &d) {
        Paint(d, 4, 17);
        d.Reverse();
        d.HTurn();
        d.Invert();
        d.ShiftUp();
        d.ShiftRight();
        d.Set();
    });
    const QByteArray got = vx::HexToBytes(Bytes(a, 27));
    bool changed = false;
    for (int k = 2; k < 27; k += 3) {
        EXPECT_EQ(static_cast<unsigned char>(got[k]) & 0xFE, 0xA4) << "byte " << k;
    }
    for (int k = 0; k < 27; ++k) changed |= got[k] != vx::HexToBytes(org)[k];
    EXPECT_TRUE(changed);

    Run([&](DlgEdit &d) {
        d.Delete();
        d.Set();
    });
    EXPECT_EQ(Bytes(a, 27), QString(54, '0'));
}

TEST_F(DotEditDialog, HalfDotModelRefusesAdjacentDotsAndMarksThemBlue) {
    vx::HalfDot = true;
    Font(0, 9, 17, 9, 3);
    const RomAddress a{0, 0x50, 0x00};
    Use(0, vx::UpToDown, a);
    // Row 1, columns 1-3 set: bytes 0, 3 and 6 carry bit 7.
    Store(a, QStringLiteral("800000800000800000") + QString(36, '0'));
    const QRgb blue = vx::kMarkBlue.rgb(), red = vx::kDotRed.rgb(), white = vx::kDotWhite.rgb();
    const int r = Run([&](DlgEdit &d) {
        EXPECT_FALSE(d.LblHalfDot->isHidden());
        EXPECT_TRUE(d.MnuSetRedraw->isVisible());
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
        EXPECT_TRUE(vx::DlgFlag);
        EXPECT_FALSE(vx::RomEdited);
        EXPECT_EQ(GridPixel(d, 1, 1), red);
        EXPECT_EQ(GridPixel(d, 2, 1), blue);
        EXPECT_EQ(GridPixel(d, 3, 1), red);
        d.MnuSetRedraw->trigger();
        EXPECT_EQ(GridPixel(d, 2, 1), red);
        Paint(d, 2, 1, 2);  // clear the middle dot: 1 and 3 alone are fine
        EXPECT_EQ(GridPixel(d, 2, 1), white);
        d.MnuSetChange->trigger();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(Bytes(a, 27), QStringLiteral("800000000000800000") + QString(36, '0'));
    EXPECT_TRUE(vx::RomEdited);
}

TEST_F(DotEditDialog, WithoutHalfDotAdjacentDotsAreWrittenAndRedrawIsHidden) {
    Font(0, 9, 17, 9, 3);
    const RomAddress a{0, 0x50, 0x00};
    Use(0, vx::UpToDown, a);
    Store(a, QStringLiteral("800000800000800000") + QString(36, '0'));
    const int r = Run([&](DlgEdit &d) {
        EXPECT_TRUE(d.LblHalfDot->isHidden());
        EXPECT_FALSE(d.MnuSetRedraw->isVisible());
        EXPECT_FALSE(d.SepaS1->isVisible());
        d.Set();
    });
    EXPECT_EQ(r, QDialog::Accepted);
}

TEST_F(DotEditDialog, PasteAcrossFontTypesUsesTheFirstNBytes) {
    Font(0, 12, 24, 12, 3);  // 36 bytes
    Font(1, 9, 17, 9, 3);    // 27 bytes
    vx::GlyphLayout = vx::UpToDown;
    const RomAddress adrA{0, 0x20, 0x00}, adrB{0, 0x30, 0x00};
    QString glyphA, glyphB;
    for (int k = 0; k < 36; ++k) glyphA += QStringLiteral("%1").arg(k + 1, 2, 16, QChar('0')).toUpper();
    for (int k = 0; k < 27; ++k) glyphB += QStringLiteral("%1").arg(0xF0 - k, 2, 16, QChar('0')).toUpper();
    Store(adrA, glyphA + QStringLiteral("EE"));
    Store(adrB, QString(54, 'F') + QStringLiteral("EE"));
    EXPECT_FALSE(win->MnuEditPaste[0]->isEnabled());

    // Copy in Font A, then cancel: the clipboard and the main Paste stay.
    Use(0, vx::UpToDown, adrA);
    EXPECT_EQ(Run([&](DlgEdit &d) {
                  EXPECT_FALSE(d.MnuEditPaste[0]->isEnabled());
                  d.MnuEditCopy[0]->trigger();
                  EXPECT_TRUE(d.MnuEditPaste[0]->isEnabled());
                  d.CmdCancel->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(vx::CopyBuf[0], glyphA + QString(56, '0'));
    EXPECT_TRUE(win->MnuEditPaste[0]->isEnabled());
    EXPECT_TRUE(vx::DlgFlag);

    // Paste into Font B: its 27 bytes are the first 27 of the copy.
    Use(1, vx::UpToDown, adrB);
    Run([&](DlgEdit &d) {
        EXPECT_TRUE(d.MnuEditPaste[0]->isEnabled());
        d.MnuEditPaste[0]->trigger();
        d.Set();
    });
    EXPECT_EQ(Bytes(adrB, 28), glyphA.left(54) + QStringLiteral("EE"));

    // And back: a 27-byte copy fills 27 of Font A's 36 bytes, the rest 00h.
    Store(adrB, glyphB);
    Run([&](DlgEdit &d) {
        d.Cut();  // Cut copies into clipboard 0
        d.Set();
    });
    EXPECT_EQ(Bytes(adrB, 27), QString(54, '0'));
    EXPECT_EQ(vx::CopyBuf[0], glyphB + QString(74, '0'));
    Use(0, vx::UpToDown, adrA);
    Run([&](DlgEdit &d) {
        d.Paste(0);
        d.Set();
    });
    EXPECT_EQ(Bytes(adrA, 37), glyphB + QString(18, '0') + QStringLiteral("EE"));
}

TEST_F(DotEditDialog, GlyphsAcrossPageAndBankEndsAndAtTheImageEnd) {
    Font(0, 12, 24, 12, 3);  // 36 bytes from offset F0h: 16 + 20
    QString glyph;
    for (int k = 0; k < 36; ++k) glyph += QStringLiteral("%1").arg(0xA0 + k, 2, 16, QChar('0'));  // lower case
    for (const RomAddress a : {RomAddress{3, 0x10, 0xF0}, RomAddress{3, 0xFF, 0xF0}}) {
        Use(0, vx::UpToDown, a);
        Store(a, glyph);
        vx::RomEdited = false;
        EXPECT_EQ(Run([&](DlgEdit &d) { d.CmdSet->click(); }), QDialog::Accepted);
        // Change without painting still writes, upper case, and counts as an edit.
        EXPECT_EQ(Bytes(a, 36), glyph.toUpper());
        EXPECT_EQ(QString::fromLatin1(vx::RomPage.digits(a.plus(16)), 2), glyph.mid(32, 2).toUpper());
        EXPECT_TRUE(vx::RomEdited);
    }
    // 16 bytes left before the end of the image: the rest reads as no dots
    // and nothing past the last byte is written.
    const RomAddress end{31, 0xFF, 0xF0};
    Use(0, vx::UpToDown, end);
    Store(end, QString(32, 'F'));
    Run([&](DlgEdit &d) {
        EXPECT_EQ(d.OrgData, QString(32, 'F') + QString(40, '0'));
        Paint(d, 12, 1);  // column 12 lies past the image end
        d.Reverse();
        d.Set();
    });
    EXPECT_EQ(Bytes(end, 16), QString(32, '0'));
    EXPECT_EQ(vx::RomPage.size(), std::size_t(32) * 256 * 512);
}

// A 36-byte glyph on the image's last page, starting where all of it, some
// of it or only one byte lies inside the image: Change writes exactly the
// bytes that exist, the image's last byte included, and nothing before the
// glyph, past the image's end or round at its start.
TEST_F(DotEditDialog, AnEditAtTheImageEndWritesOnlyTheBytesThatExist) {
    Font(0, 12, 24, 12, 3);
    const RomAddress start{0, 0, 0};
    Store(start, QStringLiteral("C3C3C3C3"));
    for (const int offset : {0xDC, 0xF0, 0xFF}) {
        const int exist = 256 - offset;  // 36, 16, 1
        SCOPED_TRACE(exist);
        const RomAddress at{31, 0xFF, offset};
        Store({31, 0xFF, 0}, QString(512, 'A'));
        Store(at, QStringLiteral("A5").repeated(exist));
        Use(0, vx::UpToDown, at);
        EXPECT_EQ(Run([&](DlgEdit &d) {
                      EXPECT_EQ(d.OrgData, QStringLiteral("A5").repeated(exist) + QString(72 - 2 * exist, '0'));
                      d.Delete();
                      Paint(d, 1, 1);    // byte 0, bit 7
                      Paint(d, 12, 24);  // byte 35, bit 0: the image's last byte when all of the glyph fits
                      d.CmdSet->click();
                  }),
                  QDialog::Accepted);
        QString want = QStringLiteral("80") + QString(2 * exist - 2, '0');
        if (exist == 36) want.replace(70, 2, QStringLiteral("01"));
        EXPECT_EQ(Bytes(at, exist), want);
        EXPECT_EQ(Bytes({31, 0xFF, 0}, offset), QString(2 * offset, 'A')) << "the bytes before the glyph";
        EXPECT_EQ(Bytes(start, 4), QStringLiteral("C3C3C3C3")) << "nothing wraps round to the image's start";
        EXPECT_EQ(vx::RomPage.size(), std::size_t(32) * 256 * 512);
    }
}

TEST_F(DotEditDialog, OpenedByDoubleClickTheHeldLeftButtonPaintsNothing) {
    Font(0, 12, 24, 12, 3);
    const RomAddress a{0, 0x60, 0x00};
    Use(0, vx::UpToDown, a);
    win->show();
    const int r = Run([&](DlgEdit &d) {
        d.show();
        ASSERT_TRUE(vxtest::WaitExposed(&d));
        EXPECT_TRUE(d.PicFont->hasMouseTracking());
        // Events go through the dialog's window as the window system sends
        // them, so a move without a button arrives only with tracking on.
        QWindow *w = d.windowHandle();
        auto at = [&](int x, int y) { return d.PicFont->mapTo(&d, Cell(d, x, y)); };
        // The second press of the double click happened on the main table
        // and the button is still down while the pointer crosses the grid.
        QTest::mousePress(win->PicFont, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseMove(w, at(3, 3));
        QTest::mouseMove(w, at(4, 3));
        QTest::mousePress(w, Qt::LeftButton, {}, at(4, 3));
        EXPECT_EQ(d.Dot(3, 3), 0);
        EXPECT_EQ(d.Dot(4, 3), 0);
        EXPECT_TRUE(d.SkipLeft);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(4, 3));
        // Released; the pointer moves over the grid with no button.
        QTest::mouseMove(w, at(5, 3));
        EXPECT_FALSE(d.SkipLeft);
        EXPECT_EQ(d.LblDotX->text(), QStringLiteral(" 5"));
        EXPECT_EQ(d.LblDotY->text(), QStringLiteral(" 3"));
        // Now a drag with the left button sets every cell it passes.
        QTest::mousePress(w, Qt::LeftButton, {}, at(1, 1));
        for (int x = 2; x <= 4; ++x) QTest::mouseMove(w, at(x, 1));
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(4, 1));
        QTest::mouseClick(d.CmdSet, Qt::LeftButton);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    // Columns 1-4, row 1: bit 7 of bytes 0, 3, 6 and 9.
    QString want(72, '0');
    for (int k : {0, 3, 6, 9}) want.replace(2 * k, 2, QStringLiteral("80"));
    EXPECT_EQ(Bytes(a, 36), want);
}

TEST_F(DotEditDialog, MouseButtonsAndPositionsThatPaintNothing) {
    Font(0, 8, 16, 8, 2);  // cells on a 20-pixel pitch
    Use(0, vx::UpToDown, {0, 0x70, 0});
    Run([&](DlgEdit &d) {
        EXPECT_EQ(d.MagX, 2);
        EXPECT_EQ(d.MagY, 2);
        d.PicFontMouse(0, 1, 1);  // ends SkipLeft
        struct Ev {
            int buttons, x, y;
            const char *labelX;
        } none[] = {
            {4, 25, 25, " 2"},       // middle
            {3, 45, 25, " 3"},       // left and right held
            {0, 65, 25, " 4"},       // no button
            {1, -3, 25, " 4"},       // left of the grid
            {1, 25, -1, " 4"},       // above
            {1, 165, 25, " 4"},      // right of column 8
            {1, 25, 322, " 4"},      // below row 16
        };
        for (const Ev &e : none) {
            d.PicFontMouse(e.buttons, e.x, e.y);
            EXPECT_EQ(d.LblDotX->text(), QString::fromLatin1(e.labelX)) << e.buttons << " " << e.x << "," << e.y;
        }
        for (int x = 1; x <= 8; ++x)
            for (int y = 1; y <= 16; ++y) ASSERT_EQ(d.Dot(x, y), 0);
        // Left paints; right with left held clears; the same cell and button
        // again does nothing, even after a command cleared the dot.
        d.PicFontMouse(1, 25, 25);
        EXPECT_EQ(d.Dot(2, 2), 1);
        EXPECT_EQ(d.PicFont2->surface().pixel(4, 4), vx::kMarkBlue.rgb());
        d.PicFontMouse(2, 25, 25);
        EXPECT_EQ(d.Dot(2, 2), 0);
        d.PicFontMouse(1, 21, 21);
        EXPECT_EQ(d.Dot(2, 2), 1);
        d.Delete();
        d.PicFontMouse(1, 38, 38);  // same cell, same button
        EXPECT_EQ(d.Dot(2, 2), 0);
        d.CmdCancel->click();
    });
    EXPECT_TRUE(vx::DlgFlag);
    EXPECT_FALSE(vx::RomEdited);
    EXPECT_EQ(QString::fromLatin1(vx::RomPage.digits({0, 0x70, 0}), 32), QString(32, '0'));
}

TEST_F(DotEditDialog, LoadShowsTheTitleSizeAndExtendedModeItems) {
    Font(1, 12, 24, 12, 3);
    Use(1, vx::UpToDown, {0, 0x20, 0});
    vx::CopyBuf[2] = QString(128, '0');
    Run([&](DlgEdit &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit the Font"));
        EXPECT_EQ(d.LblFontName->text(), QStringLiteral("PC437  41h"));
        EXPECT_EQ(d.LblFontType->text(), QStringLiteral("Font B"));
        EXPECT_EQ(d.LblSize->text(), QStringLiteral("(12 x 24)"));
        EXPECT_EQ(d.LblSizeByte->text(), QStringLiteral("(12x3)bytes"));
        EXPECT_FALSE(d.LblSizeByte->isHidden());
        EXPECT_TRUE(d.MnuEditCopy[2]->isVisible());
        EXPECT_FALSE(d.MnuEditPaste[1]->isEnabled());
        EXPECT_TRUE(d.MnuEditPaste[2]->isEnabled());
        EXPECT_TRUE(vx::DlgFlag);
    });
    win->SetToolMenuVisible(false);
    Run([&](DlgEdit &d) {
        EXPECT_TRUE(d.LblSizeByte->isHidden());
        for (int i = 1; i < 3; ++i) {
            EXPECT_FALSE(d.MnuEditCopy[i]->isVisible());
            EXPECT_FALSE(d.MnuEditPaste[i]->isVisible());
        }
        EXPECT_TRUE(d.MnuEditCopy[0]->isVisible());
        vxtest::ExpectMenuBarFits(d, *d.MenuBar);
    });
    vx::LangJpn = true;
    Run([&](DlgEdit &d) {
        EXPECT_EQ(d.MnuToolInvert->text(), QString::fromUtf8("１８０度回転(&I)"));
        EXPECT_EQ(d.MnuEdit->title(), QString::fromUtf8("編集(&E)"));
        EXPECT_EQ(d.CmdSet->text(), QStringLiteral("Change"));
        vxtest::ExpectMenuBarFits(d, *d.MenuBar);  // placed for the taller Japanese captions
    });
    vx::LangJpn = false;
}

}  // namespace
