#pragma once
#include <QWidget>

class PictureButton;

// The launcher: three apps (couriers, regular customers, deliveries), help,
// about, splash, the maker's site and the way out.
class TfrmAvvio : public QWidget {
    Q_OBJECT
public:
    enum class App { Couriers, Customers, Deliveries };

    explicit TfrmAvvio(QWidget* parent = nullptr);

    static QSize panelSize() { return QSize(995, 692); }

Q_SIGNALS:
    void appRequested(TfrmAvvio::App app);
    void exitRequested();

public Q_SLOTS:
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_panel;
};
