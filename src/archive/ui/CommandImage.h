#pragma once
#include <QAbstractButton>
#include <QString>

class QSvgRenderer;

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
