/*
 * Routes file dialogs through a replaceable object whose default shows Qt's static open and save
 * dialogs.
 */
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {
class RealFileDialogs final : public FileDialogs {
public:
    QString open(QWidget* parent, const Request& request) override
    {
        return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
    }

    QString save(QWidget* parent, const Request& request) override
    {
        QString start = request.folder;
        if (!request.proposedName.isEmpty())
            start = start.isEmpty() ? request.proposedName : QDir(start).filePath(request.proposedName);
        return QFileDialog::getSaveFileName(parent, request.title, start, request.filter);
    }
};

RealFileDialogs realDialogs;
FileDialogs* installed = &realDialogs;
} // namespace

FileDialogs& FileDialogs::instance()
{
    return *installed;
}

void FileDialogs::install(FileDialogs* dialogs)
{
    installed = dialogs ? dialogs : &realDialogs;
}
