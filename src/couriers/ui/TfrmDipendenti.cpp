/*
 * Builds the courier card window and ties its photo to the record's position. A fixed-size painted
 * panel, kept centred in the window, holds the tool strip, the photo with its buttons, one line
 * edit per field of the courier card description, and check buttons beside some fields. A
 * CardProtocol does the record work on those edits. The window's hooks on it keep the photo in
 * step: the placeholder after New and Duplicate, a write after each Save and a read after each
 * load. Every show the program asks for, the first one included, starts a new card.
 */
#include "couriers/ui/TfrmDipendenti.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "couriers/CourierCard.h"
#include "couriers/CourierPhotos.h"
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "couriers/ui/PhotoFileDialog.h"
#include "couriers/ui/TfrmGiornataCorrieri.h"
#include "couriers/ui/TfrmSlideshow_Dipendenti.h"
#include "couriers/ui/TfrmWebCam.h"
#include "couriers/ui/TfrmZoom.h"
#include "platform/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "shell/HelpText.h"
#include "shell/ui/TfrmGuida.h"
#include "validators/TaxCodeCheck.h"
#include "validators/ui/ValidatorEntry.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"
#include "widgets/ToolStrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QSvgWidget>

namespace {
using F = TSchedaDipendente;

// The panel's fixed size, which resizeEvent uses to centre it. The window's 1016 by 713 leaves a
// margin of 10 pixels on each side, since (1016 - 996) / 2 = 10 and (713 - 692) / 2 = 10 in
// integer division.
constexpr int panelWidth = 996;
constexpr int panelHeight = 692;
// Height of every field's line edit and of the check buttons set beside the fields, so that both
// line up on the same row.
constexpr int fieldHeight = 22;

const QColor windowTop(0x42, 0x7A, 0xA8);
const QColor sectionBlue(0xC8, 0xD6, 0xE3);
const QColor photoBack(0xE0, 0xE9, 0xF1);
const QColor infoBand(0x30, 0x30, 0xDD);
const QColor groupBorder(0x9F, 0xB6, 0xCC);

// The white groups of the tool strip: new to files, preview, print,
// navigation, slideshow, help and exit.
const QRect toolGroups[] = {
    {16, 16, 210, 57}, {231, 16, 162, 57}, {398, 16, 162, 57},
    {565, 16, 260, 57}, {831, 16, 50, 57}, {886, 16, 92, 57},
};

// The panel that carries every control, drawn as the card's frame.
class CardPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints from back to front, each layer covering the ones before: the rounded frame with its
    // vertical gradient and white outline, the white tool groups, the blue section with its white
    // inner area and the photo's backing, the fading rule, and the info band. The coordinates are
    // fixed for a panel of panelWidth by panelHeight.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel origin puts the 2-pixel white outline on pixel boundaries. The frame
        // spans 8.5 to 986.5 across, inside the 996-pixel panel.
        const QRectF frame(8.5, 8.5, 978, 675);
        QLinearGradient gradient(0, frame.top(), 0, frame.bottom());
        gradient.setColorAt(0, windowTop);
        gradient.setColorAt(1, Qt::white);
        QPainterPath outline;
        outline.addRoundedRect(frame, 8, 8);
        painter.fillPath(outline, gradient);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawPath(outline);

