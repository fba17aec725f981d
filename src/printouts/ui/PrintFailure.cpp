/*
 * Builds the text of the error box shown when a printout fails: a fixed heading for the failed
 * action, then the engine's reason after two line breaks when there is one.
 */
#include "printouts/ui/PrintFailure.h"

#include "platform/ui/Messages.h"
#include "report/ReportModel.h"

namespace PrintFailure {

QString text(Action action, const QString& reason)
{
    QString head;
    // The switch covers all three actions, so each valid Action gets a heading.
    switch (action) {
    case Action::Print:
        head = QStringLiteral("Attenzione: la stampa non è andata a buon fine.");
        break;
    case Action::Preview:
        head = QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");
        break;
    case Action::Pdf:
        head = QStringLiteral("Attenzione: l'esportazione della scheda in PDF non è andata a buon fine.");
        break;
    }
    return reason.isEmpty() ? head : head + QStringLiteral("\n\r\n\r") + reason;
}

void show(QWidget* parent, Action action, const ReportError& error)
{
    Messages::error(parent, text(action, error.message()));
}

} // namespace PrintFailure
