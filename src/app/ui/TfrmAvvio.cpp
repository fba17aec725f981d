/*
 * Builds the launcher window: a fixed 995x692 panel, kept centred in the window at any size,
 * holding a title band, three app columns and a footer band, each a white box over a painted blue
 * ground. Picture clicks either open other windows directly (info, splash, guide, couriers' day,
 * price list, the maker's site) or become signals. Each column's picture and button both emit
 * appRequested with that column's App, and the exit picture and the window's close both emit
 * exitRequested, leaving the listener to decide what comes next.
 */
#include "app/ui/TfrmAvvio.h"

#include "app/Maker.h"
#include "app/ui/TfrmInfo.h"
#include "app/ui/TfrmSplash.h"
#include "couriers/ui/TfrmGiornataCorrieri.h"
#include "deliveries/ui/TfrmListino.h"
#include "platform/Formats.h"
#include "platform/Shell.h"
#include "shell/ui/TfrmGuida.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QCloseEvent>
#include <QPainter>

namespace {

QWidget* whiteBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    // The box fills its background with the palette's Window colour. Without autofill the white
    // would not be drawn, and the blue ground would show through.
    box->setGeometry(geometry);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    return box;
}

// The launcher's panel: a deep blue ground that shows between the white bands
// and columns.
class LauncherPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Repainted in full from the two blues on every paint event.
        paintBackdrop(this, QColor(0x24, 0x4A, 0x78), QColor(0x16, 0x2E, 0x4D));
    }
};

} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Velorama"));

    setAutoFillBackground(true);
    QPalette background = palette();
    // This lighter colour is the window's own ground, seen around the panel when the window is
    // larger than 995x692.
    background.setColor(QPalette::Window, QColor(0xDD, 0xE4, 0xEE));
    setPalette(background);
    // The window is never smaller than the panel, so the panel is not cut off.
    setMinimumSize(panelSize());

    m_panel = new LauncherPanel(this);
    m_panel->setObjectName(QStringLiteral("pnlAvvio"));
    m_panel->setFixedSize(panelSize());

    // Title band.
    QWidget* title = whiteBox(m_panel, QStringLiteral("bkgTitolo"), QRect(0, 0, 995, 150));
    new PictureButton(QStringLiteral("icoTitoloApp"), QStringLiteral(":/app/titolo.svg"),
                      QRect(237, 14, 520, 86), title, false);
    new PictureButton(QStringLiteral("imgSottotitolo"), QStringLiteral(":/app/sottotitolo.svg"),
                      QRect(147, 104, 700, 34), title, false);
    auto* info = new PictureButton(QStringLiteral("imgInfo"), QStringLiteral(":/app/info.svg"),
                                   QRect(22, 20, 56, 56), title);
    info->setToolTip(QStringLiteral("Informazioni su Velorama"));
    auto* guide = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/app/guida.svg"),
                                    QRect(917, 20, 56, 56), title);
    guide->setToolTip(QStringLiteral("Guida all'utilizzo del software"));
    connect(info, &PictureButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(guide, &PictureButton::clicked, this, &TfrmAvvio::imgGuidaClick);

    // The three apps, each a picture and a button picture that do the same.
    struct Column {
        App app;
        QString number;
        QString tip;
    };
    // Laid out left to right: columns 311 wide with an 18-pixel gap start at x = 18, 347 and 676.
    // The bands and columns stack from top to bottom: title 0 to 150, columns 166 to 596, footer
    // 612 to 692, the panel's full height.
    const Column columns[] = {
        {App::Couriers, QStringLiteral("01"), QStringLiteral("Archivio Corrieri")},
        {App::Customers, QStringLiteral("02"), QStringLiteral("Clienti Abituali")},
        {App::Deliveries, QStringLiteral("03"), QStringLiteral("Gestione Vadodivo")},
    };
    int left = 18;
    for (const Column& column : columns) {
        QWidget* box = whiteBox(m_panel, QStringLiteral("bkgApp") + column.number, QRect(left, 166, 311, 430));
        auto* picture = new PictureButton(QStringLiteral("imgApp") + column.number,
                                          QStringLiteral(":/app/app") + column.number + QStringLiteral(".svg"),
                                          QRect(18, 16, 275, 320), box);
        auto* button = new PictureButton(QStringLiteral("btnApp") + column.number,
                                         QStringLiteral(":/app/btnapp") + column.number + QStringLiteral(".svg"),
                                         QRect(18, 350, 275, 62), box);
        picture->setToolTip(column.tip);
        button->setToolTip(column.tip);
        // Copied out of the array so that each lambda holds its own App by value.
        const App app = column.app;
        connect(picture, &PictureButton::clicked, this, [this, app] { Q_EMIT appRequested(app); });
        connect(button, &PictureButton::clicked, this, [this, app] { Q_EMIT appRequested(app); });
        // The extra 44x44 picture sits at (243, 24), over the top-right corner of the app picture,
        // which spans 18 to 293. It is created after that picture, so it is stacked above it and
        // receives the clicks there.
        if (app == App::Couriers) {
            // The couriers' day, straight from the launcher.
            auto* day = new PictureButton(QStringLiteral("imgGiornata"), QStringLiteral(":/app/giornata.svg"),
                                          QRect(243, 24, 44, 44), box);
            day->setToolTip(QStringLiteral("Giornata dei corrieri"));
            connect(day, &PictureButton::clicked, this, [this] { TfrmGiornataCorrieri::open(this); });
        }
        if (app == App::Deliveries) {
            // The shop's price list, kept without opening a delivery card.
            auto* list = new PictureButton(QStringLiteral("imgListino"), QStringLiteral(":/app/listino.svg"),
                                           QRect(243, 24, 44, 44), box);
            list->setToolTip(QStringLiteral("Listino prezzi"));
            connect(list, &PictureButton::clicked, this, [this] { TfrmListino::showFor(this); });
        }
        left += 311 + 18;
    }

    // Footer band.
    QWidget* footer = whiteBox(m_panel, QStringLiteral("bkgPiede"), QRect(0, 612, 995, 80));
    auto* copyright = new PictureButton(QStringLiteral("imgCopyright"), QStringLiteral(":/app/copyright.svg"),
                                        QRect(18, 12, 200, 56), footer);
    copyright->setToolTip(QStringLiteral("Velorama"));
    auto* site = new PictureButton(QStringLiteral("imgSito"), QStringLiteral(":/app/sito.svg"),
                                   QRect(297, 14, 400, 52), footer);
    site->setToolTip(Maker::webLabel());
    auto* exit = new PictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/app/esci.svg"),
                                   QRect(857, 12, 120, 56), footer);
    exit->setToolTip(QStringLiteral("Esci dal programma"));
    connect(copyright, &PictureButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(site, &PictureButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(exit, &PictureButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

void TfrmAvvio::imgInfoClick()
{
    // Modal: exec() returns when the window closes, and the local window is destroyed on leaving
    // this method.
    TfrmInfo window(this);
    window.exec();
}

void TfrmAvvio::imgGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::General);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash window(this);
    window.exec();
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(Maker::webAddress());
}

void TfrmAvvio::imgEsciClick()
{
    Q_EMIT exitRequested();
}

void TfrmAvvio::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Centres the panel and pins it to the top-left edge if the window is smaller. A window 1200
    // wide puts the panel at x = (1200 - 995) / 2 = 102.
    m_panel->move(qMax(0, (width() - m_panel->width()) / 2), qMax(0, (height() - m_panel->height()) / 2));
}

void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    // The close is always accepted and sends the same signal as the exit picture, so both ways out
    // reach the listener alike.
    event->accept();
    Q_EMIT exitRequested();
}
