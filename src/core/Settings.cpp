/*
 * Moves the shared settings and the recent-file list between the globals and a SettingsValues
 * copy. Loading parses into a copy of the current globals and writes it back only when the read
 * succeeds; saving builds the file from a fresh copy. The recent-file list lives in Career and
 * CareerCount and shows through the menu actions handed to SetCareerMenu; each change hides every
 * item and shows the first CareerCount again.
 */
#include "core/Settings.h"

#include "core/Common.h"
#include "core/SharedData.h"
#include "model/NameRule.h"
#include "model/PathBytes.h"
#include "model/WholeFile.h"
#include "platform/Platform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace vx {

namespace {

// Each shared setting with its field in v: f(global, field).
template <class F>
void PairSettings(SettingsValues &v, F &&f) {
    // Each pair is listed once, so copying in both directions uses the same fields; a setting left
    // out here is neither loaded nor saved.
    f(IfParallel, v.ifParallel), f(RPort, v.rPort), f(PPort, v.pPort), f(Baud100, v.baud100);
    f(Parity, v.parity), f(BitLen, v.bitLen), f(XonXoff, v.xonXoff);
    f(LangJpn, v.langJpn), f(LangJpnSaved, v.langJpnSaved), f(NvClearParameter, v.nvClearParameter);
    f(Career, v.career), f(CareerCount, v.careerCount);
}

CareerMenu careerMenu;

void HideCareerItems() {
    for (QAction *a : careerMenu.items)
        if (a) a->setVisible(false);
}

void ShowCareerSeparator(bool visible) {
    if (careerMenu.separator) careerMenu.separator->setVisible(visible);
}

SettingsValues CurrentSettings() {
    SettingsValues v;
    PairSettings(v, [](const auto &global, auto &field) { field = global; });
    return v;
}

}  // namespace

void SetCareerMenu(const CareerMenu &menu) { careerMenu = menu; }

bool LoadSettings(const QByteArray &bytes, const std::function<void()> &perLine) {
    SettingsValues v = CurrentSettings();
    // A path read from bytes that are not UTF-8 is asked by those bytes.
    const auto exists = [](const QString &path) { return path.startsWith('/') && IsRegularFileAtPath(path); };
    // After a failed read the globals keep their values, since v is copied back only on success.
    if (!ReadSettingsFile(bytes, v, SettingsOrigin, exists, perLine)) return false;
    PairSettings(v, [](auto &global, const auto &field) { global = field; });
    return true;
}

bool SaveSettings() {
    return WriteWholeFile(AppPath("Vemtarix.ini"),
                          BuildSettingsFile(CurrentSettings(), HeaderDate(), HeaderTime(), SettingsOrigin))
        .ok();
}

void ShowCareerItem(int k) {
    QAction *a = careerMenu.items[std::size_t(k)];
    if (!a) return;
    // The index after the ampersand becomes the item's accelerator, so k = 3 gives "&3) " before
    // the set name.
    a->setText(QStringLiteral("&%1) ").arg(k) + CaptionText(Career[k].name));
    a->setVisible(true);
}

void UpdateCareer() {
    if (RomFileName.isEmpty()) return;
    ShowStatus(QStringLiteral("Renewing Career Data..."));
    HideCareerItems();
    const CareerEntry fresh{RomData[CurRom][0], RomFileName};
    if (CareerCount == 0) {
        Career[0] = fresh;
        CareerCount = 1;
    } else {
        int j = -1;
        for (int i = 0; i < CareerCount; ++i) {
            // Set names compare without case; paths as the file system does.
            if (Career[i].name.compare(fresh.name, Qt::CaseInsensitive) == 0 && Career[i].path == fresh.path) {
                j = i;
                break;
            }
        }
        if (j < 0) {
            // A new entry shifts the list down one. With 3 entries, entries 0..2 move to 1..3 and
            // the count becomes 4; with CareerCount at kMaxCareer, the last entry is overwritten
            // and the count stays the same.
            const int last = std::min<int>(CareerCount, kMaxCareer - 1);
            for (int i = last; i > 0; --i) Career[i] = Career[i - 1];
            Career[0] = fresh;
            CareerCount = Byte(std::min<int>(CareerCount + 1, kMaxCareer));
        } else if (j > 0) {
            for (int i = j; i > 0; --i) Career[i] = Career[i - 1];
            Career[0] = fresh;
        }
    }
    ShowCareerSeparator(true);
    for (int k = 0; k < CareerCount; ++k) ShowCareerItem(k);
    WaitMs(300);
    ShowStatus(QStringLiteral("Completed!"));
}

void ClearCareer() {
    HideCareerItems();
    for (auto &e : Career) e = {};
    ShowCareerSeparator(false);
    CareerCount = 0;
    if (!Starting) ShowStatus(QStringLiteral("Career data cleared."));
}

bool AskBeforeExit() {
    if (RomEdited) {
        if (platform::MsgBox(QStringLiteral("The fonts is edited. Exiting this software?"), platform::Buttons::YesNo,
                             platform::Icon::Information, QStringLiteral("Exit")) != platform::Answer::Yes)
            return false;
        // With RomEdited cleared, a later call returns true without asking again.
        RomEdited = false;
    }
    return true;
}

}  // namespace vx
