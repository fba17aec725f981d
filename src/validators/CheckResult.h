#pragma once
#include <QString>

// What a check window does after "Controlla": it shows one message and then
// either closes (the code was judged valid or not) or stays open so that the
// operator can correct a code of the wrong length.
struct CheckResult {
    enum class Outcome { Valid, Invalid, KeepOpen };

    Outcome outcome = Outcome::KeepOpen;
    QString message; // exactly as the box shows it, line breaks included

    // A valid code is reported as information; everything else as a warning.
    bool isWarning() const { return outcome != Outcome::Valid; }
};

namespace Validators {
// Upper case one character at a time, so that the length never changes
// (a whole-string conversion would turn "ß" into "SS").
QString upperCased(const QString& text);
} // namespace Validators
