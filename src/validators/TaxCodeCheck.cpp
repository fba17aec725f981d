/*
 * Sends any non-empty value made only of ASCII digits, whatever its length, to the partita IVA
 * window; "12" goes there, while "" or "12A" go to the codice fiscale window.
 */
#include "validators/TaxCodeCheck.h"

#include <algorithm>

namespace TaxCodeCheck {

Window windowFor(const QString& value)
{
    const bool digitsOnly = !value.isEmpty()
        && std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digitsOnly ? Window::PartitaIva : Window::CodiceFiscale;
}

} // namespace TaxCodeCheck
