#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace SearchUi {
// Prints the lines of a list through the list template, with its title.
void printResultList(QWidget* owner, const QString& title, const QStringList& lines);
} // namespace SearchUi
