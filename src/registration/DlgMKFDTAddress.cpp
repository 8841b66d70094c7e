// The font address editor of the ROM font data editor and the code page and
// international address targets its Set button writes into.
#include "core/SharedData.h"
#include "platform/Platform.h"
#include "registration/DlgMKFDT.h"
#include "registration/FontDataStep.h"

namespace vx {

namespace {
using platform::Answer;
using platform::Buttons;
using platform::Icon;
}  // namespace

// ---- font address editor --------------------------------------------------

void DlgMKFDT::UpDwChange(int f, int index) {
    // Spinners 0..5 are hex digits: each change shows its digit and redraws. Spinners 6 and 7 step
    // the whole address by one byte or by one glyph.
    auto &spin = UpDw[f];
    auto &lbl = LblAddr[f];
    if (index < 6) {
        lbl[index]->setText(HexDigitText(spin[index]->value()));
        DrawGlyphPreview(f);
        return;
    }
    // A step spinner reads 1 for up and anything else for down. With GlyphBytes[f] = 32, the glyph
    // step moves the address 32 bytes, and StepAddress bounds the result by RomBytes().
    const bool up = spin[index]->value() == 1;
    const std::int64_t n = index == 6 ? 1 : GlyphBytes[f];
    // setDigits writes without change events, so this handler is not re-entered and the preview is
    // drawn once.
    setDigits(spin.data(), lbl.data(), StepAddress(spinnerAddress(spin.data()), up ? n : -n, RomBytes()));
    DrawGlyphPreview(f);
}

void DlgMKFDT::CmdAddrResetClick(int index) {
    // Indexes 0..3 zero a font type's address, 4 and 5 reload a locator from its working-set row,
    // and 6 zeroes the add offset.
    if (index >= 0 && index < 4) {
        setDigits(UpDw[index].data(), LblAddr[index].data(), 0);
        DrawGlyphPreview(index);
    } else if (index == 4 || index == 5) {
        resetLocator(Locator[std::size_t(index - 4)]);
    } else if (index == 6) {
        for (int k = 0; k < 3; ++k) {
            UpDwAdd[std::size_t(k)]->setValueQuietly(0);
            LblAddAddr[std::size_t(k)]->setText(QStringLiteral("0"));
        }
        // The quiet writes raise no events, so the caption is rebuilt here. With raw now 0, every
        // Add button is hidden.
        UpDwAddChange(0);
    }
}

void DlgMKFDT::CmdAddrSetClick(int f) {
    // EditTarget is 255 for no target, 100 for the code page label and 0..11 for an international
    // slot.
    if (EditTarget[f] == 255) return;
    const QString text = AddressText(spinnerAddress(UpDw[f].data()));
    if (EditTarget[f] == 100) {
        setCPAddress(f, text);
        CPEdited = true;
    } else if (EditTarget[f] < 12) {
        setINAddress(f, EditTarget[f], text);
        INEdited = true;
    }
}

void DlgMKFDT::UpDwAddChange(int index) {
    if (index >= 0 && index < 3)
        LblAddAddr[std::size_t(index)]->setText(HexDigitText(UpDwAdd[std::size_t(index)]->value()));
    // The three hex digits give raw in 0..0xFFF: digits 2, 0 and 1 give 0x201 = 513. SignedOffset
    // turns raw into the signed step that is shown and added.
    const int raw = 256 * UpDwAdd[2]->value() + 16 * UpDwAdd[1]->value() + UpDwAdd[0]->value();
    const int offset = SignedOffset(raw);
    for (QPushButton *b : CmdAddAddr) {
        // A zero offset hides all four Add buttons; otherwise all four carry the same caption.
        if (raw == 0) {
            b->hide();
        } else {
            b->setText(OffsetCaption(offset));
            b->show();
        }
    }
    LblAddCount->setText(OffsetCountText(offset));
}

void DlgMKFDT::CmdAddAddrClick(int f) {
    const int raw = 256 * UpDwAdd[2]->value() + 16 * UpDwAdd[1]->value() + UpDwAdd[0]->value();
    auto &spin = UpDw[f];
    // raw is recomputed from the spinners with the same formula as in UpDwAddChange.
    setDigits(spin.data(), LblAddr[f].data(), StepAddress(spinnerAddress(spin.data()), SignedOffset(raw), RomBytes()));
    DrawGlyphPreview(f);
}

// ---- code page and international targets ----------------------------------

void DlgMKFDT::setCPAddress(int f, const QString &six) {
    CPAddress[f] = six;
    LblCPAddr[f]->setText(six + QStringLiteral("h"));
}

void DlgMKFDT::setINAddress(int f, int k, const QString &six) {
    INAddress[f][k] = six;
    LblSelIN(f)[k]->setText(six + QStringLiteral("h"));
}

// A checkable menu item toggles its own mark when clicked; the mark says
// only that the item's row was Set, so it is put back after every click.
void DlgMKFDT::keepMenuChecks() {
    // Entries 0 are never used; menu items are numbered from 1.
    for (int n = 1; n <= kMaxCodePages; ++n) MnuSetCP[n]->setChecked(cpMarked_[n]);
    for (int m = 1; m <= kMaxIntlSets; ++m) MnuSetIN[m]->setChecked(inMarked_[m]);
}

void DlgMKFDT::MnuSetCPClick(int n) {
    // This comes first so the click's own toggle is undone even on the early returns.
    keepMenuChecks();
    if (n < 1 || n > kMaxCodePages) return;
    // SelCP 0 means no code page has been chosen yet. The first choice enables the controls even
    // if the edit prompt below then keeps SelCP.
    if (SelCP == 0) {
        for (int f = 0; f < 4; ++f) {
            CmdAddrReset[f]->setEnabled(true);
            LblCPAddr[f]->setEnabled(true);
        }
        CmdAddrReset[6]->setEnabled(true);
        for (UpDown *u : UpDwAdd) u->setEnabled(true);
        CmdCPSet->setEnabled(true);
    }
    if (n == SelCP) return;
    // Addresses edited but not yet Set prompt first. Answering No keeps the current code page and
    // its edits.
    if (CPEdited && platform::MsgBox(QStringLiteral("Code page address is edited. Chenge the code page?"),
                                     Buttons::YesNo, Icon::Information, QStringLiteral("Code Page")) != Answer::Yes)
        return;
    CPEdited = false;
    SelCP = std::uint8_t(n);
    LblCodePage->setText(QStringLiteral(" ") + CodePageItemCaption(n));
    // The 24-zero padding makes a short or empty row still give four six-digit fields. Font type f
    // takes characters 6f..6f+5, so f = 2 takes 12..17.
    const QString row = RomData[0][CodePageRowBase + n] + QString(24, '0');
    for (int f = 0; f < 4; ++f) {
        setCPAddress(f, row.mid(6 * f, 6));
        // Set is enabled only where a target is already selected.
        if (EditTarget[f] != 255) CmdAddrSet[f]->setEnabled(true);
    }
}

void DlgMKFDT::MnuSetINClick(int m) {
    keepMenuChecks();
    if (m < 1 || m > kMaxIntlSets) return;
    if (SelIN == 0) {
        for (QGroupBox *fra : FraINChar) fra->setEnabled(true);
        CmdINSet->setEnabled(true);
        for (UpDown *u : UpDwAdd) u->setEnabled(true);
    }
    if (m == SelIN) return;
    if (INEdited && platform::MsgBox(QStringLiteral("I.N. Char address is edited. Chenge the I.N.Char?"),
                                     Buttons::YesNo, Icon::Information, QStringLiteral("O.N. Char")) != Answer::Yes)
        return;
    INEdited = false;
    SelIN = std::uint8_t(m);
    LblINChar->setText(QStringLiteral(" ") + IntlItemCaption(m));
    // Slot targets are dropped because the slot labels are reloaded; a code page target (100) is
    // kept.
    for (int f = 0; f < 4; ++f) {
        if (EditTarget[f] == 100) continue;
        EditTarget[f] = 255;
        CmdAddrSet[f]->setEnabled(false);
    }
    // The row holds 4 font types × 12 slots × 6 digits = 288 characters. Slot k of font type f
    // starts at 72f + 6k, so f = 1, k = 3 gives 78.
    const QString row = RomData[0][IntlCharRowBase + m] + QString(288, '0');
    for (int k = 0; k < 12; ++k)
        ChkSelIN[k]->setChecked(row.mid(6 * k, 6) != QLatin1String("000000"));
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 12; ++k) {
            ClickLabel *l = LblSelIN(f)[k];
            setLabelColour(l, false);
            setINAddress(f, k, row.mid(72 * f + 6 * k, 6));
            l->setVisible(ChkSelIN[k]->isChecked());
        }
    }
}

