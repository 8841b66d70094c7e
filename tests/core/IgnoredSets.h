// The ROM data sets the start-up loader left unread, as the program tells
// the user of them.
#pragma once

#include "core/RegData.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vxtest {

// The count of sets that the program's report of them names, 0 when it
// shows no report. The report is taken off the boxes shown.
inline int IgnoredSetsReported() {
    auto &shown = vx::platform::msgBoxScript().shown;
    const std::size_t before = shown.size();
    vx::ReportIgnoredRomSets();
    if (shown.size() == before) return 0;
    const QString text = shown.back().text;
    shown.pop_back();
    static const QRegularExpression other(QStringLiteral("the other (one|\\d+) (was|were) ignored"));
    const QRegularExpressionMatch m = other.match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    return m.captured(1) == QLatin1String("one") ? 1 : m.captured(1).toInt();
}

}  // namespace vxtest
