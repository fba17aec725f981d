#pragma once
#include <QString>
#include <QUrl>

// Hands a document, a web address or an e-mail address to the desktop to open.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void openUrl(const QUrl& url) = 0;

    static Shell& instance();
    // Installs a replacement (not owned); nullptr restores the desktop.
    static void install(Shell* shell);
};

// The program's one way out to the desktop. The command is a file path in
// double quotation marks, a web address, or a mailto: address in double
// quotation marks. It is turned into a URL, never run through a shell, and
// any failure to open it is ignored: the user sees nothing.
class TMisc {
public:
    static void Open(const QString& command);
    // The URL Open hands over; an invalid QUrl when the command is empty.
    static QUrl UrlFor(const QString& command);
};

// Builds a mailto: URL whose address, subject and body are percent-encoded,
// so that blanks, "&" and accented letters arrive whole.
QUrl mailtoUrl(const QString& address, const QString& subject = QString(), const QString& body = QString());
