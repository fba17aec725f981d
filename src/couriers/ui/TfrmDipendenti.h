#pragma once
#include <QWidget>

class CardProtocol;
class PhotoBox;
class QAbstractButton;
class QLabel;
class QLineEdit;

// The courier card: one record of the courier archive at a time, with the
// courier's photo beside the data. The photo is written as the photo file of
// the record's position on every Save and read back whenever a record is shown.
class TfrmDipendenti : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDipendenti(QWidget* parent = nullptr);

    CardProtocol* protocol() const { return m_card; }

public Q_SLOTS:
    // Shows the record at a 1-based position as navigation does, its photo
    // included; false when it could not be read (the archive error has been shown).
    bool loadRecord(qint64 position);

    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void btnWebcamClick();
    void cmdSlideshowClick();
    void cmdFoglioClick();   // the courier's slip for the courier on the card
    void cmdGiornataClick(); // the courier's day
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnIbanClick();
    void btnEmailClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The tool strip's picture buttons, in the order of their table.
    enum Command {
        Nuovo, Duplica, Salva, Trova, File, Anteprima, Stampa, Primo, Indietro, Avanti, Ultimo, Slideshow,
        Guida, Esci, CommandCount
    };

    void buildToolStrip();
    void buildPhotoArea();
    void buildFields();
    void configureProtocol();
    void showPhotoOf(qint64 position);
    void savePhotoOf(qint64 position);
    void clearPhoto();

    QWidget* m_panel = nullptr;
    CardProtocol* m_card = nullptr;
    PhotoBox* imgFoto = nullptr;
    PhotoBox* imgBianco = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;
    QList<QLineEdit*> m_fields; // in tab order
    QAbstractButton* m_commands[CommandCount] = {};
    QList<QWidget*> m_photoButtons;
};
