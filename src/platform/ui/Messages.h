#pragma once
#include <QString>

class QWidget;

// Every message box the program shows goes through here, with its exact text,
// so that tests can read what the user was told and script the answers.
class Messages {
public:
    enum class Kind { Warning, Information, Error, Question, Caution, Plain };

    virtual ~Messages() = default;
    // Shows a modal box; returns true for "Yes" (questions) or "OK".
    virtual bool show(QWidget* parent, Kind kind, const QString& text) = 0;

    static Messages& instance();
    // Installs a replacement (not owned); nullptr restores the real boxes.
    static void install(Messages* messages);

    // Warnings, information and errors offer OK and Cancel; the answer is not used.
    static void warning(QWidget* parent, const QString& text);
    static void information(QWidget* parent, const QString& text);
    static void error(QWidget* parent, const QString& text);
    // Yes and No; true for Yes.
    static bool question(QWidget* parent, const QString& text);
    // Yes and No where Yes would throw away someone's work (another
    // workstation's change, a card's unsaved typing): No is the default
    // button, so an Enter pressed as the box appears keeps what is there.
    static bool caution(QWidget* parent, const QString& text);
    // A plain box with OK only.
    static void plain(QWidget* parent, const QString& text);
};
