// What each kind of name may hold, and outside text shown as a caption.
#include "model/NameRule.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vx;

namespace {

const NameKind kKinds[] = {NameKind::Model, NameKind::Version, NameKind::CodePage, NameKind::IntlSet,
                           NameKind::RomDataSet};

// Every line break, at the start, inside and at the end, refuses a name of
// every kind; so does a line break next to a ";".
TEST(NameRule, NoKindOfNameHoldsALineBreak) {
    const char *const breaks[] = {"\r", "\n", "\r\n", "\v", "\f", "\u0085", "\u2028", "\u2029"};
    for (const NameKind kind : kKinds)
        for (const char *b : breaks) {
            const QString brk = QString::fromUtf8(b);
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " U+" << std::hex << int(brk[0].unicode()));
            for (const QString &name : {brk + "AB", "A" + brk + "B", "AB" + brk, "A;" + brk})
                EXPECT_EQ(CheckName(kind, name), NameFault::LineBreak);
        }
}

// ";" separates the model name from the version name, and the set name from
// the path in a recent-file entry: model and version names may not hold it
// anywhere; the other names may, and a ROM data set name holds one by design.
TEST(NameRule, OnlyModelAndVersionNamesRefuseTheSeparator) {
    struct Case {
        NameKind kind;
        const char *name;
        NameFault want;
    } cases[] = {
        {NameKind::Model, ";TM88", NameFault::Separator},   {NameKind::Model, "TM;88", NameFault::Separator},
        {NameKind::Model, "TM88;", NameFault::Separator},   {NameKind::Model, ";", NameFault::Separator},
        {NameKind::Model, "TM-T88", NameFault::None},       {NameKind::Version, ";V1", NameFault::Separator},
        {NameKind::Version, "V1;X", NameFault::Separator},  {NameKind::Version, "V1.00 (b&w)", NameFault::None},
        {NameKind::CodePage, "PC;437", NameFault::None},    {NameKind::IntlSet, ";USA", NameFault::None},
        {NameKind::RomDataSet, "TM-T88;V1", NameFault::None}, {NameKind::RomDataSet, "NoSeparator", NameFault::None},
        {NameKind::Model, "", NameFault::None},             {NameKind::Version, "  ", NameFault::None},
    };
    for (const Case &c : cases) EXPECT_EQ(CheckName(c.kind, c.name), c.want) << int(c.kind) << " " << c.name;
}

TEST(NameRule, OneMessagePerKind) {
    QStringList seen;
    for (const NameKind kind : kKinds) {
        const QString text = NameRefusal(kind);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(seen.contains(text)) << text.toStdString();
        seen << text;
    }
    EXPECT_TRUE(NameRefusal(NameKind::Version).contains("\";\""));
    EXPECT_FALSE(NameRefusal(NameKind::CodePage).contains("\";\""));
}

TEST(NameRule, CaptionTextShowsEveryAmpersandAsWritten) {
    EXPECT_EQ(CaptionText("A&B"), "A&&B");
    EXPECT_EQ(CaptionText("&&x&"), "&&&&x&&");
    EXPECT_EQ(CaptionText("PC437"), "PC437");
    EXPECT_EQ(CaptionText(""), "");
}

}  // namespace
