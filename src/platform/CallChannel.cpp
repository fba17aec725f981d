#include "platform/CallChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {
// A request longer than this is no telephone number.
constexpr qsizetype kMaxRequest = 256;
// A caller that connects and says nothing is let go after this long.
constexpr int kIdleMs = 5000;

QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool holdsDigit(const QString& text)
{
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}
} // namespace

namespace CallChannel {

QString serverName(const QString& folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(folder).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("velorama-calls-") + QString::fromLatin1(hash.left(24));
}

Delivery send(const QString& folder, const QString& number, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(folder));
    if (!socket.waitForConnected(timeoutMs))
        return Delivery::NoProgram;
    socket.write(QByteArray("CALL " + number.trimmed().toUtf8() + '\n'));
    if (!socket.waitForBytesWritten(timeoutMs))
        return Delivery::NoAnswer;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kMaxRequest) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return answer.startsWith("OK\n") ? Delivery::Taken : Delivery::NoAnswer;
}

} // namespace CallChannel

CallListener::CallListener(QObject* parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Only the user running the program may hand it calls.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CallListener::accept);
}

CallListener::~CallListener() = default;

bool CallListener::listen(const QString& folder)
{
    m_server->close();
    const QString name = CallChannel::serverName(folder);
    // Someone answering there is another copy of the program: it keeps the
    // calls. (Listening would not fail by itself: with access options the
    // socket is made aside and moved into place over whatever is there.)
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return false;
    }
    // A socket nobody answers on was left by a copy that ended without closing it.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

bool CallListener::isListening() const
{
    return m_server->isListening();
}

QString CallListener::serverName() const
{
    return m_server->serverName();
}

void CallListener::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kIdleMs, socket, [socket] { socket->abort(); });
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            const qsizetype end = request->indexOf('\n');
            if (end < 0) {
                if (request->size() > kMaxRequest)
                    socket->abort();
                return;
            }
            const QString line = QString::fromUtf8(request->left(end)).trimmed();
            request->clear();
            const QString number = line.startsWith(QLatin1String("CALL ")) ? line.mid(5).trimmed() : QString();
            if (number.isEmpty() || number.size() > kMaxRequest || !holdsDigit(number)) {
                socket->write("NO\n");
                socket->disconnectFromServer();
                return;
            }
            // Answered first, so the caller is not kept waiting by whatever the number sets off.
            socket->write("OK\n");
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT callArrived(number);
        });
    }
}
