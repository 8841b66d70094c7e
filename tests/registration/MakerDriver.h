// Tool > Make ROM Data worked through both steps as a user does, for the
// tests that make or rework sets and read back what was saved.
#pragma once

#include "TestSupport.h"

#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace vxtest {

class MakerDriver : public MainFixture {
protected:
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void choose(QComboBox *cbo, int index) {
        cbo->setCurrentIndex(index);
        emit cbo->activated(index);
    }
    // The boxes shown since the last call, as "title: text".
    std::vector<std::string> newBoxes() {
        std::vector<std::string> l;
        for (std::size_t i = seen; i < boxes().size(); ++i)
            l.push_back((boxes()[i].title + ": " + boxes()[i].text).toStdString());
        seen = boxes().size();
        return l;
    }
    // Tool > Make ROM Data: first runs on the model data step before its Set,
    // second (when given) on the font data step before its Registration
    // (both questions answered OK) and Save; then Close.
    void make(const std::function<void(vx::DlgMKMDT &)> &first, const std::function<void(vx::DlgMKFDT &)> &second) {
        using vx::platform::Answer;
        std::vector<std::string> steps;
        vx::platform::SetModalDriver([&](QDialog *dlg) {
            steps.push_back(dlg->metaObject()->className());
            if (auto *s1 = qobject_cast<vx::DlgMKMDT *>(dlg)) {
                first(*s1);
                click(s1->CmdSet);
            } else if (auto *s2 = qobject_cast<vx::DlgMKFDT *>(dlg)) {
                if (second) second(*s2);
                vx::platform::msgBoxScript().answers = {Answer::Ok, Answer::Ok};
                s2->MnuFileRegist->trigger();
                vx::platform::msgBoxScript().answers = {Answer::Ok};
                s2->MnuFileSave->trigger();
                s2->MnuFileClose->trigger();
            }
        });
        win->MnuToolMakeROMData->trigger();
        vx::platform::SetModalDriver({});
        EXPECT_EQ(steps, (std::vector<std::string>{"vx::DlgMKMDT", "vx::DlgMKFDT"}));
    }
    // The same, reworking registered set n.
    void rework(int n, const std::function<void(vx::DlgMKMDT &)> &first = {},
                const std::function<void(vx::DlgMKFDT &)> &second = {}) {
        make(
            [&](vx::DlgMKMDT &d) {
                choose(d.CboEditROM, n);
                if (first) first(d);
            },
            second);
    }
    // The same, making a new set of the model at position model of the model
    // list (-1: the last).
    void makeSet(int model, const std::function<void(vx::DlgMKFDT &)> &second = {}) {
        make(
            [&](vx::DlgMKMDT &d) {
                choose(d.CboEditROM, 0);
                choose(d.CboSelModel, model < 0 ? d.CboSelModel->count() - 1 : model);
            },
            second);
    }

    std::size_t seen = 0;
};

}  // namespace vxtest
