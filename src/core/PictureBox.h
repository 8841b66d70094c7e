// A picture control with a persistent drawing surface: what is drawn stays in
// an image and is repainted from it, so pixels can be read back (the form
// printout reads the glyph table from here, never from a screen grab).
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vx {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    QImage &surface() { return image_; }
    const QImage &surface() const { return image_; }
    void setBackColor(const QColor &c) { back_ = c; }
    QColor backColor() const { return back_; }
    void clear();                     // fills with the background colour
    QRgb point(int x, int y) const;   // colour of one pixel (background outside)
    void setSurfaceSize(const QSize &s);

signals:
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QImage image_;
    QColor back_{0xC0, 0xC0, 0xC0};
};

}  // namespace vx
