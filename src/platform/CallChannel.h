#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// Incoming telephone calls reach the running program through a local socket
// named after its program folder: the exchange (or a script reading it) runs
// `velorama-cli call NUMBER`, which hands the number to the program started
// from the same folder. On the wire: the client sends "CALL <number>\n" in
// UTF-8, the program answers "OK\n" once it has taken the number.
namespace CallChannel {

// The socket's name for a program folder: the same for every spelling of the
// folder (relative, with "..", through a symbolic link).
QString serverName(const QString& folder);

enum class Delivery {
    Taken,     // the program took the number
    NoProgram, // no program from that folder is listening
    NoAnswer,  // a program is there but did not take the number in time
};

// Hands a number to the program of that folder and waits for its answer.
Delivery send(const QString& folder, const QString& number, int timeoutMs = 5000);

} // namespace CallChannel

// The program's end of the channel: listens while the program runs and
// announces each number that arrives.
class CallListener : public QObject {
    Q_OBJECT
public:
    explicit CallListener(QObject* parent = nullptr);
    ~CallListener() override;

    // Starts listening for that program folder; false when another program
    // from the same folder already listens, or the socket cannot be made. A
    // socket left behind by a program that ended without closing it is
    // taken over.
    bool listen(const QString& folder);
    bool isListening() const;
    QString serverName() const;

Q_SIGNALS:
    // A number handed over by a caller (as sent, trimmed; it holds a digit).
    void callArrived(const QString& number);

private:
    void accept();

    QLocalServer* m_server;
};
