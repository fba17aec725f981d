#pragma once
// The pictures that act as buttons, each drawn from its SVG source.
#include <QAbstractButton>
#include <QLabel>
#include <QString>

class QSvgRenderer;

// A label that acts as a button: a left click, Space or Enter press it, and
// a dotted frame shows the keyboard focus.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent, bool clickable = true);

Q_SIGNALS:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // While the mouse button is held down on it.
    virtual void setDown(bool down);

private:
    bool m_clickable;
    bool m_down = false;
};

// A picture that can be clicked in the start-up and help windows (the img*,
// btn* and ico* controls): reachable with Tab and pressed with Space or Enter.
class PictureButton : public ClickableLabel {
    Q_OBJECT
public:
    PictureButton(const QString& objectName, const QString& resource, const QRect& geometry,
                  QWidget* parent, bool clickable = true);
};

// An underlined text link: dark blue, orange while the mouse button is held
// down on it or on the picture bound to it.
class TextLink : public ClickableLabel {
    Q_OBJECT
public:
    TextLink(const QString& objectName, const QString& text, QWidget* parent);
    // The picture beside the link does the same and colours the link alike.
    void bindPicture(PictureButton* picture);
    bool isPressed() const { return m_pressed; }

    static QColor normalColor() { return QColor(0x00, 0x00, 0x8B); }
    static QColor pressedColor() { return QColor(0xFF, 0xA5, 0x00); }

protected:
    void setDown(bool down) override;

private:
    void setPressed(bool pressed);
    bool m_pressed = false;
};

// A clickable picture: the cards' tool-strip commands, import arrows and other
// picture buttons. Clicking it never takes the keyboard focus, so a command
// works on the field being edited. The picture is an SVG drawn to the
// button's size; an optional caption is drawn over it (white, bold, centred)
// for the wide captioned buttons.
class CommandImage : public QAbstractButton {
    Q_OBJECT
public:
    // picture: a resource path such as ":/cards/nuovo.svg".
    explicit CommandImage(const QString& picture, QWidget* parent = nullptr);
    CommandImage(const QString& objectName, const QString& picture, const QRect& geometry, QWidget* parent);

    void setPicture(const QString& picture);
    QString picture() const { return m_picture; }
    void setCaption(const QString& caption) { setText(caption); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_picture;
    QSvgRenderer* m_renderer = nullptr;
    bool m_hovered = false;
};

// The export window's pictures that act as buttons: hand cursor, a soft glow
// under the mouse, a focus frame for keyboard users, dimmed while it cannot be used.
class SheetButton : public QAbstractButton {
    Q_OBJECT
public:
    SheetButton(const QString& svgResource, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSvgRenderer* m_renderer;
};
