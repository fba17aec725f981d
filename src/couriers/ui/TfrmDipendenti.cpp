#include "couriers/ui/TfrmDipendenti.h"

#include "app/HelpText.h"
#include "app/ui/TfrmGuida.h"
#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "archive/ui/CommandImage.h"
#include "couriers/CourierPhotos.h"
#include "couriers/TaxCodeCheck.h"
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "couriers/ui/PhotoFileDialog.h"
#include "couriers/ui/TfrmSlideshow_Dipendenti.h"
#include "couriers/ui/TfrmWebCam.h"
#include "couriers/ui/TfrmZoom.h"
#include "platform/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "validators/ui/ValidatorEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QSvgWidget>

namespace {
using F = TSchedaDipendente;

constexpr int panelWidth = 996;
constexpr int panelHeight = 692;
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
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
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
        for (const QRect& group : toolGroups)
            painter.drawRoundedRect(QRectF(group).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(sectionBlue);
        painter.drawRoundedRect(QRectF(16.5, 80.5, 962, 554), 6, 6);
        painter.setPen(QPen(QColor(0xA9, 0xBF, 0xD3), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(24.5, 88.5, 946, 538), 4, 4);
        painter.setBrush(photoBack);
        painter.drawRoundedRect(QRectF(30.5, 94.5, 324, 410), 4, 4);

        // The rule under the heading.
        QLinearGradient rule(364, 0, 964, 0);
        rule.setColorAt(0, QColor(0x1F, 0x4E, 0x86));
        rule.setColorAt(1, QColor(0x1F, 0x4E, 0x86, 0));
        painter.fillRect(QRectF(364, 130, 600, 2), rule);

        painter.setPen(Qt::NoPen);
        painter.setBrush(infoBand);
        painter.drawRoundedRect(QRectF(16, 642, 962, 32), 5, 5);
    }
};

// Small enough that the narrow fields show their longest values whole: a
// date in "Data nascita", a 26-character e-mail, a 27-character IBAN.
QFont fieldFont()
{
    QFont font(QStringLiteral("Verdana"), 9);
    font.setBold(true);
    return font;
}

QFont labelFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    return font;
}

const QString warningStart = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ");
} // namespace

