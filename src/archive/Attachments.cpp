/*
 * Manages attachment copies in the Documenti_Allegati folder of the program folder: building
 * paths, checking that a stored name cannot leave the folder, turning a chosen file name into one
 * a slot can hold, and copying through QSaveFile. storableName ends with isPlainFileName and falls
 * back to a fixed name, so its result always passes that check.
 */
#include "archive/Attachments.h"

#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
bool isBlank(QChar c)
{
    // Space and every code below it count as blank.
    return c.unicode() <= 32;
}
} // namespace

namespace Attachments {

QString folder()
{
    return ProgramFolder::file(QStringLiteral("Documenti_Allegati")) + QLatin1Char('/');
}

bool ensureFolder()
{
    return QDir().mkpath(folder());
}

QString pathOf(const QString& name)
{
    return folder() + name;
}

bool isPlainFileName(const QString& name)
{
    // A record could hold anything; only a bare name stays inside the folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString storableName(const QString& fileName)
{
    QString name;
    name.reserve(fileName.size());
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        // A surrogate pair is one character outside Windows-1252, so it becomes a single "_"; a
        // lone surrogate falls through to the canEncode test.
        if (c.isHighSurrogate() && i + 1 < fileName.size() && fileName.at(i + 1).isLowSurrogate()) {
            name += QLatin1Char('_'); // one character, two units
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || u == 0x7f;
        if (control || !Windows1252::canEncode(u) || u == '/' || u == '\\')
            name += QLatin1Char('_');
        else
            name += c;
    }
    // Trimming runs after replacement, so by now only the space can be blank: control codes have
    // already become "_".
    while (!name.isEmpty() && isBlank(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && isBlank(name.back()))
        name.chop(1);

    // Each character left is one Windows-1252 byte, so the character count equals the byte count
    // the slot limits.
    if (name.size() > kNameCapacity) {
        // Keep the extension (what the desktop opens the file by) and shorten the rest.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // dot > 0 keeps no extension for a name that starts with its only dot, such as ".profile";
        // an extension over 125 characters is dropped too.
        QString extension = dot > 0 ? name.mid(dot) : QString();
        if (extension.size() > kNameCapacity / 2)
            extension.clear();
        QString base = extension.isEmpty() ? name : name.left(dot);
        // Example: a 260-character name ending ".pdf" keeps 246 characters of its base plus the 4
        // of the extension, 250 in all.
        base.truncate(kNameCapacity - extension.size());
        while (!base.isEmpty() && isBlank(base.back()))
            base.chop(1);
        name = base + extension;
    }
    if (!isPlainFileName(name))
        name = QStringLiteral("allegato");
    return name;
}

bool copyInto(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    while (!in.atEnd()) {
        // The copy runs in 1 MiB blocks, so a large file never sits whole in memory.
        block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    // After cancelWriting, commit returns false and leaves any earlier target untouched, so a read
    // error reports failure.
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    return out.commit();
}

} // namespace Attachments
