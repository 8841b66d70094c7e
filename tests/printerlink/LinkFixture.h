// The fixture of the printer link tests: a main window, a ROM data set
// standing open, and helpers to work the modal dialogs.
#pragma once

#include "LinkDoubles.h"
#include "TestSupport.h"
#include "printerlink/DlgIFSet.h"

#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <type_traits>

namespace vxtest {

class LinkFixture : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        ::unsetenv("VEMTARIX_COM1");
        ::unsetenv("VEMTARIX_LPT1");
        vx::platform::SetTimeScale(0.0);
    }
    void TearDown() override {
        vx::platform::SetTimeScale(0.0);
        ::unsetenv("VEMTARIX_COM1");
        ::unsetenv("VEMTARIX_LPT1");
        MainFixture::TearDown();
    }

    // Set 1 stands open with these flags (layout, half dot, size digit,
    // F/R) and code page 60 row.
    void OpenSet(const QString &flags, const QString &row60 = QString(), int bytesA = 36, int bytesB = 27) {
        vx::RomCount = 1;
        vx::RomData[1][vx::SetNameRow] = QStringLiteral("TM-T;V1.00");
        vx::RomData[1][vx::FlagsRow] = flags;
        vx::RomData[1][60] = row60;
        vx::CurRom = 1;
        vx::RomFileName = path("rom.hex");
        vx::BytesPerGlyph[0] = vx::Byte(bytesA);
        vx::BytesPerGlyph[1] = vx::Byte(bytesB);
        vx::RomPage.fill('F');
    }

    // Replaces the main window's port by a double and returns it.
    FakeSerialPort *UseFakePort() {
        auto p = std::make_unique<FakeSerialPort>();
        FakeSerialPort *raw = p.get();
        win->MSComm = std::move(p);
        return raw;
    }

    // The main window's port becomes the real one on the printer's terminal,
    // timed by the printer like a serial line (see PrinterPacedPort).
    PrinterPacedPort *PaceByPrinter(PtyPrinter &printer) {
        auto p = std::make_unique<PrinterPacedPort>(vx::platform::CreateSerialPort(), printer);
        PrinterPacedPort *raw = p.get();
        p->setPort(win->MSComm->port());
        p->setSettings(win->MSComm->settings());
        p->setXonXoff(win->MSComm->xonXoff());
        win->MSComm = std::move(p);
        return raw;
    }

    // Works every dialog with fn(dialog) from inside its modal loop. The
    // transfer, NV user and test print dialogs stay open after their
    // commands until the user closes them: what fn leaves open is closed
    // with the close box. The interface dialog ends itself (Set or Cancel).
    template <class D>
    void Drive(std::function<void(D *)> fn) {
        vx::platform::SetModalDriver([this, fn](QDialog *d) {
            ++driven;
            auto *dlg = qobject_cast<D *>(d);
            ASSERT_NE(dlg, nullptr);
            fn(dlg);
            if (!std::is_same_v<D, vx::DlgIFSet> && dlg->isVisible()) EXPECT_TRUE(PressCloseBox(dlg));
        });
    }

    int driven = 0;  // dialogs shown through Drive
    QString status() const { return win->StBar->panel1->text(); }
    QString lptPath() {
        const QString p = path("lpt1.out");
        ::setenv("VEMTARIX_LPT1", p.toLocal8Bit().constData(), 1);
        return p;
    }
};

inline QByteArray Bytes(std::initializer_list<int> v) {
    QByteArray b;
    for (int x : v) b.append(char(x));
    return b;
}

}  // namespace vxtest
