#include "validators/ui/ValidatorEntry.h"

#include "archive/ShortText.h"
#include "validators/ui/TfrmCarta.h"
#include "validators/ui/TfrmCodFisc.h"
#include "validators/ui/TfrmIban.h"
#include "validators/ui/TfrmPartitaIva.h"

#include <QLineEdit>

namespace {
// A fresh window owned by the opener, holding the value, shown modally and
// destroyed when it closes: nothing of it survives to the next opening.
template <class Window>
void openWith(QWidget* opener, const QString& value)
{
    Window window(opener);
    window.field()->setText(ShortText::trimmed(value));
    window.exec();
}
} // namespace

namespace ValidatorEntry {
void checkCodiceFiscale(QWidget* opener, const QString& value)
{
    openWith<TfrmCodFisc>(opener, value);
}

void checkPartitaIva(QWidget* opener, const QString& value)
{
    openWith<TfrmPartitaIva>(opener, value);
}

void checkIban(QWidget* opener, const QString& value)
{
    openWith<TfrmIban>(opener, value);
}

void checkCarta(QWidget* opener, const QString& value)
{
    openWith<TfrmCarta>(opener, value);
}
} // namespace ValidatorEntry
