#pragma once
#include <QString>

// Which check the tax-code button of a card (courier or customer) opens. A sole trader's
// tax code is the partita IVA itself, so a code made of digits alone goes to
// the partita IVA check; anything else, an empty field included, to the
// codice fiscale check.
namespace TaxCodeCheck {
enum class Window { CodiceFiscale, PartitaIva };
// value: the field's text, trimmed.
Window windowFor(const QString& value);
} // namespace TaxCodeCheck