        painter.setPen(QPen(groupBorder, 1));
        painter.setBrush(Qt::white);
        // Each group is shrunk by half a pixel on every side, so that its 1-pixel border lies on
        // pixel centres and stays within the group's rectangle.
        for (const QRect& group : toolGroups)
            painter.drawRoundedRect(QRectF(group).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(sectionBlue);
        painter.drawRoundedRect(QRectF(16.5, 80.5, 962, 554), 6, 6);
        painter.setPen(QPen(QColor(0xA9, 0xBF, 0xD3), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(24.5, 88.5, 946, 538), 4, 4);
        painter.setBrush(photoBack);
        // The photo's backing runs from 30.5 to 354.5 across and 94.5 to 504.5 down. It frames
        // imgFoto, which buildPhotoArea places at 38 to 345 and 102 to 496.
        painter.drawRoundedRect(QRectF(30.5, 94.5, 324, 410), 4, 4);

        // The rule under the heading.
        QLinearGradient rule(364, 0, 964, 0);
        // The rule starts at x 364, like the heading placed in buildFields, and fades from opaque
        // to fully transparent over the heading's 600-pixel width, just below it at y 130.
        rule.setColorAt(0, QColor(0x1F, 0x4E, 0x86));
        rule.setColorAt(1, QColor(0x1F, 0x4E, 0x86, 0));
        painter.fillRect(QRectF(364, 130, 600, 2), rule);

        painter.setPen(Qt::NoPen);
        painter.setBrush(infoBand);
        // The band lies behind panInfo, whose transparent background lets it show through. The
        // label is inset by 12 pixels at each end: 28 to 966 inside 16 to 978.
        painter.drawRoundedRect(QRectF(16, 642, 962, 32), 5, 5);
    }
};

QFont fieldFont()
{
    return CardLook::compactFieldFont();
}
using CardLook::labelFont;

} // namespace

