#pragma once
#include <QFrame>
#include <QLabel>
#include <QPixmap>

// Small pieces shared by the shell's windows: clickable pictures, text links,
// the yellow rectangle behind a focused field, and window placement.

// An SVG picture drawn at the label's size (sharp on high-density screens).
QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio = 1.0);

// A picture that can be clicked (the img*, btn* and ico* controls).
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString& objectName, const QString& resource, const QRect& geometry,
                  QWidget* parent, bool clickable = true);

Q_SIGNALS:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_clickable;
    bool m_down = false;
};

// An underlined text link: dark blue, orange while the mouse button is held
// down on it or on the picture bound to it.
class TextLink : public QLabel {
    Q_OBJECT
public:
    TextLink(const QString& objectName, const QString& text, QWidget* parent);
    // The picture beside the link does the same and colours the link alike.
    void bindPicture(PictureButton* picture);
    bool isPressed() const { return m_pressed; }

    static QColor normalColor() { return QColor(0x00, 0x00, 0x8B); }
    static QColor pressedColor() { return QColor(0xFF, 0xA5, 0x00); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setPressed(bool pressed);
    bool m_pressed = false;
};

// The yellow rectangle behind an edit field, shown only while the field has
// the focus. The rectangle is created around the field's geometry.
QFrame* addFocusHighlight(QWidget* field, const QString& objectName, int margin = 4);

// Fixed border, title bar without buttons.
void setFixedBorder(QWidget* window, const QSize& clientSize);
void centerOnScreen(QWidget* window);
void centerOn(QWidget* window, const QWidget* opener);

// A white band across the top of a window with the product logo centred in it.
QWidget* addLogoBand(QWidget* window, int width, int height);

// The look shared by the shell's buttons.
QString shellStyleSheet();
