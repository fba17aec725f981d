#pragma once
#include "deliveries/Board.h"
#include "deliveries/PriceList.h"

#include <QDialog>
#include <QFileSystemWatcher>
#include <QTimer>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace ListinoUi {
class Model;
}

// "Listino prezzi": the shop's products, kept in Listino.pro and shared by the
// workstations. The list on the left is found by name as the operator types
// and narrowed by category; the product chosen is shown on the right, where
// New, Edit and Duplicate let it be typed and Save stores it. Another
// workstation's change to the product since it was shown is overwritten only
// after asking, as on the cards. The list reads the file again by itself when
// another workstation writes it.
class TfrmListino : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListino(QWidget* opener = nullptr);
    ~TfrmListino() override;

    // The one price list window: opened over `owner` the first time, shown and
    // raised afterwards.
    static void showFor(QWidget* owner);
    static TfrmListino* current();

    // The list as shown, and the record position of its selected product (0 when none).
    QTreeView* view() const { return m_view; }
    QAbstractItemModel* model() const;
    qint64 selectedPosition() const;
    bool selectPosition(qint64 position);
    bool editing() const { return m_editing; }
    int refreshCount() const { return m_refreshes; }

    // Columns of the list.
    enum Column { ColName, ColCategory, ColPrice, ColOnSale, ColumnCount };

    QLineEdit* txtTrova;
    QComboBox* cboFiltroCategoria;
    QCheckBox* chkNonInVendita;
    QLineEdit* txtProdotto;
    QComboBox* cboCategoria;
    QLineEdit* txtPrezzo;
    QCheckBox* chkInVendita;
    QPushButton* cmdNuovo;
    QPushButton* cmdModifica;
    QPushButton* cmdDuplica;
    QPushButton* cmdElimina;
    QPushButton* cmdStampa;
    QPushButton* cmdEsporta;
    QPushButton* cmdSalva;
    QPushButton* cmdAnnulla;
    QPushButton* cmdChiudi;
    QLabel* lblStato;

public Q_SLOTS:
    // Reads the file again, keeping the selection where it was.
    void refresh();
    void cmdNuovoClick();
    void cmdModificaClick();
    void cmdDuplicaClick();
    bool cmdSalvaClick();
    void cmdAnnullaClick();
    void cmdEliminaClick();
    void cmdStampaClick();
    void cmdEsportaClick();

Q_SIGNALS:
    void refreshed();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(qint64 keepPosition);
    void showSelected();
    void showProduct(const PriceList::Product& product);
    void beginEditing(qint64 position, const QByteArray& expected);
    void endEditing();
    void updateCommands();
    void setStatus(const QString& text, bool problem = false);
    bool editorChanged() const;
    bool mayDropEditing();
    void fillCategories();
    const PriceList::Entry* entryAt(qint64 position) const;
    void watchFile();
    void pollFile();

    QString m_path;
    ListinoUi::Model* m_model;
    QTreeView* m_view;
    QWidget* m_editor;
    QList<PriceList::Entry> m_entries; // every product not deleted, in file order
    bool m_editing = false;
    qint64 m_editPosition = 0;   // 0 for a product not yet stored
    QByteArray m_editBytes;      // the record as read when editing began
    PriceList::Product m_shown;  // what the editor showed when editing began
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_settle;
    Board::ArchiveStamp m_stamp;
    int m_refreshes = 0;
};
