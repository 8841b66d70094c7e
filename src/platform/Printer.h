// The system printer seam. The printouts draw through PrintPainter, whose
// positions are character units: one x unit is 1/12 inch across, one y unit
// 1/6 inch down, both from the top-left corner of the printable area. The
// real painter prints on the default printer (CUPS) or, when the environment
// variable VEMTARIX_PRINT_PDF names a file, into that PDF; tests may install
// a painter of their own that records the calls.
#pragma once

#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>

namespace vx::platform {

// What the program knows of the printer the printouts will use.
struct PrinterInfo {
    bool present = false;   // false: no printer installed (the other fields are empty)
    QString deviceName;     // the queue name, or the PDF file
    QString driverName;     // make and model as CUPS reports it
    int paperCode = 0;      // the paper size code (1 Letter, 9 A4, ...; see PaperCodeOf)
};

// Reads the default printer's properties afresh on each call. Without a
// default printer the first installed one is used.
PrinterInfo DefaultPrinterInfo();

// Maps a toolkit page size onto the classic paper size codes (1 Letter,
// 9 A4, 19..23 numbered envelopes, 27..38 other envelopes, 39..41 fanfold,
// 256 a custom size); 0 for a size that has no code.
int PaperCodeOf(QPageSize::PageSizeId id);

// Drawing on one printed page, in character units.
class PrintPainter {
public:
    virtual ~PrintPainter() = default;
    virtual void setFontSize(double points) = 0;
    // Printed width and height of a text in x and y units.
    virtual double textWidth(const QString &text) const = 0;
    virtual double textHeight(const QString &text) const = 0;
    // A text with its top-left corner at (x, y).
    virtual void text(double x, double y, const QString &text) = 0;
    // A thin solid black line between two points.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A full circle around (x, y), the radius in x units.
    virtual void circle(double x, double y, double radius) = 0;
    // Ends the document (the page goes to the printer); false on failure.
    virtual bool endDoc() = 0;
};

// The current position and the text placement rules over a painter: a text
// that ends its line moves to x = 0 one line height further down, one that
// does not leaves the position right after its last character.
class PrintPage {
public:
    explicit PrintPage(PrintPainter &p) : painter(p) {}
    PrintPainter &painter;
    double CurrentX = 0, CurrentY = 0;

    void Print(const QString &text, bool endLine = true);
    void PrintAt(double x, double y, const QString &text, bool endLine = false) {
        CurrentX = x;
        CurrentY = y;
        Print(text, endLine);
    }
    // One empty line.
    void NewLine() { Print(QString(), true); }
};

// Opens a print document on the system printer (or the PDF named by
// VEMTARIX_PRINT_PDF). Returns null and a reason when there is no printer
// or it cannot be opened.
std::unique_ptr<PrintPainter> OpenPrinter(QString *error = nullptr);

// Opens a print document writing a PDF file of the given paper size; the
// printable area lies 1/4 inch inside each edge, as on a common laser printer.
std::unique_ptr<PrintPainter> OpenPdfPrinter(const QString &path, const QPageSize &size, QString *error = nullptr);

// The face the printouts use at 9 points.
QString PrintFontFamily();

// Tests may replace the printer the print commands open (empty: the real one).
using PrinterFactory = std::function<std::unique_ptr<PrintPainter>(QString *error)>;
void SetPrinterFactory(PrinterFactory f);
using PrinterInfoFactory = std::function<PrinterInfo()>;
void SetPrinterInfoFactory(PrinterInfoFactory f);

}  // namespace vx::platform
