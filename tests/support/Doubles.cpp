/*
 * Each double makes itself the process-wide implementation of its seam in its constructor and
 * removes itself by installing nullptr in its destructor, so it serves calls only while it exists.
 * The scripted doubles record every call and take answers from lists the test fills beforehand.
 * TestWorld ties them together: its members are built before its constructor body runs, which then
 * points the program folder at its temporary directory and applies the formats. Its destructor
 * clears the program folder before those members are destroyed.
 */
#include "support/Doubles.h"

#include "platform/Formats.h"
#include "platform/ProgramFolder.h"

FakeClock::FakeClock(const QDateTime& now)
    : m_now(now)
{
    Clock::install(this);
}

FakeClock::~FakeClock()
{
    Clock::install(nullptr);
}

RecordingShell::RecordingShell()
{
    Shell::install(this);
}

RecordingShell::~RecordingShell()
{
    Shell::install(nullptr);
}

ScriptedMessages::ScriptedMessages()
{
    Messages::install(this);
}

ScriptedMessages::~ScriptedMessages()
{
    Messages::install(nullptr);
}

bool ScriptedMessages::show(QWidget*, Kind kind, const QString& text)
{
    shown.append({kind, text});
    // The box is appended before the callback runs, so onShow already finds it as the last entry
    // of shown.
    if (onShow)
        onShow(shown.last());
    // Boxes that are neither questions nor cautions report true and leave the answer queue
    // untouched.
    if (kind != Kind::Question && kind != Kind::Caution)
        return true;
    if (answers.isEmpty()) {
        ++unexpected;
        return false;
    }
    // Answers are used oldest first: queuing true, then false, answers the first question Yes and
    // the second No.
    return answers.takeFirst();
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const Shown& s : shown)
        result.append(s.text);
    return result;
}

ScriptedFileDialogs::ScriptedFileDialogs()
{
    FileDialogs::install(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    FileDialogs::install(nullptr);
}

QString ScriptedFileDialogs::open(QWidget*, const Request& request)
{
    openRequests.append(request);
    // An empty queue gives an empty string, which the caller reads as a cancelled dialog.
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedFileDialogs::save(QWidget*, const Request& request)
{
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

TestWorld::TestWorld()
{
    // dir is the first member, so it already exists here and its path is the test's program
    // folder.
    ProgramFolder::set(dir.path());
    // What the program's start-up sets for the whole run.
    Formats::apply();
}

TestWorld::~TestWorld()
{
    ProgramFolder::set(QString());
}

QString TestWorld::folder() const
{
    return ProgramFolder::path();
}
