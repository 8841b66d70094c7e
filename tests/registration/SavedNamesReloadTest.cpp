// Names pasted with a line break of any kind into the boxes that feed the
// registration data file, worked through the real menus and dialogs: each
// box refuses such a name with its kind's message, and the file saved
// afterwards loads again at the next start with every model and set it
// should hold. Also the separator ";" in model and version names and the
// version box's typing limit. Every test checks that its dialog was shown,
// so a command that opens nothing cannot pass it.
#include "TestSupport.h"
#include "registration/MakerDriver.h"

#include "core/DlgOpen.h"

#include "model/MakeRomData.h"
#include "model/NameRule.h"
#include "registration/CodePageList.h"
#include "registration/DlgAdCP.h"
#include "registration/DlgAdMdl.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>

using namespace vx;
using platform::Answer;

namespace {

using vxtest::QuietLoaderUi;

// A table's entries as one readable text, line breaks shown as \r and \n.
template <class Table>
std::string Text(const Table &table) {
    QString s;
    for (const QString &e : table) s += QString(e).replace('\r', "\\r").replace('\n', "\\n") + " | ";
    return s.toStdString();
}

// The box a refused name of that kind shows, as "title: text".
std::string Refused(NameKind kind) { return (NameRefusalTitle() + ": " + NameRefusal(kind)).toStdString(); }

class SavedNamesReload : public vxtest::MakerDriver {
protected:
    void SetUp() override {
        MakerDriver::SetUp();
        vxtest::LoadShippedRegistration(dir.path());
        ASSERT_EQ(DlgParam, "");
        Starting = false;
        models = ModelCount;
        sets = RomCount;
        ASSERT_GE(models, 2);
    }
    // A fresh start on the data file as it now stands; the loader's stage
    // (17 when every section was read, else the SYSTEM ERROR code).
    int restart() {
        InitGlobalData();
        QuietLoaderUi ui;
        const int stage = RunStartupLoader(ui);
        EXPECT_EQ(DlgParam.toStdString(), "") << "SYSTEM ERROR, code " << stage;
        return stage;
    }
    // Ctrl+V of the text over the whole box, as a user pastes it.
    static void paste(QLineEdit *box, const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    void answer(std::initializer_list<Answer> a) { platform::msgBoxScript().answers.assign(a); }
    // Runs open with body driving each dialog it shows, which must be a D;
    // returns how many were shown.
    template <class D>
    int drive(const std::function<void(D &)> &body, const std::function<void()> &open) {
        int shown = 0;
        platform::SetModalDriver([&](QDialog *dlg) {
            auto *d = qobject_cast<D *>(dlg);
            ASSERT_NE(d, nullptr) << dlg->metaObject()->className();
            ++shown;
            body(*d);
        });
        open();
        platform::SetModalDriver({});
        return shown;
    }
    using Boxes = std::vector<std::string>;

    // Set, then Set and Save, then Close, in the model editor and in both
    // modes of the code page and international set editor.
    void setAndSaveInEachEditor() {
        auto setAndSave = [&](QAction *setItem, QAction *saveItem, QAction *closeItem) {
            answer({Answer::Ok});
            setItem->trigger();
            answer({Answer::Ok});
            saveItem->trigger();
            closeItem->trigger();
        };
        for (QAction *menu : {win->MnuToolAddCodePage, win->MnuToolAddINChar})
            EXPECT_EQ(drive<DlgAdCP>([&](DlgAdCP &d) { setAndSave(d.MnuFileSet, d.MnuFileSave, d.MnuFileClose); },
                                     [&] { menu->trigger(); }),
                      1);
        EXPECT_EQ(drive<DlgAdMdl>([&](DlgAdMdl &d) { setAndSave(d.MnuFileSet, d.MnuFileSave, d.MnuFileClose); },
                                  [&] { win->MnuToolAddModel->trigger(); }),
                  1);
    }
    // The data file's bytes without its header line, which every save dates.
    QByteArray datAfterHeader() {
        const QByteArray b = vxtest::ReadFile(dir.filePath("Vemtarix.Dat"));
        return b.mid(b.indexOf("\r\n"));
    }
    void useDataFile(const char *fixture) {
        ASSERT_TRUE(QFile::remove(dir.filePath("Vemtarix.Dat")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_FIXTURES "/") + fixture, dir.filePath("Vemtarix.Dat")));
    }

    // The code page or international set editor: entry n renamed to name
    // (a code page keeps the range 80h-FFh), then Save and Close.
    void renameEntry(QAction *menu, int n, const QString &name) {
        const int shown = drive<DlgAdCP>(
            [&](DlgAdCP &d) {
                d.LstData->setCurrentRow(n - 1);
                if (d.CodePageMode()) {
                    choose(d.CboCodeS, 0x80 - kFirstListCode);
                    choose(d.CboCodeE, 0xFF - kFirstListCode);
                }
                paste(d.TxtData, name);
                newBoxes();
                answer({Answer::Yes});
                click(d.CmdAdd);
                answer({Answer::Ok});
                d.MnuFileSave->trigger();
                EXPECT_EQ(newBoxes(), (Boxes{"Chage: Chaging the data.", "Set: Saving the data in the data file."}));
                d.MnuFileClose->trigger();
            },
            [&] { menu->trigger(); });
        EXPECT_EQ(shown, 1);
    }
    // Tool > Add Model: a model of that name added, then Save and Close.
    void addModel(const QString &name) {
        const int shown = drive<DlgAdMdl>(
            [&](DlgAdMdl &d) {
                paste(d.TxtModelName, name);
                newBoxes();
                click(d.CmdAdd);
                answer({Answer::Ok});
                d.MnuFileSave->trigger();
                EXPECT_EQ(newBoxes(), Boxes{"Set: Saving the model data in the data file."});
                d.MnuFileClose->trigger();
            },
            [&] { win->MnuToolAddModel->trigger(); });
        EXPECT_EQ(shown, 1);
    }
    // The data file's lines after its header, as bytes.
    QList<QByteArray> datLines() { return datAfterHeader().split('\n'); }

