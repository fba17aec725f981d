#pragma once
#include "archive/Records.h"
#include "deliveries/OrderLines.h"

#include <QPointer>
#include <QWidget>

class CallerLookup;
class CardProtocol;
class CommandImage;
class LastOrdersPanel;
class ProductPicker;
class QMenu;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The delivery card: one telephone order per card, stored in
// Archivio_Vadodivo.pro, with the remembered operator, the date calendar,
// the import arrows and the WhatsApp request to the courier.
class TfrmInterventi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInterventi(QWidget* parent = nullptr);

    CardProtocol* protocol() const { return m_card; }
    CallerLookup* callerLookup() const { return m_callerLookup; }
    LastOrdersPanel* lastOrders() const { return m_lastOrders; }
    // The product picker while it is open; nullptr otherwise.
    ProductPicker* productPicker() const;
    // The order's total as the card shows it, from the prices read last.
    OrderTotal orderTotal() const;

public Q_SLOTS:
    // Shows the record at a 1-based position as navigation does; false when it
    // could not be read (the archive error has been shown).
    bool loadRecord(qint64 position);
    // Opens the date-import calendar (impData, or typing in the date field).
    void openCalendar();
    // Checks the card and hands the WhatsApp link to the desktop.
    void btnWhatsAppClick();
    // The import arrows' hand-off: the customer's or the courier's values
    // into the card's fields; the position shown stays.
    void importCustomer(const TSchedaCliente& customer);
    void importCourier(const TSchedaDipendente& courier);
    // An incoming call: a new card with the caller's number, looked up in the
    // customer archive (see CallerLookup).
    void takeCall(const QString& number);
    // F8 and the button beside the customer's mobile: the customer's last orders.
    void btnUltimiOrdiniClick();
    // The button beside the place: the place on OpenStreetMap.
    void btnMappaClick();
    // F4 and the button beside the products: the picker on the price list.
    void btnProdottiClick();
    // A way of payment chosen beside "Pagamento": the payment becomes the
    // order's total and the way, "€ 18,50 - contanti" (the way alone while
    // nothing is priced). False, with a warning, when it would not fit.
    bool choosePayment(const QString& method);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tool strip's picture buttons, in the order of their table.
    enum Command {
        Nuovo, Duplica, Salva, Trova, File, Stampa, Primo, Indietro, Avanti, Ultimo, Esporta, Pendenti,
        Consegne, Listino, Guida, Esci, CommandCount
    };

    void buildToolStrip();
    void buildFields();
    void buildDecorations();
    void configureProtocol();
    void buildLastOrders();
    void resetDateAndTime();
    void readOperator();
    void writeOperator();
    void typeTimeDigit(QComboBox* box, const QString& text);
    void buildOrderCommands();
    void readPrices();
    void showTotal();
    void paymentFollowsTotal();
    void askOtherPayment();

    QWidget* m_panel = nullptr;
    CardProtocol* m_card = nullptr;
    QAbstractButton* m_commands[CommandCount] = {};

    QLineEdit* txtData = nullptr;
    QComboBox* txtOre = nullptr;
    QComboBox* txtMinuti = nullptr;
    QLineEdit* txtOperatore = nullptr;
    QLineEdit* txtUtente = nullptr;
    QLineEdit* txtCelUte = nullptr;
    QLineEdit* txtGuasto = nullptr;
    QLineEdit* txtLuogo = nullptr;
    QLineEdit* txtTipo = nullptr;
    QLineEdit* txtTecnico = nullptr;
    QLineEdit* txtCelTec = nullptr;
    QLineEdit* txtNote = nullptr;
    QCheckBox* chkTerminato = nullptr;
    QLabel* lblOra = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;
    QString m_typedDigits;    // the hour or minute digits typed so far
    CallerLookup* m_callerLookup = nullptr;
    QList<QWidget*> m_hinted; // the import arrows, the WhatsApp, last-orders and map buttons
    LastOrdersPanel* m_lastOrders = nullptr;
    // The price list and delivery fee, read when the card is shown, on New,
    // on each record shown and when the picker opens.
    OrderPrices m_prices;
    QLabel* lblTotale = nullptr;
    QAbstractButton* btnProdotti = nullptr;
    QAbstractButton* btnPagamento = nullptr;
    QMenu* mnuPagamento = nullptr;
    QPointer<ProductPicker> m_picker;
};
