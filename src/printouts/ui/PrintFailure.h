#pragma once
// How a printout tells the user that the engine failed: an error box with the
// action that failed and the reason, after which the program goes on.
#include <QString>

class QWidget;
class ReportError;

namespace PrintFailure {
enum class Action { Print, Preview, Pdf };
QString text(Action action, const QString& reason);
void show(QWidget* parent, Action action, const ReportError& error);
} // namespace PrintFailure
