#pragma once
// Test doubles for the platform seams. Each records every call; answers are
// queued by the test. A question nobody queued an answer for is recorded as
// unexpected (see ScriptedMessages::unexpected) and answered "No", so a test
// never hangs on a real modal box.
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& now = QDateTime(QDate(2024, 3, 15), QTime(14, 7, 0)));
    ~FakeClock() override;
    QDateTime currentDateTime() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

class RecordingShell final : public Shell {
public:
    RecordingShell();
    ~RecordingShell() override;
    void openUrl(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

class ScriptedMessages final : public Messages {
public:
    struct Shown {
        Kind kind;
        QString text;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;
    bool show(QWidget* parent, Kind kind, const QString& text) override;

    void answerNext(bool yes) { answers.append(yes); }
    // Runs while the next box is "shown", before it returns (to inspect state).
    std::function<void(const Shown&)> onShow;

    QList<Shown> shown;
    QList<bool> answers;
    int unexpected = 0; // questions with no queued answer

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    Kind lastKind() const { return shown.isEmpty() ? Kind::Plain : shown.last().kind; }
    QStringList texts() const;
    void clear() { shown.clear(); }
};

class ScriptedFileDialogs final : public FileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    QString open(QWidget* parent, const Request& request) override;
    QString save(QWidget* parent, const Request& request) override;

    QStringList openAnswers;  // consumed in order; empty queue = cancel
    QStringList saveAnswers;
    QList<Request> openRequests;
    QList<Request> saveRequests;
};

// A fresh program folder for one test, with every seam replaced by a double.
class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    QString folder() const; // with trailing separator
    QString file(const QString& name) const { return folder() + name; }

    QTemporaryDir dir;
    FakeClock clock;
    RecordingShell shell;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
};