TfrmDipendenti::TfrmDipendenti(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDipendenti"));
    setWindowTitle(QStringLiteral(" Velorama - Archivio Corrieri"));
    resize(1016, 713);

    m_panel = new CardPanel(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setFixedSize(panelWidth, panelHeight);

    buildToolStrip();
    buildPhotoArea();
    buildFields();
    configureProtocol();
}

// ---- building the window -------------------------------------------------------

void TfrmDipendenti::buildToolStrip()
{
    struct Command {
        const char* name;
        const char* picture;
        QRect geometry;
    };
    static const Command commands[] = {
        {"cmdNuovo", ":/cards/nuovo.svg", {24, 26, 37, 39}},
        {"cmdDuplica", ":/cards/duplica.svg", {64, 26, 37, 39}},
        {"cmdSalva", ":/cards/salva.svg", {104, 26, 37, 39}},
        {"cmdTrova", ":/cards/trova.svg", {144, 26, 37, 39}},
        {"cmdFile", ":/cards/allega.svg", {184, 26, 37, 39}},
        {"cmdAnteprima", ":/couriers/cmd-anteprima.svg", {238, 29, 148, 32}},
        {"cmdStampa", ":/couriers/cmd-stampa.svg", {405, 29, 148, 32}},
        {"cmdPrimo", ":/cards/primo.svg", {572, 26, 37, 39}},
        {"cmdIndietro", ":/cards/indietro.svg", {614, 26, 37, 39}},
        {"cmdAvanti", ":/cards/avanti.svg", {740, 26, 37, 39}},
        {"cmdUltimo", ":/cards/ultimo.svg", {782, 26, 37, 39}},
        {"cmdSlideshow", ":/couriers/cmd-slideshow.svg", {838, 26, 37, 39}},
        {"cmdGuida", ":/cards/guida.svg", {894, 26, 37, 39}},
        {"cmdEsci", ":/cards/esci.svg", {936, 26, 37, 39}},
    };
    for (const Command& c : commands)
        new CommandImage(QLatin1String(c.name), QLatin1String(c.picture), c.geometry, m_panel);

    lblPosizione = new QLabel(m_panel);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setGeometry(653, 32, 83, 27);
    lblPosizione->setAlignment(Qt::AlignCenter);
    QFont positionFont(QStringLiteral("Verdana"), 13);
    positionFont.setBold(true);
    lblPosizione->setFont(positionFont);
    lblPosizione->setStyleSheet(QStringLiteral("QLabel { color: #17436E; background: #EEF3F8;"
                                               " border: 1px solid #A9BFD3; border-radius: 4px; }"));
}

void TfrmDipendenti::buildPhotoArea()
{
    imgFoto = new PhotoBox(m_panel);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(38, 102, 307, 394);
    imgBianco = new PhotoBox(m_panel);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPicture(CourierPictures::placeholderPhoto());
    imgBianco->hide();
    imgFoto->setPicture(imgBianco->picture());

    struct Button {
        const char* name;
        const char* picture;
        int x;
        int width;
        void (TfrmDipendenti::*click)();
    };
    static const Button buttons[] = {
        {"btnCaricaFoto", ":/couriers/btn-carica.svg", 38, 108, &TfrmDipendenti::btnCaricaFotoClick},
        {"btnWebcam", ":/couriers/btn-webcam.svg", 154, 42, &TfrmDipendenti::btnWebcamClick},
        {"btnSalvaFoto", ":/couriers/btn-salvafoto.svg", 204, 42, &TfrmDipendenti::btnSalvaFotoClick},
        {"btnCancFoto", ":/couriers/btn-cancfoto.svg", 254, 42, &TfrmDipendenti::btnCancFotoClick},
        {"btnZoomFoto", ":/couriers/btn-zoomfoto.svg", 304, 42, &TfrmDipendenti::btnZoomFotoClick},
    };
    for (const Button& b : buttons) {
        auto* button = new CommandImage(QLatin1String(b.name), QLatin1String(b.picture),
                                        QRect(b.x, 523, b.width, 40), m_panel);
        connect(button, &QAbstractButton::clicked, this, b.click);
    }
}

void TfrmDipendenti::buildFields()
{
    auto* heading = new QSvgWidget(QStringLiteral(":/couriers/heading.svg"), m_panel);
    heading->setObjectName(QStringLiteral("icoIntestazione"));
    heading->setGeometry(364, 94, 600, 32);

    struct Field {
        const char* name;
        const char* label;
        int x, y, width;
        int field;
    };
    // The tab order, which is also the Enter chain.
    static const Field fields[] = {
        {"txtDipendente", "Cognome e nome:", 364, 164, 240, F::Dipendente},
        {"txtSesso", "Sesso:", 610, 164, 64, F::Sesso},
        {"txtDataNasc", "Data nascita:", 680, 164, 108, F::DataNasc},
        {"txtCittadinanza", "Cittadinanza:", 794, 164, 170, F::Cittadinanza},
        {"txtLuogoNasc", "Luogo nascita:", 364, 212, 240, F::LuogoNasc},
        {"txtIndirizzo", "Indirizzo residenza:", 610, 212, 354, F::Indirizzo},
        {"txtCitta", "Città:", 364, 260, 240, F::Citta},
        {"txtCap", "CAP:", 610, 260, 90, F::Cap},
        {"txtNazione", "Nazione:", 706, 260, 258, F::Nazione},
        {"txtCodFisc", "Codice fiscale:", 364, 308, 214, F::CodFisc},
        {"txtCivile", "Stato civile:", 610, 308, 174, F::Civile},
        {"txtPartitaIva", "Partita IVA:", 790, 308, 148, F::PartitaIva},
        {"txtStudio", "Titolo di studio:", 364, 356, 240, F::Studio},
        {"txtLingue", "Lingue conosciute:", 610, 356, 354, F::Lingue},
        {"txtEmail", "E-mail:", 364, 404, 214, F::Email},
        {"txtTel", "Tel. casa:", 610, 404, 174, F::Tel},
        {"txtCel", "Tel. cellulare:", 790, 404, 174, F::Cel},
        {"txtQualifica", "Qualifica:", 364, 452, 214, F::Qualifica},
        {"txtReparto", "Reparto:", 584, 452, 154, F::Reparto},
        {"txtDisponibilita", "Disponibilità:", 744, 452, 220, F::Disponibilita},
        {"txtMansioni", "Veicoli assegnati in uso:", 364, 500, 600, F::Mansioni},
        {"txtIban", "IBAN:", 364, 548, 258, F::Iban},
        {"txtDataAss", "Data assunzione:", 654, 548, 130, F::DataAss},
        {"txtRetribuzione", "Retribuzione:", 790, 548, 174, F::Retribuzione},
        {"txtNote", "Note:", 32, 596, 932, F::Note},
    };
    for (const Field& f : fields) {
        auto* label = new QLabel(QString::fromUtf8(f.label), m_panel);
        label->setFont(labelFont());
        label->setGeometry(f.x, f.y - 18, f.width, 16);
        label->setStyleSheet(QStringLiteral("color: #1F3F60;"));

        auto* edit = new QLineEdit(m_panel);
        edit->setObjectName(QLatin1String(f.name));
        edit->setGeometry(f.x, f.y, f.width, fieldHeight);
        edit->setFont(fieldFont());
        edit->setMaxLength(F::Layout().capacity(f.field));
        edit->setProperty("recordField", f.field);
        m_fields.append(edit);
    }
    for (qsizetype i = 1; i < m_fields.size(); ++i)
        setTabOrder(m_fields[i - 1], m_fields[i]);
    findChild<QLineEdit*>(QStringLiteral("txtSesso"))->setAlignment(Qt::AlignCenter);

    struct Button {
        const char* name;
        const char* picture;
        int x, y;
        void (TfrmDipendenti::*click)();
    };
    static const Button buttons[] = {
        {"btnCodFisc", ":/couriers/btn-verifica.svg", 582, 308, &TfrmDipendenti::btnCodFiscClick},
        {"btnPartitaIva", ":/couriers/btn-verifica.svg", 942, 308, &TfrmDipendenti::btnPartitaIvaClick},
        {"btnEmail", ":/couriers/btn-email.svg", 582, 404, &TfrmDipendenti::btnEmailClick},
        {"btnIban", ":/couriers/btn-verifica.svg", 626, 548, &TfrmDipendenti::btnIbanClick},
    };
    for (const Button& b : buttons) {
        auto* button = new CommandImage(QLatin1String(b.name), QLatin1String(b.picture),
                                        QRect(b.x, b.y, 24, fieldHeight), m_panel);
        connect(button, &QAbstractButton::clicked, this, b.click);
    }
    static const QHash<QString, QString> tips = {
        {QStringLiteral("btnCodFisc"), QStringLiteral("Verifica il codice fiscale")},
        {QStringLiteral("btnPartitaIva"), QStringLiteral("Verifica la partita IVA")},
        {QStringLiteral("btnEmail"), QStringLiteral("Scrivi un messaggio di posta elettronica")},
        {QStringLiteral("btnIban"), QStringLiteral("Verifica l'IBAN")},
    };
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        findChild<QWidget*>(it.key())->setToolTip(it.value());

    panInfo = new QLabel(m_panel);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(28, 642, 938, 32);
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
}

void TfrmDipendenti::configureProtocol()
{
    m_card = new CardProtocol(this, F::Layout());
    for (QLineEdit* field : std::as_const(m_fields))
        m_card->bindText(field, field->property("recordField").toInt());
    m_card->createAttachmentLabels();
    m_card->setPositionLabel(lblPosizione);
    m_card->setInfoStrip(panInfo);
    m_card->setFirstField(m_fields.first());
    m_card->setSaveTakesFocus(true);

    auto field = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); };
    m_card->addRequired(field("txtDipendente"), warningStart + QStringLiteral("cognome e nome del corriere."));
    m_card->addRequired(field("txtSesso"), warningStart + QStringLiteral("il sesso del corriere (M o F)."));
    m_card->addRequired(field("txtCel"), warningStart + QStringLiteral("il numero di cellulare del corriere."));
    m_card->addRequired(field("txtQualifica"), warningStart + QStringLiteral("la qualifica del corriere."));
    m_card->addRequired(field("txtReparto"), warningStart + QStringLiteral("il reparto del corriere."));

    QList<QWidget*> chain;
    for (QLineEdit* f : std::as_const(m_fields))
        chain.append(f);
    m_card->setEnterChain(chain);
    m_card->highlightWithColours(chain);
    m_card->setDigitsOnly(field("txtCel"));
    m_card->setDigitsOnly(field("txtPartitaIva"));
    for (const char* name : {"txtSesso", "txtCodFisc", "txtIban"})
        m_card->setTypingRule(field(name), CardProtocol::UpperCase | CardProtocol::Trimmed);
    m_card->setTypingRule(field("txtEmail"), CardProtocol::Trimmed);

    struct Hint {
        const char* control;
        const char* text;
    };
    static const Hint hints[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdFile", "Allega file alla scheda."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda."},
        {"cmdStampa", "Stampa la scheda."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"cmdSlideshow", "Esegui lo slide show."},
        {"cmdGuida", "Visualizza la guida."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"btnCaricaFoto", "Carica una foto esistente."},
        {"btnWebcam", "Cattura la foto con una webcam."},
        {"btnSalvaFoto", "Salva la foto su disco."},
        {"btnCancFoto", "Cancella la foto."},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali."},
    };
    for (const Hint& h : hints)
        m_card->setHint(findChild<QWidget*>(QLatin1String(h.control)), QString::fromUtf8(h.text));

    m_card->hooks.afterNew = [this] { clearPhoto(); };
    m_card->hooks.afterDuplicate = [this] {
        clearPhoto(); // the duplicate does not inherit the photo of its source
        return true;
    };
    m_card->hooks.afterSave = [this](qint64 position) { savePhotoOf(position); };
    m_card->hooks.afterLoad = [this](qint64 position) { showPhotoOf(position); };
    m_card->connectCommands();

    auto command = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1String(name)); };
    connect(command("cmdTrova"), &QAbstractButton::clicked, this,
            [this] { SearchEntry::openFind(this, ArchiveKind::Couriers, QStringLiteral("dipendenti")); });
    connect(command("cmdFile"), &QAbstractButton::clicked, this,
            [this] { AttachEntry::openAttachments(this, QStringLiteral("dipendenti")); });
    connect(command("cmdAnteprima"), &QAbstractButton::clicked, this, [this] { PrintEntry::previewCourier(this); });
    connect(command("cmdStampa"), &QAbstractButton::clicked, this, [this] { PrintEntry::printCourier(this); });
    connect(command("cmdSlideshow"), &QAbstractButton::clicked, this, &TfrmDipendenti::cmdSlideshowClick);
    connect(command("cmdGuida"), &QAbstractButton::clicked, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Couriers); });
    connect(command("cmdEsci"), &QAbstractButton::clicked, this, &QWidget::close);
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
    if (chosen.isEmpty())
        return;
    const QImage picture = CourierPhotos::readPicture(chosen);
    if (picture.isNull()) {
        Messages::warning(this, QString::fromUtf8("Attenzione: non è stato possibile leggere il file di immagine "
                                                  "selezionato. La foto della scheda non è stata cambiata."));
        return;
    }
    imgFoto->setPicture(picture);
}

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
    clearPhoto();
}