    int models = 0, sets = 0;
};

// The two modes of the code page and international set editor: a name with
// a line break of any kind inside is refused at Set with the message of its
// kind, and Set and Save then writes a file that loads again.
TEST_F(SavedNamesReload, CodePageAndInternationalNamesWithALineBreak) {
    struct Case {
        QAction *Main::*menu;
        int row;  // the entry edited
        const char *name;
        NameKind kind;
    } cases[] = {
        {&Main::MnuToolAddCodePage, 15, "Abcd\n 01  Thermal", NameKind::CodePage},  // code page 16, not registered
        {&Main::MnuToolAddINChar, 0, "Abc\n99 Line", NameKind::IntlSet},
        {&Main::MnuToolAddCodePage, 1, "Abcd\r99  80h-FFh  x", NameKind::CodePage},
        {&Main::MnuToolAddCodePage, 15, "Abcd\u2028Efgh", NameKind::CodePage},
        {&Main::MnuToolAddCodePage, 1, "Abcd\u2029Efgh", NameKind::CodePage},
        {&Main::MnuToolAddCodePage, 2, "Abcd\u0085Efgh", NameKind::CodePage},
        {&Main::MnuToolAddINChar, 0, "Abc\u2028Def", NameKind::IntlSet},
        {&Main::MnuToolAddINChar, 1, "Abc\u2029Def", NameKind::IntlSet},
        {&Main::MnuToolAddINChar, 19, "Abc\u0085Def", NameKind::IntlSet},  // set 20, not registered
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(Text(QStringList{name}));
        const auto codePages = CodePages;
        const auto intl = IntlChars;
        const int shown = drive<DlgAdCP>(
            [&](DlgAdCP &d) {
                EXPECT_EQ(d.CodePageMode(), c.kind == NameKind::CodePage);
                d.LstData->setCurrentRow(c.row);
                if (d.CodePageMode()) {
                    choose(d.CboCodeS, 0x80 - kFirstListCode);
                    choose(d.CboCodeE, 0xFF - kFirstListCode);
                }
                paste(d.TxtData, name);
                ASSERT_EQ(d.TxtData->text(), name) << "the box keeps a pasted line break";
                newBoxes();
                answer({Answer::Yes});
                click(d.CmdAdd);
                EXPECT_EQ(newBoxes(), Boxes{Refused(c.kind)});
                EXPECT_FALSE(d.LstData->item(c.row)->text().startsWith('*')) << "the line is not replaced";
                answer({Answer::Ok});
                d.MnuFileSave->trigger();
                EXPECT_EQ(newBoxes(), Boxes{"Set: Saving the data in the data file."});
                d.MnuFileClose->trigger();
            },
            [&] { (win.get()->*c.menu)->trigger(); });
        EXPECT_EQ(shown, 1) << "the editor opened";
        EXPECT_EQ(restart(), 17);
        EXPECT_EQ(ModelCount, models);
        EXPECT_EQ(RomCount, sets);
        EXPECT_EQ(Text(CodePages), Text(codePages));
        EXPECT_EQ(Text(IntlChars), Text(intl));
    }
}

// A data file of an earlier release, which refused only CR and LF in names,
// with VT, FF, NEL, U+2028 and U+2029 in two models, a code page, two
// international sets and a set name (a model and an international name end
// in a form feed). It loads; Set and Save of each editor, and the maker's
// registration and save, write it, and it loads again with those names as
// they were.
TEST_F(SavedNamesReload, AnOlderFileWithOtherLineBreaksIsSavedAndLoadsTheSame) {
    ASSERT_TRUE(QFile::remove(dir.filePath("Vemtarix.Dat")));
    ASSERT_TRUE(QFile::copy(VX_FIXTURES "/older_breaks.Dat", dir.filePath("Vemtarix.Dat")));
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(Models[5].toStdString(), "DDM-90\f");
    ASSERT_EQ(Models[6].toStdString(), "DDM-95\vH");
    ASSERT_EQ(CodePages[3].toStdString(), "80FFKata\u2028kana");
    ASSERT_EQ(IntlChars[2].toStdString(), "France\f");
    ASSERT_EQ(IntlChars[5].toStdString(), "Denmark\u0085I");
    ASSERT_EQ(RomCount, 1);
    ASSERT_EQ(RomData[1][SetNameRow].toStdString(), "PT-310;V1.\u202900");
    const auto models = Models;
    const auto codePages = CodePages;
    const auto intl = IntlChars;
    const auto set = RomData[1];
    auto loadsTheSame = [&](int setCount) {
        EXPECT_EQ(restart(), 17);
        EXPECT_EQ(Text(Models), Text(models));
        EXPECT_EQ(Text(CodePages), Text(codePages));
        EXPECT_EQ(Text(IntlChars), Text(intl));
        EXPECT_EQ(RomCount, setCount);
        EXPECT_EQ(Text(RomData[1]), Text(set));
    };
    // Set, then Set and Save, then Close, in each editor.
    auto setAndSave = [&](QAction *setItem, QAction *saveItem, QAction *closeItem) {
        newBoxes();
        answer({Answer::Ok});
        setItem->trigger();
        answer({Answer::Ok});
        saveItem->trigger();
        const Boxes shown = newBoxes();
        EXPECT_EQ(shown.size(), 2u) << "the two questions and no failure";
        for (const std::string &box : shown) EXPECT_NE(box.rfind("Set: ", 0), std::string::npos) << box;
        closeItem->trigger();
    };
    for (QAction *menu : {win->MnuToolAddCodePage, win->MnuToolAddINChar}) {
        SCOPED_TRACE(menu->text().toStdString());
        EXPECT_EQ(drive<DlgAdCP>([&](DlgAdCP &d) { setAndSave(d.MnuFileSet, d.MnuFileSave, d.MnuFileClose); },
                                 [&] { menu->trigger(); }),
                  1);
        loadsTheSame(1);
    }
    EXPECT_EQ(drive<DlgAdMdl>([&](DlgAdMdl &d) { setAndSave(d.MnuFileSet, d.MnuFileSave, d.MnuFileClose); },
                              [&] { win->MnuToolAddModel->trigger(); }),
              1);
    loadsTheSame(1);
    newBoxes();
    makeSet(0);  // PT-310;V1.00, a new set
    for (const std::string &box : newBoxes()) EXPECT_EQ(box.rfind("Failed: ", 0), std::string::npos) << box;
    loadsTheSame(2);
    EXPECT_EQ(RomData[2][SetNameRow].toStdString(), "PT-310;V1.00");
}

TEST_F(SavedNamesReload, ModelNamesWithALineBreakOrTheSeparator) {
    for (const char *n : {"AB\nD12345", "AB\rCD", "AB\u2028CD", "AB\u2029CD", "AB\u0085CD", "POS;80", ";POS80"}) {
        const QString name = QString::fromUtf8(n);
        SCOPED_TRACE(Text(QStringList{name}));
        const auto before = Models;
        const int shown = drive<DlgAdMdl>(
            [&](DlgAdMdl &d) {
                paste(d.TxtModelName, name);
                ASSERT_EQ(d.TxtModelName->text(), name);
                newBoxes();
                click(d.CmdAdd);
                EXPECT_EQ(newBoxes(), Boxes{Refused(NameKind::Model)});
                EXPECT_EQ(d.LstModel->count(), models);
                answer({Answer::Ok});
                d.MnuFileSave->trigger();
                d.MnuFileClose->trigger();
            },
            [&] { win->MnuToolAddModel->trigger(); });
        EXPECT_EQ(shown, 1) << "the editor opened";
        EXPECT_EQ(restart(), 17);
        EXPECT_EQ(ModelCount, models);
        EXPECT_EQ(Text(Models), Text(before));
    }
}

// A model pasted with a line break and only Set, then a set made for the
// last model with Make ROM Data and saved: the model was refused, so the
// set is made for a model the file can hold.
TEST_F(SavedNamesReload, ASetMadeAfterAModelWithALineBreakWasSet) {
    const int shown = drive<DlgAdMdl>(
        [&](DlgAdMdl &d) {
            paste(d.TxtModelName, "AB\nCD");
            click(d.CmdAdd);
            answer({Answer::Ok});
            d.MnuFileSet->trigger();
            answer({Answer::Yes});
            d.MnuFileClose->trigger();
        },
        [&] { win->MnuToolAddModel->trigger(); });
    EXPECT_EQ(shown, 1) << "the editor opened";
    for (int i = 1; i <= ModelCount; ++i) EXPECT_FALSE(Models[i].contains('\n')) << i;
    makeSet(-1);
    EXPECT_EQ(RomCount, sets + 1);
    EXPECT_EQ(restart(), 17);
    EXPECT_EQ(ModelCount, models);
    EXPECT_EQ(RomCount, sets + 1);
}

// The version box refuses a pasted line break; the set registered and saved
// loads again.
TEST_F(SavedNamesReload, AVersionWithALineBreak) {
    makeSet(2, [&](DlgMKFDT &d) {  // PT-800K, whose set is V3.00
        // The last is what the user pasted; a CR inside the name
        // once stopped the next start.
        for (const char *v : {"V4\r\n", "V3\n01 x", "V3\r01 x", "V3\u2028x", "V3\u2029x", "V3\u0085x", "V3\vx"}) {
            paste(d.TxtSelROMVersion, QString::fromUtf8(v));
            EXPECT_EQ(d.TxtSelROMVersion->text().toStdString(), "V1.00") << v;
        }
    });
    EXPECT_EQ(restart(), 17);
    EXPECT_EQ(ModelCount, models);
    EXPECT_EQ(RomCount, sets + 1);
    EXPECT_EQ(RomData[sets + 1][SetNameRow].toStdString(), "PT-800K;V1.00");
}

// A model table entry that neither a box nor a data file lets in (a CR or
// LF), or one a hand-edited data file can hold (";"): the model data step
// refuses to make a set for it and stays open; Cancel then leaves nothing
// made.
TEST_F(SavedNamesReload, TheModelDataStepRefusesANameTheFileCouldNotHold) {
    struct Case {
        const char *entry;
    } cases[] = {
        {"TAB\nCD"}, {"TAB\rCD"}, {"TPOS;80"}, {"T;POS80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        Models[models + 1] = QString::fromUtf8(c.entry);
        ModelCount = Byte(models + 1);
        const QString working = RomData[0][SetNameRow];
        std::vector<std::string> dialogs;
        platform::SetModalDriver([&](QDialog *dlg) {
            dialogs.push_back(dlg->metaObject()->className());
            auto *d = qobject_cast<DlgMKMDT *>(dlg);
            if (!d) return;
            choose(d->CboEditROM, 0);
            choose(d->CboSelModel, d->CboSelModel->count() - 1);
            newBoxes();
            click(d->CmdSet);
            EXPECT_EQ(newBoxes(), Boxes{Refused(NameKind::Model)});
            EXPECT_TRUE(d->isVisible());
            click(d->CmdClose);
        });
        win->MnuToolMakeROMData->trigger();
        platform::SetModalDriver({});
        EXPECT_EQ(dialogs, std::vector<std::string>{"vx::DlgMKMDT"});
        EXPECT_EQ(RomData[0][SetNameRow].toStdString(), working.toStdString());
        EXPECT_EQ(RomCount, sets);
    }
}

// A working set whose name holds a line break (no box lets one in now):
// Registration refuses it with the model name's message, and a version set
// with one directly is refused with the version name's.
TEST_F(SavedNamesReload, RegistrationRefusesANameWithALineBreak) {
    RomData[0] = RomData[1];
    RomData[0][SetNameRow] = "AB\nCD;V1.00";
    DlgMKFDT dlg(win.get());
    const int shown = drive<DlgMKFDT>(
        [&](DlgMKFDT &d) {
            newBoxes();
            answer({Answer::Ok, Answer::Ok});
            d.MnuFileRegist->trigger();
            EXPECT_EQ(newBoxes(), Boxes{Refused(NameKind::Model)});
            d.SelModelName = "AB";
            for (const char *v : {"V3\r01 x", "V3\u2028x", "V3\u2029x", "V3\u0085x"}) {
                d.TxtSelROMVersion->setText(QString::fromUtf8(v));
                answer({Answer::Ok, Answer::Ok});
                d.MnuFileRegist->trigger();
                EXPECT_EQ(newBoxes(), Boxes{Refused(NameKind::Version)}) << v;
            }
            EXPECT_FALSE(d.MnuFileSave->isEnabled());
            d.MnuFileClose->trigger();
        },
        [&] { platform::ShowModal(&dlg); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(RomCount, sets);
    EXPECT_EQ(RomData[0][SetNameRow].toStdString(), "AB\nCD;V1.00");
}

// ";" typed anywhere in the version box: Registration refuses it with the
// version name's message, so no set "model;V1;X" is made whose recent-file
// entry would never be listed; the set is then registered under the mended
// name and loads again.
TEST_F(SavedNamesReload, AVersionWithTheSeparator) {
    makeSet(2, [&](DlgMKFDT &d) {  // PT-800K
        for (const char *v : {"V1;X", ";V1", "V1;"}) {
            d.TxtSelROMVersion->selectAll();
            QTest::keyClicks(d.TxtSelROMVersion, v);
            ASSERT_EQ(d.TxtSelROMVersion->text().toStdString(), v);
            newBoxes();
            answer({Answer::Ok, Answer::Ok});
            d.MnuFileRegist->trigger();
            EXPECT_EQ(newBoxes(), Boxes{Refused(NameKind::Version)}) << v;
            EXPECT_EQ(RomCount, sets);
            EXPECT_FALSE(d.MnuFileSave->isEnabled());
        }
        d.TxtSelROMVersion->selectAll();
        QTest::keyClicks(d.TxtSelROMVersion, "V1-X");
    });
    EXPECT_EQ(RomCount, sets + 1);
    EXPECT_EQ(restart(), 17);
    EXPECT_EQ(RomCount, sets + 1);
    EXPECT_EQ(RomData[sets + 1][SetNameRow].toStdString(), "PT-800K;V1-X");
}

// Typing in the version box never makes it longer than 20 characters, or
// than the longer stored version, which stays whole.
TEST_F(SavedNamesReload, TheVersionBoxLimitsTyping) {
    RomData[0] = RomData[1];
    const QString stored = "Version 1.00 build 2025-x";  // 25 characters
    RomData[0][SetNameRow] = "PT-310;" + stored;
    DlgMKFDT dlg(win.get());
    const int shown = drive<DlgMKFDT>([&](DlgMKFDT &d) {
        QLineEdit *box = d.TxtSelROMVersion;
        EXPECT_EQ(box->text().toStdString(), stored.toStdString());
        box->setCursorPosition(int(box->text().size()));
        QTest::keyClicks(box, "abcdef");
        EXPECT_EQ(box->text().toStdString(), stored.toStdString());
        for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "abcdef");
        EXPECT_EQ(box->text().toStdString(), stored.left(22).toStdString()) << "the limit follows the text down";
        paste(box, QString(30, 'p'));
        EXPECT_EQ(box->text().toStdString(), std::string(22, 'p'));
        box->selectAll();
        QTest::keyClicks(box, "V2");
        QTest::keyClicks(box, "123456789012345678901234");
        EXPECT_EQ(box->text().toStdString(), "V2123456789012345678");
        paste(box, "V3\n01");
        EXPECT_EQ(box->text().toStdString(), "V2123456789012345678");
        d.MnuFileClose->trigger();
    }, [&] { platform::ShowModal(&dlg); });
    EXPECT_EQ(shown, 1);
}

// Models the data file holds with blanks that trimming would leave too
// short for the next start ("TX ", "T  "), the first the model of the only
// set: Set and Save in each editor and an unchanged rework in the maker keep
// them as read, and every start loads them.
TEST_F(SavedNamesReload, ModelsThatTrimmingWouldDropAreSavedAsRead) {
    useDataFile("short_models.Dat");
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(ModelCount, 2);
    EXPECT_EQ(Models[1].toStdString(), "TX ");
    EXPECT_EQ(Models[2].toStdString(), "T  ");
    const QByteArray file = datAfterHeader();
    setAndSaveInEachEditor();
    EXPECT_EQ(datAfterHeader().toStdString(), file.toStdString());
    rework(1);
    EXPECT_EQ(datAfterHeader().toStdString(), file.toStdString());
    EXPECT_EQ(restart(), 17);
    EXPECT_EQ(ModelCount, 2);
    EXPECT_EQ(Models[1].toStdString(), "TX ");
}

// Models the data file holds with blanks after the name ("TPT-420F  ",
// "DDM-90 "): the same name typed into Add Model, with or without blanks of
// its own and in any letter case, is the model already registered, and
// Set and Save writes the file as it stood.
TEST_F(SavedNamesReload, AModelReadWithTrailingBlanksIsTheSameModelWhenTyped) {
    QByteArray dat = vxtest::ReadFile(dir.filePath("Vemtarix.Dat"));
    ASSERT_TRUE(dat.contains("\r\nTPT-420F\r\n") && dat.contains("\r\nDDM-90\r\n"));
    dat.replace("\r\nTPT-420F\r\n", "\r\nTPT-420F  \r\n").replace("\r\nDDM-90\r\n", "\r\nDDM-90 \r\n");
    {
        QFile f(dir.filePath("Vemtarix.Dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(dat), dat.size());
    }
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(Models[2].toStdString(), "TPT-420F  ");
    ASSERT_EQ(Models[5].toStdString(), "DDM-90 ");
    const QByteArray file = datAfterHeader();
    const struct {
        const char *typed;
        bool thermal;
    } cases[] = {{"PT-420F", true}, {"pt-420f ", true}, {"DM-90", false}, {" Dm-90  ", false}};
    const int shown = drive<DlgAdMdl>(
        [&](DlgAdMdl &d) {
            for (const auto &c : cases) {
                SCOPED_TRACE(c.typed);
                d.TxtModelName->selectAll();
                QTest::keyClicks(d.TxtModelName, c.typed);
                ASSERT_EQ(d.TxtModelName->text().toStdString(), c.typed);
                click(d.OptType[c.thermal ? 0 : 1]);
                newBoxes();
                click(d.CmdAdd);
                EXPECT_EQ(newBoxes(), Boxes{"Exist: This model name is already registered."});
                EXPECT_EQ(d.LstModel->count(), models);
            }
            answer({Answer::Ok});
            d.MnuFileSave->trigger();
            EXPECT_EQ(newBoxes(), Boxes{"Set: Saving the model data in the data file."});
            d.MnuFileClose->trigger();
        },
        [&] { win->MnuToolAddModel->trigger(); });
    EXPECT_EQ(shown, 1) << "the editor opened";
    EXPECT_EQ(datAfterHeader().toStdString(), file.toStdString());
    EXPECT_EQ(restart(), 17);
    EXPECT_EQ(ModelCount, models);
}

// A data file of a system whose code page is not UTF-8: Latin-1 names (one
// holding the byte 85h, NEL in Latin-1, and one ending in the no-break space
// A0h) and Shift-JIS ones. Each editor's Set and Save and the maker's rework
// of each set write every byte but the header's as it stood.
TEST_F(SavedNamesReload, ADataFileThatIsNotUtf8IsSavedByteForByte) {
    useDataFile("legacy_bytes.Dat");
    ASSERT_EQ(restart(), 17);
    // Some entry was read one byte to a character.
    EXPECT_TRUE(std::any_of(RegDataOrigin.entries.begin(), RegDataOrigin.entries.end(),
                            [](const TextOrigin::Entry &e) { return e.bytes == e.text.toLatin1(); }));
    EXPECT_EQ(Models[2], QString::fromLatin1("TCAF\xc9"));
    EXPECT_EQ(RomData[2][SetNameRow], QString::fromLatin1("PT-310;V2\xa0"));
    const QByteArray file = datAfterHeader();
    setAndSaveInEachEditor();
    EXPECT_EQ(datAfterHeader().toHex(' ').toStdString(), file.toHex(' ').toStdString());
    newBoxes();
    for (int n : {1, 2}) rework(n);
    for (const std::string &box : newBoxes()) EXPECT_EQ(box.find("ERROR"), std::string::npos) << box;
    EXPECT_EQ(datAfterHeader().toHex(' ').toStdString(), file.toHex(' ').toStdString());
    EXPECT_EQ(restart(), 17);
    EXPECT_EQ(RomCount, 2);
}

// Set names with a TAB, VT, FF, NEL, U+2028 or U+2029 at an end, and a set
// whose rows the maker would write in its own form (a lower-case flash
// flag, trailing zero groups in a code page and the geometry row, rows 85
// and 95, a lower-case locator, the presence of a code page that is not
// registered): each is reworked in the maker without a change, registered
// over itself, and the saved file stands byte for byte. A new set for a
// model whose name holds a VT is made too.
TEST_F(SavedNamesReload, TheMakerRegistersALoadedSetAsItStands) {
    useDataFile("kept_rows.Dat");
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(RomCount, 8);
    EXPECT_EQ(RomData[1][SetNameRow].toStdString(), "\tPT-310;V1");
    EXPECT_EQ(RomData[6][SetNameRow].toStdString(), "PT-310;V6\u2028");
    const QByteArray file = datAfterHeader();
    const auto loaded = RomData;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        newBoxes();
        rework(n);
        const Boxes shown = newBoxes();
        ASSERT_FALSE(shown.empty());
        for (const std::string &box : shown)
            EXPECT_TRUE(box.find("ERROR") == std::string::npos && box.find("Failed") == std::string::npos) << box;
        EXPECT_EQ(shown[0], "Registration: Overwriting the ROM data.  No." + SetNumberText(n).toStdString() +
                                "\r\n\r\n(" + loaded[n][SetNameRow].toStdString() + ")");
        EXPECT_EQ(RomCount, 8);
        EXPECT_EQ(Text(RomData[n]), Text(loaded[n]));
        EXPECT_EQ(datAfterHeader().toStdString(), file.toStdString());
    }

    useDataFile("older_breaks.Dat");
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(Models[6].toStdString(), "DDM-95\vH");
    newBoxes();
    makeSet(5);
    for (const std::string &box : newBoxes()) EXPECT_EQ(box.find("ERROR"), std::string::npos) << box;
    EXPECT_EQ(restart(), 17);
    ASSERT_EQ(RomCount, 2);
    EXPECT_EQ(RomData[2][SetNameRow].toStdString(), "DM-95\vH;V1.00");
}

// A data file in UTF-8 but for one byte that is not: in the header line, in
// a model line the loader drops, or in the one name that came from an older
// file (a code page in Latin-1). Every other name reads as its characters,
// in the tables and the menus; a code page renamed in the editor and saved
// leaves every other line's bytes as they stood, and the next start shows
// the same names.
TEST_F(SavedNamesReload, AFileInUtf8ButForOneByteKeepsItsNames) {
    const QByteArray base = vxtest::ReadFile(VX_FIXTURES "/utf8_names.Dat");
    struct Case {
        const char *where;
        QByteArray from, to;
        int renamed;  // the code page renamed
    } cases[] = {
        {"header", "Dec.17", "D\xe9" "c.17", 2},
        {"dropped model line", "[Model]\r\n", "[Model]\r\nT\xe9\r\n", 2},
        {"one name", "0580FF", "0680FFLat\xedn\r\n0580FF", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        QByteArray bytes = base;
        bytes.replace(c.from, c.to);
        vxtest::WriteFile(dir.filePath("Vemtarix.Dat"), bytes);
        ASSERT_EQ(restart(), 17);
        const auto names = [&] {
            EXPECT_EQ(Models[2], QString::fromUtf8("T\xc3\x89PSON"));
            EXPECT_EQ(Models[3], QString::fromUtf8("DM\xc3\xbcnchen"));
            EXPECT_EQ(CodePages[4], QString::fromUtf8("80FF\xe6\x9d\xb1\xe4\xba\xac Kanji"));
            EXPECT_EQ(CodePages[5], QString::fromUtf8("80FF\xe3\x82\xab\xe3\x82\xbf\xe3\x82\xab\xe3\x83\x8a"));
            EXPECT_EQ(IntlChars[5], QString::fromUtf8("Fran\xc3\xa7" "ais"));
            EXPECT_EQ(RomData[1][SetNameRow], QString::fromUtf8("TESTER;\xe6\x9d\xb1\xe4\xba\xac"));
            EXPECT_EQ(win->MnuSetCodePage[4]->text(), QString::fromUtf8("\xe6\x9d\xb1\xe4\xba\xac Kanji (80h-FFh)"));
        };
        names();
        if (c.renamed == 6) EXPECT_EQ(CodePages[6], QString::fromLatin1("80FFLat\xedn"));
        const QList<QByteArray> before = datLines();
        const QString renamed = QStringLiteral("Renamed %1").arg(c.renamed);
        renameEntry(win->MnuToolAddCodePage, c.renamed, renamed);
        const QList<QByteArray> after = datLines();
        // Every line but the renamed one, and those the loader dropped, stands.
        const QByteArray renamedLine = "0" + QByteArray::number(c.renamed) + "80FF";
        for (const QByteArray &line : after) {
            if (line.startsWith(renamedLine)) {
                EXPECT_EQ(line.toStdString(), (renamedLine + renamed.toUtf8() + "\r").toStdString());
                continue;
            }
            EXPECT_TRUE(before.contains(line)) << QByteArray(line).toHex(' ').toStdString();
        }
        for (const QByteArray &line : before)
            if (!line.startsWith(renamedLine) && line != "T\xe9\r")
                EXPECT_TRUE(after.contains(line)) << QByteArray(line).toHex(' ').toStdString();
        ASSERT_EQ(restart(), 17);
        names();
        EXPECT_EQ(CodePages[c.renamed], "80FF" + renamed);
    }
}

// A data file that is not UTF-8 (Latin-1 and Shift-JIS names): a name typed
// in each of the four saving editors, with characters beyond U+00FF or one
// that fits a byte, shows at the next start as typed, and every line no
// edit touched keeps its bytes.
TEST_F(SavedNamesReload, ANameTypedIntoAFileThatIsNotUtf8ReadsBackAsTyped) {
    const QString tokyo = QString::fromUtf8("\xe6\x9d\xb1\xe4\xba\xac");
    const QString euro = QString::fromUtf8("EU\xe2\x82\xac");
    useDataFile("legacy_bytes.Dat");
    ASSERT_EQ(restart(), 17);
    const QList<QByteArray> legacy = datLines();
    auto untouchedStand = [&] {
        const QList<QByteArray> now = datLines();
        for (const QByteArray &line : legacy)
            EXPECT_TRUE(now.contains(line)) << QByteArray(line).toHex(' ').toStdString();
    };

    addModel(tokyo);
    addModel(QString::fromUtf8("Caf\xc3\xa8"));
    untouchedStand();
    ASSERT_EQ(restart(), 17);
    EXPECT_EQ(Models[5], "T" + tokyo);
    EXPECT_EQ(Models[6], QString::fromUtf8("TCaf\xc3\xa8"));

    renameEntry(win->MnuToolAddCodePage, 6, euro + " " + tokyo);
    renameEntry(win->MnuToolAddINChar, 6, "Nippon " + tokyo);
    untouchedStand();
    ASSERT_EQ(restart(), 17);
    EXPECT_EQ(CodePages[6], "80FF" + euro + " " + tokyo);
    EXPECT_EQ(win->MnuSetCodePage[6]->text(), euro + " " + tokyo + " (80h-FFh)");
    EXPECT_EQ(IntlChars[6], "Nippon " + tokyo);

    // The maker: a new set for the model named in Japanese.
    newBoxes();
    makeSet(4);  // T + tokyo
    for (const std::string &box : newBoxes()) EXPECT_EQ(box.find("ERROR"), std::string::npos) << box;
    untouchedStand();
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(RomCount, 3);
    EXPECT_EQ(RomData[3][SetNameRow], tokyo + ";V1.00");
    EXPECT_EQ(Models[5], "T" + tokyo);
    EXPECT_EQ(Models[2], QString::fromLatin1("TCAF\xc9"));
}

// A file of a system whose code page is Latin-1 or Shift-JIS, some of whose
// short names happen to be valid UTF-8 that reads with fewer characters
// than the length rules of their lines want (half-width kana, "譚ｱ荳ｭ",
// which reads as "東中", "Ã©tÃ©"), and a set whose model part is UTF-8 and
// whose version part is Latin-1. Every row is there at the first start and
// after each editor's save and the maker's rework of each set, with a
// restart after every save, and the file keeps every byte but its header's.
TEST_F(SavedNamesReload, NamesThatAlsoReadAsUtf8AreKeptWithTheirBytes) {
    QByteArray bytes = vxtest::ReadFile(VX_FIXTURES "/legacy_bytes.Dat");
    const struct {
        QByteArray after, added;
    } edits[] = {
        {"\r\nTPT-310\r\n", "T\xc3\xbd\r\nT\xc3\x89" "COLE\r\n"},                          // Tﾃｽ, then ÉCOLE in UTF-8
        {"\r\n0480FF\x83J\x83^\x83J\x83i\xa0\r\n", "0520FF\xc8\xba\xc8\xba\r\n"          // ﾈｺﾈｺ
                                                   "0680FF\xe6\x9d\xb1\xe4\xb8\xad\r\n"  // 譚ｱ荳ｭ
                                                   "0780FF\xc3\xa9t\xc3\xa9\r\n"},      // Ã©tÃ©
        {"\r\n05Fran\x85" "ais\r\n", "06\xca\xb2\xcc\xa7\r\n"},                          // ﾊｲﾌｧ
    };
    for (const auto &e : edits) {
        ASSERT_TRUE(bytes.contains(e.after)) << e.after.toStdString();
        bytes.replace(e.after, e.after + e.added);
    }
    ASSERT_TRUE(bytes.contains("Version=CAF\xc9;V1.\x83^\r\n"));
    bytes.replace("Version=CAF\xc9;V1.\x83^\r\n", "Version=\xc3\x89" "COLE;V\xe9\r\n");
    vxtest::WriteFile(dir.filePath("Vemtarix.Dat"), bytes);

    const QString ecole = QString::fromUtf8("\xc3\x89" "COLE");
    const auto everyRow = [&] {
        ASSERT_EQ(ModelCount, 6);
        EXPECT_EQ(Models[2], QString::fromLatin1("T\xc3\xbd"));
        EXPECT_EQ(Models[3], "T" + ecole);
        EXPECT_EQ(CodePages[5], QString::fromLatin1("20FF\xc8\xba\xc8\xba"));
        EXPECT_EQ(CodePages[6], QString::fromLatin1("80FF\xe6\x9d\xb1\xe4\xb8\xad"));
        EXPECT_EQ(CodePages[7], QString::fromLatin1("80FF\xc3\xa9t\xc3\xa9"));
        EXPECT_EQ(win->MnuSetCodePage[5]->text(), QString::fromLatin1("\xc8\xba\xc8\xba (20h-FFh)"));
        EXPECT_EQ(IntlChars[6], QString::fromLatin1("\xca\xb2\xcc\xa7"));
        ASSERT_EQ(RomCount, 2);
        EXPECT_EQ(RomData[1][SetNameRow], ecole + QString::fromLatin1(";V\xe9"));
        // File > Open lists the set under its model.
        int shown = 0;
        platform::SetModalDriver([&](QDialog *dlg) {
            auto *d = qobject_cast<DlgOpen *>(dlg);
            ASSERT_NE(d, nullptr);
            ++shown;
            const int model = d->CboModel->findText(" " + ecole);
            ASSERT_GT(model, 0);
            choose(d->CboModel, model);
            ASSERT_EQ(d->CboROMData->count(), 1);
            EXPECT_EQ(d->CboROMData->itemText(0), "   " + ecole + QString::fromLatin1("      V\xe9"));
            click(d->CmdCancel);
        });
        win->MnuFileOpen->trigger();
        platform::SetModalDriver({});
        EXPECT_EQ(shown, 1);
    };
    ASSERT_EQ(restart(), 17);
    everyRow();
    const QByteArray file = datAfterHeader();
    ASSERT_EQ(file.toHex(' ').toStdString(), bytes.mid(bytes.indexOf("\r\n")).toHex(' ').toStdString());
    const auto savedAsItStood = [&] {
        EXPECT_EQ(datAfterHeader().toHex(' ').toStdString(), file.toHex(' ').toStdString());
        ASSERT_EQ(restart(), 17);
        everyRow();
    };
    setAndSaveInEachEditor();
    savedAsItStood();
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        newBoxes();
        rework(n);
        for (const std::string &box : newBoxes()) EXPECT_EQ(box.find("ERROR"), std::string::npos) << box;
        savedAsItStood();
    }
}

// A data file that holds one text in two forms: the model part "CAFÉ" of
// one set in Latin-1 and of another in UTF-8, a model and a code page name
// beside a line of the other form. Each editor's Set and Save keeps every
// line's bytes; a set whose version is renamed in the maker keeps its own
// model part's form, and the other set stands as it was, with a restart
// after every save.
TEST_F(SavedNamesReload, OneTextInTwoFormsKeepsEachLinesBytesThroughTheEditors) {
    QByteArray bytes = vxtest::ReadFile(VX_FIXTURES "/legacy_bytes.Dat");
    const QByteArray set1 = "Version=CAF\xc9;V1.\x83^\r\n";
    const qsizetype from = bytes.indexOf(set1), to = bytes.indexOf("\r\n\r\n", from);
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    const QByteArray rows = bytes.mid(from + set1.size(), to + 2 - from - set1.size());
    bytes.replace("\r\nTPT-310\r\n", "\r\nTPT-310\r\nDCAF\xc3\x89\r\n");
    bytes.replace("\r\n0480FF\x83J\x83^\x83J\x83i\xa0\r\n", "\r\n0480FF\x83J\x83^\x83J\x83i\xa0\r\n0580FFPC850 M\xc3\xbcnchen\r\n");
    bytes += "Version=CAF\xc3\x89;V3\r\n" + rows + "\r\n";
    vxtest::WriteFile(dir.filePath("Vemtarix.Dat"), bytes);
    ASSERT_EQ(restart(), 17);
    ASSERT_EQ(RomCount, 3);
    ASSERT_EQ(RomData[3][SetNameRow], QString::fromUtf8("CAF\xc3\x89;V3"));
    const QList<QByteArray> file = datLines();
    // The lines that differ from the file as it was read.
    const auto changed = [&] {
        std::string out;
        const QList<QByteArray> now = datLines();
        for (qsizetype i = 0; i < std::max(now.size(), file.size()); ++i)
            if (now.value(i) != file.value(i))
                out += std::to_string(i) + ": " + now.value(i).toHex(' ').toStdString() + " was " +
                       file.value(i).toHex(' ').toStdString() + "\n";
        return out;
    };
    setAndSaveInEachEditor();
    EXPECT_EQ(changed(), "");
    ASSERT_EQ(restart(), 17);
    newBoxes();
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        rework(n);
        EXPECT_EQ(changed(), "");
        ASSERT_EQ(restart(), 17);
    }
    for (const std::string &box : newBoxes()) EXPECT_EQ(box.find("ERROR"), std::string::npos) << box;
    EXPECT_EQ(RomData[1][SetNameRow], QString::fromLatin1("CAF\xc9;V1.\x83^"));
    EXPECT_EQ(RomData[3][SetNameRow], QString::fromUtf8("CAF\xc3\x89;V3"));
}

// A name shown from bytes that also form UTF-8 ("Ã©tÃ©" as code page 60 of
// a Latin-1 file, "Ã½Ã½" as an international set of a Shift-JIS one), to
// which the user appends "X": the next start shows what the user saw.
TEST_F(SavedNamesReload, AnEditedNameShownFromBytesReadsBackAsSeen) {
    QByteArray bytes = vxtest::ReadFile(VX_FIXTURES "/legacy_bytes.Dat");
    bytes.replace("\r\n0480FF", "\r\n6080FF\xc3\xa9t\xc3\xa9\r\n0480FF");
    bytes.replace("\r\n05Fran\x85" "ais\r\n", "\r\n05Fran\x85" "ais\r\n06\xc3\xbd\xc3\xbd\r\n");
    vxtest::WriteFile(dir.filePath("Vemtarix.Dat"), bytes);
    ASSERT_EQ(restart(), 17);
    const QString ete = QString::fromLatin1("\xc3\xa9t\xc3\xa9"), yy = QString::fromLatin1("\xc3\xbd\xc3\xbd");
    ASSERT_EQ(CodePages[60], "80FF" + ete);
    ASSERT_EQ(IntlChars[6], yy);
    renameEntry(win->MnuToolAddCodePage, 60, ete + "X");
    ASSERT_EQ(restart(), 17);
    EXPECT_EQ(CodePages[60], "80FF" + ete + "X");
    EXPECT_EQ(win->MnuSetCodePage[60]->text(), ete + "X (80h-FFh)");
    renameEntry(win->MnuToolAddINChar, 6, yy + "X");
    ASSERT_EQ(restart(), 17);
    EXPECT_EQ(IntlChars[6], yy + "X");
    EXPECT_EQ(CodePages[60], "80FF" + ete + "X");
}

}  // namespace
