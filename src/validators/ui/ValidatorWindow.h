#pragma once
#include "validators/CheckResult.h"

#include <QColor>
#include <QDialog>
#include <QRect>

class QLineEdit;
class QPushButton;

// The frame shared by the four check windows: a small fixed dialog with a
// gradient background, a centred panel with the banner, a prompt, the input
// field on its strip, "Controlla" and "Chiudi". Each window supplies its
// geometry, its field and its check.
class ValidatorWindow : public QDialog {
    Q_OBJECT
public:
    struct Layout {
        QString caption;
        QSize client;              // the dialog's client area
        QSize panel;               // centred in the client area
        QColor gradientTop;        // the background runs from this to white
        QRect container;           // shpContainer, in panel coordinates
        bool containerBorder = true;
        QRect banner;              // imgLogo
        QString bannerPicture;     // resource path of the banner
        QPoint prompt;             // lblTitolo
        QString promptText;
        QRect strip;               // shpCodFisc, behind the field
        bool stripBorder = true;   // a wheat frame around the strip
        QString fieldName;         // the field's objectName
        QRect field;
        int fieldMaxLength = 0;
        bool digitsOnly = false;   // only digits can be typed
        bool tidyWhileTyping = true; // each typed change is trimmed and upper-cased
        QRect controlla;           // btnControlla
        QRect chiudi;              // btnChiudi
    };

    QLineEdit* field() const { return m_field; }

public slots:
    void btnControllaClick();
    void btnChiudiClick();

protected:
    ValidatorWindow(QWidget* owner, const Layout& layout);
    virtual CheckResult check(const QString& fieldText) const = 0;

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldTextEdited(const QString& text);
    bool fieldKeyPress(class QKeyEvent* event);

    Layout m_layout;
    QLineEdit* m_field = nullptr;
    QPushButton* m_controlla = nullptr;
    QPushButton* m_chiudi = nullptr;
};
