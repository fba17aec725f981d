#pragma once
#include "deliveries/Board.h"

#include <QDialog>
#include <QFileSystemWatcher>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QHBoxLayout;
class QTreeView;
class TfrmInterventi;

namespace BoardUi {
class Model;
class View;
struct Pending;
} // namespace BoardUi

// "Consegne in corso": the deliveries under way, courier by courier, kept up
// to date by itself. It reads the archive again in the background whenever
// the file changes (change events, and its size and times looked at every
// second for folders on the network, which send none) and every minute, so
// that the minutes since each order advance; the selection and the scroll
// position stay where they were.
class TfrmConsegneInCorso : public QDialog {
    Q_OBJECT
public:
    // What the board does with a chosen delivery; the card that opens it wires them.
    struct Actions {
        // Shows the delivery card at the record (1-based position).
        std::function<bool(qint64 position)> open;
        // Marks the delivery delivered through the card's save; true when written.
        std::function<bool(qint64 position)> markDelivered;
    };

    explicit TfrmConsegneInCorso(QWidget* opener, Actions actions);
    ~TfrmConsegneInCorso() override;

    // The card's board: opened the first time, shown and raised afterwards.
    static TfrmConsegneInCorso* showFor(TfrmInterventi* card);

    // Roles of the board's model beside Qt::DisplayRole.
    enum Role {
        HeadingRole = Qt::UserRole + 1, // true on a courier's heading row
        PositionRole,                   // a line's 1-based record position
        LatenessRole,                   // int(Board::Lateness) of a line
        MobileRole,                     // a heading's mobile
        CountRole,                      // a heading's count text, "3 consegne"
    };

    QTreeView* view() const;
    QAbstractItemModel* model() const;
    // The record position of the selected line, 0 when none or a heading is selected.
    qint64 selectedPosition() const;
    // Selects the line of a record (and shows it); false when it is not on the board.
    bool selectPosition(qint64 position);
    // The courier of the selected heading or line (for the courier's slip).
    std::optional<Board::CourierId> selectedCourier() const;
    // Adds a command to the button row, after "WhatsApp" (the courier's slip).
    void addCommand(QPushButton* button);
    // Refreshes finished so far, and whether one is under way.
    int refreshCount() const { return m_refreshes; }
    bool isRefreshing() const { return bool(m_running); }

public Q_SLOTS:
    // Reads the archive again in the background; a request while a reading
    // is under way starts one more afterwards.
    void refresh();
    // Opens the card at the selected line's record.
    void openSelected();
    void btnConsegnataClick();
    void btnWhatsAppClick();

Q_SIGNALS:
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startReading();
    void apply(std::shared_ptr<Board::Snapshot> board, bool failed);
    void watchArchive();
    void pollArchive();
    void scheduleMinuteTick();
    void updateCommands();

    Actions m_actions;
    QString m_path;
    BoardUi::Model* m_model;
    BoardUi::View* m_view;
    QLabel* m_lblStato;
    QPushButton* m_btnConsegnata;
    QPushButton* m_btnWhatsApp;
    QPushButton* m_btnFoglio = nullptr; // the chosen courier's slip
    QPushButton* m_btnChiudi;
    QHBoxLayout* m_commands;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_settle;   // gathers a burst of change events into one reading
    QTimer m_minute;
    Board::ArchiveStamp m_stamp;
    std::shared_ptr<BoardUi::Pending> m_running; // the reading under way, if any
    bool m_again = false;
    int m_refreshes = 0;
};