TfrmDipendenti::TfrmDipendenti(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDipendenti"));
    setWindowTitle(QStringLiteral(" Velorama - Archivio Corrieri"));
    resize(1016, 713);

    // Every control is a child of this panel rather than of the window, so moving the panel in
    // resizeEvent moves them all together.
    m_panel = new CardPanel(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setFixedSize(panelWidth, panelHeight);

    // The order of these steps matters: configureProtocol reads the commands, fields, photo
    // buttons and labels that the three build steps create.
    buildToolStrip();
    buildPhotoArea();
    buildFields();
    configureProtocol();
}

// ---- building the window -------------------------------------------------------

void TfrmDipendenti::buildToolStrip()
{
    // Entries follow the order of the Command enum, and each geometry lies inside one of
    // toolGroups. Nuovo to File sit at 24 to 221 within the group from 16 to 226, Anteprima and
    // Stampa each have their own group, and Primo to Ultimo sit in 565 to 825 around the position
    // label. Slideshow follows, then Guida and Esci in the last group.
    static const ToolStrip::Command commands[] = {
        {Nuovo, "cmdNuovo", ":/cards/nuovo.svg", {24, 26, 37, 39}},
        {Duplica, "cmdDuplica", ":/cards/duplica.svg", {64, 26, 37, 39}},
        {Salva, "cmdSalva", ":/cards/salva.svg", {104, 26, 37, 39}},
        {Trova, "cmdTrova", ":/cards/trova.svg", {144, 26, 37, 39}},
        {File, "cmdFile", ":/cards/allega.svg", {184, 26, 37, 39}},
        {Anteprima, "cmdAnteprima", ":/couriers/cmd-anteprima.svg", {238, 29, 148, 32}},
        {Stampa, "cmdStampa", ":/couriers/cmd-stampa.svg", {405, 29, 148, 32}},
        {Primo, "cmdPrimo", ":/cards/primo.svg", {572, 26, 37, 39}},
        {Indietro, "cmdIndietro", ":/cards/indietro.svg", {614, 26, 37, 39}},
        {Avanti, "cmdAvanti", ":/cards/avanti.svg", {740, 26, 37, 39}},
        {Ultimo, "cmdUltimo", ":/cards/ultimo.svg", {782, 26, 37, 39}},
        {Slideshow, "cmdSlideshow", ":/couriers/cmd-slideshow.svg", {838, 26, 37, 39}},
        {Guida, "cmdGuida", ":/cards/guida.svg", {894, 26, 37, 39}},
        {Esci, "cmdEsci", ":/cards/esci.svg", {936, 26, 37, 39}},
    };
    ToolStrip::addCommands(m_panel, commands, m_commands);
    // The position label fills the gap between Indietro, which ends at 651, and Avanti, which
    // starts at 740.
    lblPosizione = ToolStrip::addPositionLabel(m_panel, QRect(653, 32, 83, 27));
}

void TfrmDipendenti::buildPhotoArea()
{
    imgFoto = new PhotoBox(m_panel);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(38, 102, 307, 394);
    // imgBianco is never shown. It only holds the placeholder photo, from which clearPhoto and
    // showPhotoOf take the picture to put back in imgFoto.
    imgBianco = new PhotoBox(m_panel);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPicture(CourierPhotos::placeholderPhoto());
    imgBianco->hide();
    // A new window starts with the placeholder, before any record is loaded.
    imgFoto->setPicture(imgBianco->picture());

    struct Button {
        const char* name;
        const char* picture;
        int x;
        int width;
        // The slot that this button's clicked signal is connected to.
        void (TfrmDipendenti::*click)();
    };
    static const Button buttons[] = {
        {"btnCaricaFoto", ":/couriers/btn-carica.svg", 38, 108, &TfrmDipendenti::btnCaricaFotoClick},
        {"btnWebcam", ":/couriers/btn-webcam.svg", 154, 42, &TfrmDipendenti::btnWebcamClick},
        {"btnSalvaFoto", ":/couriers/btn-salvafoto.svg", 204, 42, &TfrmDipendenti::btnSalvaFotoClick},
        {"btnCancFoto", ":/couriers/btn-cancfoto.svg", 254, 42, &TfrmDipendenti::btnCancFotoClick},
        {"btnZoomFoto", ":/couriers/btn-zoomfoto.svg", 304, 42, &TfrmDipendenti::btnZoomFotoClick},
    };
    // The buttons sit in one row at y 523, 40 pixels high, with 8-pixel gaps: 38 to 146 for the
    // wide load button, then 154, 204, 254 and 304 for the 42-pixel ones.
    for (const Button& b : buttons) {
        auto* button = new CommandImage(QLatin1String(b.name), QLatin1String(b.picture),
                                        QRect(b.x, 523, b.width, 40), m_panel);
        connect(button, &QAbstractButton::clicked, this, b.click);
        // m_photoButtons is read only by configureProtocol, which gives each button the hint that
        // the card description has for its object name.
        m_photoButtons.append(button);
    }
}

void TfrmDipendenti::buildFields()
{
    auto* heading = new QSvgWidget(QStringLiteral(":/couriers/heading.svg"), m_panel);
    heading->setObjectName(QStringLiteral("icoIntestazione"));
    // The heading spans 364 to 964 across, the same span as the rule that CardPanel paints under
    // it at y 130.
    heading->setGeometry(364, 94, 600, 32);

    // At the right of the heading: the courier's slip and the day of all couriers.
    struct Daily {
        const char* name;
        const char* picture;
        int x;
        void (TfrmDipendenti::*click)();
        const char* tip;
    };
    static const Daily daily[] = {
        {"cmdFoglio", ":/couriers/cmd-foglio.svg", 706, &TfrmDipendenti::cmdFoglioClick,
         "Foglio del corriere: le sue consegne in corso"},
        {"cmdGiornata", ":/couriers/cmd-giornata.svg", 844, &TfrmDipendenti::cmdGiornataClick,
         "Giornata dei corrieri"},
    };
    for (const Daily& d : daily) {
        // Both buttons lie on the heading's band, 706 to 836 and 844 to 974 across, at y 96 to
        // 124.
        auto* button = new CommandImage(QLatin1String(d.name), QLatin1String(d.picture), QRect(d.x, 96, 130, 28),
                                        m_panel);
        connect(button, &QAbstractButton::clicked, this, d.click);
        button->setToolTip(QString::fromUtf8(d.tip));
        m_photoButtons.append(button); // for their hints
    }

    // The description's fields in tab order, which is also the Enter chain.
    for (const Card::Field& f : CourierCard::description().fields) {
        // Each field's label sits just above its edit, 18 pixels above the edit's top and 16
        // pixels high. A field at y 308 therefore has its label at 290 to 306, leaving a 2-pixel
        // gap.
        auto* label = new QLabel(QString::fromUtf8(f.caption), m_panel);
        label->setFont(labelFont());
        label->setGeometry(f.x, f.y - 18, f.width, 16);
        label->setStyleSheet(QStringLiteral("color: #1F3F60;"));

        auto* edit = new QLineEdit(m_panel);
        edit->setObjectName(QLatin1String(f.control));
        edit->setGeometry(f.x, f.y, f.width, fieldHeight);
        edit->setFont(fieldFont());
        // Typing is limited to the number of characters that F::Layout().capacity returns for the
        // field's record.
        edit->setMaxLength(F::Layout().capacity(f.record));
        if (f.centred)
            edit->setAlignment(Qt::AlignCenter);
        m_fields.append(edit);
    }
    // Each edit is linked to the one after it. With fewer than two fields the loop does nothing.
    for (qsizetype i = 1; i < m_fields.size(); ++i)
        setTabOrder(m_fields[i - 1], m_fields[i]);

    struct Button {
        const char* name;
        const char* picture;
        int x, y;
        void (TfrmDipendenti::*click)();
        const char* tip;
    };
    static const Button buttons[] = {
        {"btnCodFisc", ":/couriers/btn-verifica.svg", 582, 308, &TfrmDipendenti::btnCodFiscClick,
         "Verifica il codice fiscale"},
        {"btnPartitaIva", ":/couriers/btn-verifica.svg", 942, 308, &TfrmDipendenti::btnPartitaIvaClick,
         "Verifica la partita IVA"},
        {"btnEmail", ":/couriers/btn-email.svg", 582, 404, &TfrmDipendenti::btnEmailClick,
         "Scrivi un messaggio di posta elettronica"},
        {"btnIban", ":/couriers/btn-verifica.svg", 626, 548, &TfrmDipendenti::btnIbanClick, "Verifica l'IBAN"},
    };
    for (const Button& b : buttons) {
        // Each check button is 24 by fieldHeight at the y of the field it serves. These buttons
        // are not put in m_photoButtons, so they get only their tooltip and no hint from the card
        // description.
        auto* button = new CommandImage(QLatin1String(b.name), QLatin1String(b.picture),
                                        QRect(b.x, b.y, 24, fieldHeight), m_panel);
        connect(button, &QAbstractButton::clicked, this, b.click);
        button->setToolTip(QString::fromUtf8(b.tip));
    }

    panInfo = new QLabel(m_panel);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(28, 642, 938, 32);
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
}

void TfrmDipendenti::configureProtocol()
{
    const Card::Description& card = CourierCard::description();
    m_card = new CardProtocol(this, F::Layout());
    // Binds each edit to its field's record by index. This relies on buildFields having filled
    // m_fields from the same description, in the same order.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_card->bindText(m_fields[i], card.fields[i].record);
    m_card->createAttachmentLabels();
    m_card->setPositionLabel(lblPosizione);
    m_card->setInfoStrip(panInfo);
    m_card->setFirstField(m_fields.first());
    m_card->setSaveTakesFocus(true);
    m_card->follow(card);
    QList<QWidget*> highlighted;
    for (QLineEdit* f : std::as_const(m_fields))
        highlighted.append(f);
    m_card->highlightWithColours(highlighted);

    // Hints are looked up by object name, which is why every command and photo button was given
    // one when it was built.
    for (QAbstractButton* command : m_commands)
        m_card->setHint(command, card.hint(command->objectName()));
    for (QWidget* button : std::as_const(m_photoButtons))
        m_card->setHint(button, card.hint(button->objectName()));

    // These hooks tie the photo to the record. New and Duplicate put the placeholder back, Save
    // writes the shown photo for the saved position, and each load shows the photo of the loaded
    // position.
    m_card->hooks.afterNew = [this] { clearPhoto(); };
    m_card->hooks.afterDuplicate = [this] {
        clearPhoto(); // the duplicate does not inherit the photo of its source
        return true;
    };
    m_card->hooks.afterSave = [this](qint64 position) { savePhotoOf(position); };
    m_card->hooks.afterLoad = [this](qint64 position) { showPhotoOf(position); };
    // Only these ten commands go to the protocol. File, Anteprima, Slideshow and Esci are wired
    // only by the connections below.
    m_card->connectCommands({.nuovo = m_commands[Nuovo], .duplica = m_commands[Duplica],
                             .salva = m_commands[Salva], .primo = m_commands[Primo],
                             .indietro = m_commands[Indietro], .avanti = m_commands[Avanti],
                             .ultimo = m_commands[Ultimo], .trova = m_commands[Trova],
                             .stampa = m_commands[Stampa], .guida = m_commands[Guida]});

    connect(m_commands[Trova], &QAbstractButton::clicked, this, [this] {
        // Find loads the chosen position through loadRecord, and so through the protocol, so the
        // afterLoad hook shows that record's photo.
        SearchEntry::openFind(this, ArchiveKind::Couriers, {.load = [this](qint64 p) { return loadRecord(p); }});
    });
    connect(m_commands[File], &QAbstractButton::clicked, this, [this] { AttachEntry::openAttachments(m_card); });
    // Preview and print take the card's current texts and the photo on screen, so a photo not yet
    // saved is printed as well.
    connect(m_commands[Anteprima], &QAbstractButton::clicked, this,
            [this] { PrintEntry::previewCourier(this, m_card->texts(), imgFoto->picture()); });
    connect(m_commands[Stampa], &QAbstractButton::clicked, this,
            [this] { PrintEntry::printCourier(this, m_card->texts(), imgFoto->picture()); });
    connect(m_commands[Slideshow], &QAbstractButton::clicked, this, &TfrmDipendenti::cmdSlideshowClick);
    connect(m_commands[Guida], &QAbstractButton::clicked, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Couriers); });
    connect(m_commands[Esci], &QAbstractButton::clicked, this, &QWidget::close);
}