void TfrmDipendenti::btnZoomFotoClick()
{
    TfrmZoom::showPicture(this, imgFoto->picture());
}

void TfrmDipendenti::btnWebcamClick()
{
    TfrmWebCam::open(this, QStringLiteral("euro_01"));
}

void TfrmDipendenti::cmdSlideshowClick()
{
    TfrmSlideshow_Dipendenti::open(this);
}

// ---- checks and e-mail -----------------------------------------------------------

void TfrmDipendenti::btnCodFiscClick()
{
    const QString value = CardProtocol::textOf(findChild<QLineEdit*>(QStringLiteral("txtCodFisc")));
    if (TaxCodeCheck::windowFor(value) == TaxCodeCheck::Window::PartitaIva)
        ValidatorEntry::checkPartitaIva(this, value);
    else
        ValidatorEntry::checkCodiceFiscale(this, value);
}

void TfrmDipendenti::btnPartitaIvaClick()
{
    ValidatorEntry::checkPartitaIva(this, CardProtocol::textOf(findChild<QLineEdit*>(QStringLiteral("txtPartitaIva"))));
}

void TfrmDipendenti::btnIbanClick()
{
    ValidatorEntry::checkIban(this, CardProtocol::textOf(findChild<QLineEdit*>(QStringLiteral("txtIban"))));
}

void TfrmDipendenti::btnEmailClick()
{
    // Encoded here, so that an address with blanks or accented letters still
    // arrives whole in the mail program.
    const QString address = CardProtocol::textOf(findChild<QLineEdit*>(QStringLiteral("txtEmail")));
    TMisc::Open(QLatin1Char('"') + mailtoUrl(address).toString(QUrl::FullyEncoded) + QLatin1Char('"'));
}

// ---- events -------------------------------------------------------------------------

void TfrmDipendenti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // back from minimised: the card stays as it was
    m_card->newCard();
}

void TfrmDipendenti::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel->move(qMax(0, (width() - panelWidth) / 2), qMax(0, (height() - panelHeight) / 2));
}

void TfrmDipendenti::paintEvent(QPaintEvent*)
{
    CourierPictures::paintGradient(this, QColor::fromRgba(0xFF427AA8));
}
