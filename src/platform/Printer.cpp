#include "platform/Printer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vx::platform {

namespace {

PrinterFactory &printerFactory() {
    static PrinterFactory f;
    return f;
}
PrinterInfoFactory &printerInfoFactory() {
    static PrinterInfoFactory f;
    return f;
}

QString PdfTarget() { return qEnvironmentVariable("VEMTARIX_PRINT_PDF"); }

// The PDF stands in for an A4 printer.
const QPageSize &PdfPageSize() {
    static const QPageSize a4(QPageSize::A4);
    return a4;
}

QPrinterInfo ChosenPrinter() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) info = all.first();
    }
    return info;
}

// Paints on a QPrinter; character units are turned into device pixels from
// the printer's own resolution, so the page is the same at any resolution.
class QtPrintPainter : public PrintPainter {
public:
    explicit QtPrintPainter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

    bool begin(QString *error) {
        if (!painter_.begin(printer_.get())) {
            if (error) *error = QStringLiteral("The printer could not be opened.");
            return false;
        }
        const double dpi = printer_->resolution();
        ux_ = dpi / 12.0;
        uy_ = dpi / 6.0;
        // About 0.13 mm: thin, but still visible on a 300 dpi printer; the
        // glyph dots are rings drawn with the same pen and so print solid.
        QPen pen(Qt::black);
        pen.setWidthF(dpi / 200.0);
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        setFontSize(9);
        return true;
    }
    ~QtPrintPainter() override {
        if (painter_.isActive()) painter_.end();
    }

    void setFontSize(double points) override {
        font_ = QFont(PrintFontFamily());
        font_.setStyleHint(QFont::TypeWriter);
        font_.setPointSizeF(points);
        painter_.setFont(font_);
    }
    double textWidth(const QString &text) const override {
        return QFontMetricsF(font_, printer_.get()).horizontalAdvance(text) / ux_;
    }
    double textHeight(const QString &) const override {
        return QFontMetricsF(font_, printer_.get()).height() / uy_;
    }
    void text(double x, double y, const QString &text) override {
        if (text.isEmpty()) return;
        const QFontMetricsF fm(font_, printer_.get());
        painter_.drawText(QPointF(x * ux_, y * uy_ + fm.ascent()), text);
    }
    void line(double x1, double y1, double x2, double y2) override {
        painter_.drawLine(QPointF(x1 * ux_, y1 * uy_), QPointF(x2 * ux_, y2 * uy_));
    }
    void circle(double x, double y, double radius) override {
        const double r = radius * ux_;
        painter_.drawEllipse(QPointF(x * ux_, y * uy_), r, r);
    }
    bool endDoc() override {
        if (!painter_.isActive()) return false;
        return painter_.end() && printer_->printerState() != QPrinter::Error;
    }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    double ux_ = 1, uy_ = 1;
};

std::unique_ptr<PrintPainter> Begin(std::unique_ptr<QPrinter> printer, QString *error) {
    auto p = std::make_unique<QtPrintPainter>(std::move(printer));
    if (!p->begin(error)) return nullptr;
    return p;
}

}  // namespace

void PrintPage::Print(const QString &text, bool endLine) {
    painter.text(CurrentX, CurrentY, text);
    if (endLine) {
        CurrentX = 0;
        CurrentY += painter.textHeight(QStringLiteral("A"));
    } else {
        CurrentX += painter.textWidth(text);
    }
}

QString PrintFontFamily() {
    // The international tables of the font list are measured in the width
    // of a letter "A": their right edge lies 97 letters in. A narrow face
    // keeps that inside the printable width of A4 and Letter: at 9 points
    // the letter of Liberation Sans Narrow is 0.82 x units wide (6.6 inches
    // for the table), that of the fixed-pitch fallback 0.9 (7.3 inches).
    // Its digits are all of one width, so the address columns stay aligned.
    static const QString family = [] {
        for (const char *f : {"Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(f))) return QString::fromLatin1(f);
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

int PaperCodeOf(QPageSize::PageSizeId id) {
    switch (id) {
    case QPageSize::Custom: return 256;
    // Sizes the toolkit gives no code of its own.
    case QPageSize::Executive: return 7;
    case QPageSize::B4: return 12;     // 250 x 353 mm, the B4 of the code table
    case QPageSize::Folio: return 14;  // 210 x 330 mm, the 13-inch folio
    case QPageSize::AnsiC: return 24;
    case QPageSize::AnsiD: return 25;
    case QPageSize::AnsiE: return 26;
    default: break;
    }
    // The toolkit knows the classic device codes of its other standard sizes.
    const int code = QPageSize::windowsId(id);
    return code > 0 ? code : 0;
}

PrinterInfo DefaultPrinterInfo() {
    if (printerInfoFactory()) return printerInfoFactory()();
    PrinterInfo r;
    const QString pdf = PdfTarget();
    if (!pdf.isEmpty()) {
        r.present = true;
        r.deviceName = pdf;
        r.driverName = QStringLiteral("PDF file");
        r.paperCode = PaperCodeOf(PdfPageSize().id());
        return r;
    }
    const QPrinterInfo info = ChosenPrinter();
    if (info.isNull()) return r;
    r.present = true;
    r.deviceName = info.printerName();
    r.driverName = info.makeAndModel();
    r.paperCode = PaperCodeOf(info.defaultPageSize().id());
    return r;
}

std::unique_ptr<PrintPainter> OpenPdfPrinter(const QString &path, const QPageSize &size, QString *error) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                                       QPageLayout::Inch));
    printer->setFullPage(false);
    printer->setDocName(QStringLiteral("Vemtarix"));
    return Begin(std::move(printer), error);
}

std::unique_ptr<PrintPainter> OpenPrinter(QString *error) {
    if (printerFactory()) return printerFactory()(error);
    const QString pdf = PdfTarget();
    if (!pdf.isEmpty()) return OpenPdfPrinter(pdf, PdfPageSize(), error);
    const QPrinterInfo info = ChosenPrinter();
    if (info.isNull()) {
        if (error) *error = QStringLiteral("No printer is installed.");
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setFullPage(false);
    printer->setDocName(QStringLiteral("Vemtarix"));
    return Begin(std::move(printer), error);
}

void SetPrinterFactory(PrinterFactory f) { printerFactory() = std::move(f); }
void SetPrinterInfoFactory(PrinterInfoFactory f) { printerInfoFactory() = std::move(f); }

}  // namespace vx::platform
