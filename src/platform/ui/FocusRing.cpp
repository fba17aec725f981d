#include "platform/ui/FocusRing.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {
class FocusRingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) {
            ring(option->rect, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // The base style marks a focused button with a faint outline of its
        // own, and only after a Tab key: Enter moving on to "Controlla" or a
        // window opening with a button focused would show nothing.
        if (element == CE_PushButton && (option->state & State_HasFocus))
            ring(option->rect, painter);
    }

private:
    static void ring(const QRect& rect, QPainter* painter)
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(focusRingColour(), 2));
        painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};
} // namespace

QColor focusRingColour()
{
    return QColor(0xF2, 0x8C, 0x28);
}

void installFocusRing()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (dynamic_cast<FocusRingStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusRingStyle(QApplication::style()->name()));
}