// ---- the photo ---------------------------------------------------------------------

void TfrmDipendenti::clearPhoto()
{
    imgFoto->setPicture(imgBianco->picture());
}

void TfrmDipendenti::showPhotoOf(qint64 position)
{
    // A missing or unreadable photo file is no news: the placeholder stands in.
    const QImage photo = CourierPhotos::load(position);
    imgFoto->setPicture(photo.isNull() ? imgBianco->picture() : photo);
}

void TfrmDipendenti::savePhotoOf(qint64 position)
{
    // The record is saved already. The picture stays on the card when its file
    // cannot be written, so that the next Save can try again with it.
    if (!CourierPhotos::save(position, imgFoto->picture())) {
        Messages::warning(this, QString::fromUtf8(
            "Attenzione: la scheda è stata salvata, ma non è stato possibile salvare la foto del corriere.\n\r\n\r"
            "Accertarsi di possedere i privilegi di scrittura nella cartella Anagrafica del programma."));
    }
}

bool TfrmDipendenti::loadRecord(qint64 position)
{
    return m_card->loadRecord(position);
}

void TfrmDipendenti::btnCaricaFotoClick()
{
    FileDialogs::Request request;
    request.title = QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");
    request.filter = QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
    const QString chosen = FileDialogs::instance().open(this, request);
    // An empty path means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    const QImage picture = CourierPhotos::readPicture(chosen);
    if (picture.isNull()) {
        Messages::warning(this, QString::fromUtf8("Attenzione: non è stato possibile leggere il file di immagine "
                                                  "selezionato. La foto della scheda non è stata cambiata."));
        return;
    }
    // The new picture stays only on screen until Save, whose afterSave hook writes it for the
    // record's position.
    imgFoto->setPicture(picture);
}

