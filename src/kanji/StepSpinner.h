// An up-down spinner that reports each press of either arrow as one step:
// up (or right) and down (or left). Holding an arrow repeats the step.
#pragma once

#include <QToolButton>
#include <QWidget>

namespace vx {

class StepSpinner : public QWidget {
    Q_OBJECT
public:
    StepSpinner(Qt::Orientation orientation, QWidget *parent = nullptr);
    // The increasing arrow (up, or right) and the decreasing one.
    QToolButton *increaseButton() const { return inc_; }
    QToolButton *decreaseButton() const { return dec_; }

signals:
    void stepped(bool up);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    Qt::Orientation orientation_;
    QToolButton *inc_, *dec_;
};

}  // namespace vx
