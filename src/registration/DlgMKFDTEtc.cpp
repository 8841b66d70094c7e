// The Etc. tab of the ROM font data editor (the ROM version and model name
// locators, the version name), the hex search, and Registration and Save.
#include "core/Common.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "model/NameRule.h"
#include "model/TextLines.h"
#include "platform/Platform.h"
#include "registration/DlgMKFDT.h"
#include "registration/FontDataStep.h"
#include "registration/ModelDataStep.h"

#include <optional>
#include <utility>

namespace vx {

namespace {
using platform::Answer;
using platform::Buttons;
using platform::Icon;
}  // namespace

// ---- text locators --------------------------------------------------------

void DlgMKFDT::refreshLocator(TextLocator &l) {
    const int n = l.UpDwByte->value();
    l.LblByte->setText(QString::number(n + 100).right(2));
    if (n == 0) {
        l.LblText->setText(QString());
        l.TxtHex->setText(QString());
    } else {
        const LocatorView v = LocatorBytes(RomPage, spinnerAddress(l.UpDw.data()), n);
        l.LblText->setText(v.text);
        l.TxtHex->setText(v.hex);
        // setText leaves the cursor at the end, and the box scrolled to it;
        // the bytes are read from the first one.
        l.TxtHex->setCursorPosition(0);
    }
    MnuFileRegist->setEnabled(true);
}

void DlgMKFDT::stepLocator(TextLocator &l, int index) {
    if (index < 6) {
        l.LblAddr[std::size_t(index)]->setText(HexDigitText(l.UpDw[std::size_t(index)]->value()));
    } else {
        const std::int64_t d = l.UpDw[6]->value() == 1 ? 1 : -1;
        setDigits(l.UpDw.data(), l.LblAddr.data(), StepAddress(spinnerAddress(l.UpDw.data()), d, RomBytes()));
    }
    refreshLocator(l);
}

void DlgMKFDT::resetLocator(TextLocator &l) {
    const LocatorRow row = ParseLocatorRow(RomData[0][l.row]);
    setDigits(l.UpDw.data(), l.LblAddr.data(), StepAddress(row.address, 0, RomBytes()));
    refreshLocator(l);
}

void DlgMKFDT::UpDwROMChange(int index) { stepLocator(Locator[0], index); }
void DlgMKFDT::UpDwModelChange(int index) { stepLocator(Locator[1], index); }
void DlgMKFDT::UpDwROMByteChange() { refreshLocator(Locator[0]); }
void DlgMKFDT::UpDwModelByteChange() { refreshLocator(Locator[1]); }

void DlgMKFDT::TxtSelROMVersionChange() { MnuFileRegist->setEnabled(!TrimBlanks(TxtSelROMVersion->text()).isEmpty()); }

// ---- hex search -----------------------------------------------------------

void DlgMKFDT::CmdSearchClick() {
    const QString pattern = SearchPattern(TxtSearchData->text());
    if (pattern.isEmpty() || pattern.size() % 2 != 0) return;
    const std::uint32_t start = SearchStart(ChkTopAddr->isChecked(), SearchAddr, RomBytes());
    ChkTopAddr->setChecked(false);
    SetHourglass(true);
    const std::optional<std::uint32_t> hit = HexSearch(RomPage, pattern, start, RomBytes());
    if (hit) {
        SearchAddr = *hit;
        LblSearchAddr->setText(AddressText(SearchAddr) + QStringLiteral("h"));
    }
    SetHourglass(false);
    if (!hit)
        platform::MsgBox(QStringLiteral("No search data"), Buttons::Ok, Icon::None, QStringLiteral("No data"));
}

// ---- registration and save ------------------------------------------------

void DlgMKFDT::MnuFileRegistClick() {
    const QString version = TrimBlanks(TxtSelROMVersion->text());
    if (version.isEmpty()) {
        platform::MsgBox(QStringLiteral("Version name is not inputted. The registration is canceled."), Buttons::Ok,
                         Icon::Information, QStringLiteral("No Version data"));
        return;
    }
    // A version left as shown keeps the set name as the working set holds it
    // (a name of an older data file, its line breaks too); a typed one is
    // checked by the name rule. Neither part may hold a CR or LF, which no
    // data file can hold. The model name is never typed here.
    const bool typed = TxtSelROMVersion->text() != shownVersion_;
    const auto refuse = [](NameKind kind) {
        platform::MsgBox(NameRefusal(kind), Buttons::Ok, Icon::Information, NameRefusalTitle());
    };
    if (HoldsLineEnd(SelModelName)) return refuse(NameKind::Model);
    if (typed ? !NameFits(NameKind::Version, version) : HoldsLineEnd(version)) return refuse(NameKind::Version);
    const QString name = typed ? SelModelName + QStringLiteral(";") + version : shownName_;
    int n = RegistrationTarget(name, reworked_);
    const bool overwrite = n != 0;
    // There is no set 65: a new name is refused before anything changes.
    if (!overwrite && RomCount >= kMaxRomSets) {
        platform::MsgBox(QStringLiteral("%1 ROM data sets are registered; no more can be added. The registration "
                                        "is canceled.")
                             .arg(kMaxRomSets),
                         Buttons::Ok, Icon::Information, QStringLiteral("Registration"));
        return;
    }
    RomData[0][SetNameRow] = name;
    const QString question = overwrite ? QStringLiteral("Overwriting the ROM data.  No.") + SetNumberText(n)
                                       : QStringLiteral("Newly registering the ROM Data.  No.") +
                                             SetNumberText(RomCount + 1);
    if (platform::MsgBox(question + QStringLiteral("\r\n\r\n(") + name + QStringLiteral(")"), Buttons::OkCancel,
                         Icon::Information, QStringLiteral("Registration")) != Answer::Ok)
        return;
    if (!overwrite) n = ++RomCount;

    auto location = [](const TextLocator &l) {
        if (!l.Chk->isChecked()) return QString();
        return AddressText(spinnerAddress(l.UpDw.data())) + QString::number(l.UpDwByte->value() + 100).right(2);
    };
    // The set reworked, as it stands before this registration overwrites it.
    const std::optional<RomSetRows> reworked =
        reworked_ >= 1 && reworked_ <= RomCount ? std::optional<RomSetRows>(RomData[reworked_]) : std::nullopt;
    RomData[n] = RegisteredRows(name, location(Locator[0]), location(Locator[1]), reworked ? &*reworked : nullptr);
    CPEdited = false;
    INEdited = false;
    MnuFileRegist->setEnabled(false);
    MnuFileSave->setEnabled(true);
    const QString number = SetNumberText(n);
    if (overwrite) {
        const QString text = QStringLiteral("Overwrote the ROM Data.   No.") + number;
        platform::MsgBox(text, Buttons::Ok, Icon::None, QStringLiteral("Overwrite"));
        ShowStatus(text);
    } else {
        platform::MsgBox(QStringLiteral("Registered the ROM Data.   No.") + number, Buttons::Ok, Icon::None,
                         QStringLiteral("Registeration"));
        ShowStatus(QStringLiteral("Registered the ROM Data.  No.") + number);
    }
}

void DlgMKFDT::MnuFileSaveClick() {
    const Answer a = platform::MsgBox(QStringLiteral("Storing the ROM Data to the file."), Buttons::OkCancel,
                                      Icon::Information, QStringLiteral("Save"));
    SetHourglass(true);
    // A failed write is reported by the writer and leaves the old file.
    if (a == Answer::Ok) SaveRegistrationData();
    MnuFileSave->setEnabled(false);
    SetHourglass(false);
}

}  // namespace vx