void DlgMKFDT::LblCPAddrClick(int f) {
    CmdAddrSet[f]->setEnabled(true);
    // A slot highlighted as the target is cleared before the code page label becomes the yellow
    // target.
    if (EditTarget[f] < 100) setLabelColour(LblSelIN(f)[EditTarget[f]], false);
    EditTarget[f] = 100;
    setLabelColour(LblCPAddr[f], true);
}

void DlgMKFDT::LblSelINClick(int f, int k) {
    if (EditTarget[f] < 100) setLabelColour(LblSelIN(f)[EditTarget[f]], false);
    setLabelColour(LblCPAddr[f], false);
    EditTarget[f] = std::uint8_t(k);
    setLabelColour(LblSelIN(f)[k], true);
    CmdAddrSet[f]->setEnabled(true);
}

namespace {
// A target's address; one beyond the ROM size (a row taken over from a set
// whose ROM size was lowered) is taken modulo the ROM size so the digit
// spinners can hold it.
std::uint32_t targetAddress(const QString &six, std::uint32_t romBytes) {
    return StepAddress(AddressOfText(six), 0, romBytes);
}
}  // namespace

void DlgMKFDT::LblCPAddrDblClick(int f) {
    // A double-click loads the target's stored address into the digit spinners for viewing;
    // nothing is written.
    setDigits(UpDw[f].data(), LblAddr[f].data(), targetAddress(CPAddress[f], RomBytes()));
    DrawGlyphPreview(f);
}

