/*
 * Turns the program's open commands into URLs and passes them to the installed Shell, by default
 * the desktop opener. Mailto and web addresses are told apart by their prefix; anything else
 * becomes a local file URL.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace {
class DesktopShell final : public Shell {
public:
    void openUrl(const QUrl& url) override
    {
        // An empty command yields an invalid URL, which is dropped here.
        if (url.isValid())
            QDesktopServices::openUrl(url); // result ignored on purpose
    }
};

DesktopShell desktopShell;
Shell* installed = &desktopShell;

QString unquoted(QString text)
{
    text = text.trimmed();
    // Only one pair of surrounding quotes is removed, with the blanks inside them.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}
} // namespace

Shell& Shell::instance()
{
    return *installed;
}

void Shell::install(Shell* shell)
{
    installed = shell ? shell : &desktopShell;
}

QUrl TMisc::UrlFor(const QString& command)
{
    const QString text = unquoted(command);
    if (text.isEmpty())
        return QUrl();
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        // A mailto: that is already encoded stays as it is; a plain one is encoded now.
        QUrl url(text, QUrl::TolerantMode);
        // A mailto: that QUrl rejects is rebuilt from all the text after the prefix, taken as the
        // address.
        return url.isValid() ? url : mailtoUrl(text.mid(7));
    }
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        return QUrl(text, QUrl::TolerantMode);
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QLatin1String("https://") + text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(text);
}

void TMisc::Open(const QString& command)
{
    Shell::instance().openUrl(UrlFor(command));
}

QUrl mailtoUrl(const QString& address, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    QUrlQuery query;
    auto encoded = [](const QString& value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), encoded(subject));
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), encoded(body));
    // Subject and body are percent-encoded before joining, so an "&" or "=" inside them cannot
    // split the query; with neither, no query is set.
    if (!query.isEmpty())
        url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}
