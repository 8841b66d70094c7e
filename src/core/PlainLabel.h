// The program's label: it shows its text exactly as given. Most texts the
// program shows come from outside (bytes of a ROM image, names from the
// registration data file, file names, printer replies). A plain QLabel
// would render one that looks like markup as rich text, and an <img> in it
// makes the toolkit open and read the file it names. No label of the
// program shows markup of its own, so every label is plain text.
#pragma once

#include <QLabel>

namespace vx {

class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget *parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    // The format is set before the text, so the text is never parsed as markup.
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
};

}  // namespace vx