void DlgMKFDT::LblSelINDblClick(int f, int k) {
    setDigits(UpDw[f].data(), LblAddr[f].data(), targetAddress(INAddress[f][k], RomBytes()));
    DrawGlyphPreview(f);
}

void DlgMKFDT::ChkSelINClick(int k) {
    // A box controls slot k for all four font types. Unticking it also drops that slot wherever it
    // is the target.
    const bool on = ChkSelIN[k]->isChecked();
    for (int f = 0; f < 4; ++f) {
        LblSelIN(f)[k]->setVisible(on);
        if (EditTarget[f] == k) {
            setLabelColour(LblSelIN(f)[k], false);
            EditTarget[f] = 255;
            CmdAddrSet[f]->setEnabled(false);
        }
    }
}

void DlgMKFDT::CmdCPSetClick() {
    // The row is rebuilt from zeros, so font types not in the set store 000000 whatever their
    // labels show.
    if (!CPEdited || SelCP == 0) return;
    QString row(24, '0');
    for (int f = 0; f < 4; ++f)
        if (FontPresent(f)) row.replace(6 * f, 6, CPAddress[f]);
    RomData[0][CodePageRowBase + SelCP] = row;
    CPEdited = false;
    // The mark shows that this code page's row was Set, and keepMenuChecks restores it after later
    // clicks.
    cpMarked_[SelCP] = true;
    keepMenuChecks();
    MnuFileRegist->setEnabled(true);
}

void DlgMKFDT::CmdINSetClick() {
    if (!INEdited || SelIN == 0) return;
    // Unticked slots are written as zeros, so they reload unticked.
    QString row(288, '0');
    for (int f = 0; f < 4; ++f) {
        if (!FontPresent(f)) continue;
        for (int k = 0; k < 12; ++k)
            if (ChkSelIN[k]->isChecked()) row.replace(72 * f + 6 * k, 6, INAddress[f][k]);
    }
    RomData[0][IntlCharRowBase + SelIN] = row;
    INEdited = false;
    inMarked_[SelIN] = true;
    keepMenuChecks();
    MnuFileRegist->setEnabled(true);
}

}  // namespace vx
