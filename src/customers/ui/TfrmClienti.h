#pragma once
#include "archive/Records.h"
#include "archive/ui/CardProtocol.h"
#include "customers/CustomerCard.h"

#include <QHash>
#include <QWidget>

class CommandImage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The regular-customer card: one customer of Contatti.pro at a time, typed,
// saved, duplicated and browsed, built from CustomerCard's description.
class TfrmClienti : public QWidget {
    Q_OBJECT
public:
    explicit TfrmClienti(QWidget* parent = nullptr);

    // The card as it would be stored: every text trimmed and cut to its
    // capacity (provinces to two characters), the recontact flag as "Sì" or
    // "No", the attachment labels into the attachment fields.
    void storeInto(TSchedaCliente& record) const;
    // Shows a record as navigation does and sets the position label.
    void showRecord(const TSchedaCliente& record, qint64 position);

    // The text control of a typed field (an edit, or a province drop-down's
    // edit part); nullptr for an unknown name.
    QLineEdit* textField(const QString& control) const;
    CardProtocol* protocol() const { return m_card; }

public Q_SLOTS:
    // Shows the record at a 1-based position as navigation does; false when it
    // could not be read (the archive error has been shown).
    bool loadRecord(qint64 position);

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdRicontattaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnIbanClick();
    void btnCartaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel();
    void buildSections();
    void buildFields();
    void buildCommands();
    void buildNavigation();
    void describeCard();
    CommandImage* addCommand(const QString& name, const QString& picture, const QRect& geometry,
                             void (TfrmClienti::*handler)());
    QLabel* addDecoration(const QString& name, const QString& resource, const QRect& geometry);
    void storeExtra(Record& record) const;
    void FormShow();
    QString trimmedText(int field) const;

    CardProtocol* m_card = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_info = nullptr;      // panInfo
    QLabel* m_position = nullptr;  // lblPosizione
    QCheckBox* m_recontact = nullptr;
    QHash<QString, QLineEdit*> m_edits;      // every typed field by control name
    QHash<QString, QComboBox*> m_provinces;  // txtProvNasc, txtProvRes
    QHash<QString, QWidget*> m_highlights;   // control name -> its eff rectangle
    QHash<const QObject*, const CustomerCard::Field*> m_fieldOf; // each typed control and edit part
    QList<QWidget*> m_hinted;                // controls with a hint, as created
    CardProtocol::Commands m_commands;       // the protocol's own commands
};
