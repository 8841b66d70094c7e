// Helpers of the printout tests: a painter that records what is drawn, and
// an open ROM data set built from rows set here.
#pragma once

#include "TestSupport.h"

#include "core/FileCont.h"
#include "platform/Printer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace vxtest {

// Records every call in character units. Its font is a fixed pitch face
// whose letter is 0.8 x units wide and 1.25 y units high.
class RecordingPainter : public vx::platform::PrintPainter {
public:
    static constexpr double kW = 0.8, kH = 1.25;
    struct Text { double x, y; QString text; };
    struct Line { double x1, y1, x2, y2; };
    struct Circle { double x, y, r; };
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Circle> circles;
    std::vector<double> fontSizes;
    int endDocs = 0;

    void setFontSize(double points) override { fontSizes.push_back(points); }
    double textWidth(const QString &t) const override { return kW * t.size(); }
    double textHeight(const QString &) const override { return kH; }
    void text(double x, double y, const QString &t) override {
        if (!t.isEmpty()) texts.push_back({x, y, t});
    }
    void line(double x1, double y1, double x2, double y2) override { lines.push_back({x1, y1, x2, y2}); }
    void circle(double x, double y, double r) override { circles.push_back({x, y, r}); }
    bool endDoc() override { ++endDocs; return true; }

    // The texts equal to t, in drawing order.
    std::vector<Text> find(const QString &t) const {
        std::vector<Text> r;
        for (const auto &x : texts)
            if (x.text == t) r.push_back(x);
        return r;
    }
    // The one text at (x, y), or "" when nothing stands there.
    QString at(double x, double y) const {
        QString r;
        for (const auto &t : texts)
            if (std::abs(t.x - x) < 1e-6 && std::abs(t.y - y) < 1e-6) r += t.text;
        return r;
    }
    bool hasLine(double x1, double y1, double x2, double y2) const {
        for (const auto &l : lines)
            if (std::abs(l.x1 - x1) < 1e-6 && std::abs(l.y1 - y1) < 1e-6 && std::abs(l.x2 - x2) < 1e-6 &&
                std::abs(l.y2 - y2) < 1e-6)
                return true;
        return false;
    }
};

// The standard output of a tool such as pdftotext; "" when it does not end in time.
inline QString RunTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(vxtest::kHangSeconds * 1000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether a pattern matches somewhere in a read-back page.
inline bool Matches(const QString &text, const QString &pattern) {
    return QRegularExpression(pattern).match(text).hasMatch();
}

// VX_KEEP_PDF=<folder> keeps the printed pages for a look, one file per test.
inline void KeepPdf(const QString &pdf) {
    if (!qEnvironmentVariableIsSet("VX_KEEP_PDF")) return;
    QFile::copy(pdf, qEnvironmentVariable("VX_KEEP_PDF") + "/" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
}

inline QString Presence(std::initializer_list<int> codePages, std::initializer_list<int> intlSets) {
    QString p(80, '0');
    for (int n : codePages) p[n - 1] = '1';
    for (int n : intlSets) p[60 + n - 1] = '1';
    return p;
}

// Registers set 1 and opens it without a file.
class PrintFixture : public MainFixture {
protected:
    void OpenSet(const QString &geometry, const QString &presence) {
        vx::RomCount = 1;
        auto &rows = vx::RomData[1];
        rows[vx::SetNameRow] = "TPT-310;V1.00";
        rows[vx::FlagsRow] = "003R";
        rows[vx::GeometryRow] = geometry;
        rows[vx::PresenceRow] = presence;
        vx::CurRom = 1;
        vx::RomFileName.clear();
        vx::DlgFlag = false;
        vx::OpenRomFile();
    }
};

}  // namespace vxtest