// Writes the photo on screen to a file the user chooses, outside the Save path through
// savePhotoOf.
void TfrmDipendenti::btnSalvaFotoClick()
{
    const QString chosen = PhotoFileDialog::chooseTarget(this);
    if (chosen.isEmpty())
        return;
    if (!CourierPhotos::writeJpeg(chosen, imgFoto->picture()))
        Messages::warning(this, QString::fromUtf8("Attenzione: non è stato possibile salvare la foto nel file indicato."));
}

void TfrmDipendenti::btnCancFotoClick()
{
    // Only the screen changes here; the placeholder is what the next Save writes for the record.
    clearPhoto();
}

void TfrmDipendenti::btnZoomFotoClick()
{
    TfrmZoom::showPicture(this, imgFoto->picture());
}

void TfrmDipendenti::btnWebcamClick()
{
    // The callback replaces the photo on screen with the captured image. As with a loaded file,
    // the record keeps it only after a Save.
    TfrmWebCam::open(this, [this](const QImage& photo) { imgFoto->setPicture(photo); });
}

void TfrmDipendenti::cmdFoglioClick()
{
    // The slip uses the texts on the card as they stand, saved or not. An empty courier name stops
    // with a warning.
    const RecordTexts courier = m_card->texts();
    const QString name = courier.text(F::Dipendente);
    if (name.isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: indicare il nome del corriere per stampare il suo foglio."));
        return;
    }
    PrintEntry::printCourierSlip(this, name, courier.text(F::Cel));
}

