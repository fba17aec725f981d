#pragma once
#include <QString>

class QWidget;

// File-open and file-save dialogs behind a seam, so tests can answer them.
// An empty result means the user cancelled.
class FileDialogs {
public:
    struct Request {
        QString title;
        QString filter;        // "Label (*.a *.b);;Label (*)"
        QString folder;        // starting folder; may be empty
        QString proposedName;  // save dialogs: the name offered
    };

    virtual ~FileDialogs() = default;
    virtual QString open(QWidget* parent, const Request& request) = 0;
    // Asks before replacing an existing file.
    virtual QString save(QWidget* parent, const Request& request) = 0;

    static FileDialogs& instance();
    // Installs a replacement (not owned); nullptr restores the real dialogs.
    static void install(FileDialogs* dialogs);
};
