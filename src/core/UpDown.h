// An up-down spinner: two arrow buttons and a value, without a text field.
// A digit spinner carries its value and stops at the ends of its range; a
// step spinner (range 0..1) reports every press: 1 for the up arrow, 0 for
// the down arrow, and raises its change event on every press, also when the
// value stays the same.
#pragma once

#include <QToolButton>
#include <QWidget>

namespace vx {

class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Digit, Step };
    UpDown(QWidget *parent, int min, int max, Kind kind = Kind::Digit, bool horizontal = false);

    int value() const { return value_; }
    int maximum() const { return max_; }
    Kind kind() const { return kind_; }
    // Clamps to the range; raises the change event when the value changes.
    void setValue(int v);
    // The same without the change event.
    void setValueQuietly(int v);
    // Narrows or widens the range; the value is clamped quietly.
    void setRange(int min, int max);

    // The effect of a press on either arrow.
    void pressUp();
    void pressDown();

    QToolButton *UpButton;
    QToolButton *DownButton;

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    int min_, max_, value_;
    Kind kind_;
    bool horizontal_ = false;
};

}  // namespace vx