void TfrmDipendenti::cmdGiornataClick()
{
    TfrmGiornataCorrieri::open(this);
}

void TfrmDipendenti::cmdSlideshowClick()
{
    TfrmSlideshow_Dipendenti::open(this);
}

// ---- checks and e-mail -----------------------------------------------------------

void TfrmDipendenti::btnCodFiscClick()
{
    const QString value = CardProtocol::textOf(m_card->control(F::CodFisc));
    // The codice fiscale field also accepts a partita IVA. TaxCodeCheck::windowFor decides from
    // the value which of the two checks runs.
    if (TaxCodeCheck::windowFor(value) == TaxCodeCheck::Window::PartitaIva)
        ValidatorEntry::checkPartitaIva(this, value);
    else
        ValidatorEntry::checkCodiceFiscale(this, value);
}

void TfrmDipendenti::btnPartitaIvaClick()
{
    ValidatorEntry::checkPartitaIva(this, CardProtocol::textOf(m_card->control(F::PartitaIva)));
}

void TfrmDipendenti::btnIbanClick()
{
    ValidatorEntry::checkIban(this, CardProtocol::textOf(m_card->control(F::Iban)));
}

void TfrmDipendenti::btnEmailClick()
{
    // Encoded here, so that an address with blanks or accented letters still
    // arrives whole in the mail program.
    const QString address = CardProtocol::textOf(m_card->control(F::Email));
    // The whole fully encoded URL is wrapped in double quotes before it is passed to TMisc::Open.
    TMisc::Open(QLatin1Char('"') + mailtoUrl(address).toString(QUrl::FullyEncoded) + QLatin1Char('"'));
}

// ---- events -------------------------------------------------------------------------

void TfrmDipendenti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system. Only a show the program asks for, such
    // as the first one, starts a new card.
    if (event->spontaneous())
        return; // back from minimised: the card stays as it was
    m_card->newCard();
}

void TfrmDipendenti::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Centres the panel. When the window is smaller than the panel, qMax pins the panel to the
    // top-left corner: a window 900 wide gives (900 - 996) / 2 = -48, which is clamped to 0.
    m_panel->move(qMax(0, (width() - panelWidth) / 2), qMax(0, (height() - panelHeight) / 2));
}

void TfrmDipendenti::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, QColor::fromRgba(0xFF427AA8));
}
