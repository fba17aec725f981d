#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window, the program's main window: one password, no user names.
class TfrmPassword : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    // Back from the change-password window: empty field, focus in it.
    void clearPassword();

Q_SIGNALS:
    void loggedIn();
    void changePasswordRequested();
    void exitRequested();

public Q_SLOTS:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateOk();

    QLabel* lblRigo05;
    QLineEdit* txtPassword;
    QFrame* effPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QLabel* lblMemory;
    bool m_leaving = false;
};
