/*
 * Builds the credit card check window: windowLayout gives ValidatorWindow its geometry, texts and
 * field rules, and check hands the field text to CartaCredito::check, whose outcome and message
 * the base window shows.
 */
#include "validators/ui/TfrmCarta.h"

#include "validators/CartaCredito.h"

namespace {
ValidatorWindow::Layout windowLayout()
{
    ValidatorWindow::Layout l;
    l.caption = QStringLiteral(" Controllo carta di credito");
    l.client = {519, 254};
    l.panel = {490, 222};
    l.gradientTop = QColor(0x76, 0xA3, 0xC8);
    l.container = {8, 8, 473, 169};
    l.containerBorder = false;
    l.banner = {16, 16, 457, 73};
    l.bannerPicture = QStringLiteral(":/validators/banner_carta.svg");
    l.prompt = {16, 98};
    l.promptText =
        QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo.");
    l.strip = {16, 118, 457, 50};
    l.fieldName = QStringLiteral("txtNumero");
    l.field = {26, 128, 271, 28};
    // The field's limit is taken from CartaCredito rather than written here.
    l.fieldMaxLength = CartaCredito::FieldMaxLength;
    // Digits only, yet still tidied while typing, since tidyWhileTyping keeps its default.
    l.digitsOnly = true;
    l.controlla = {304, 128, 160, 28};
    l.chiudi = {186, 184, 116, 28};
    return l;
}
} // namespace

TfrmCarta::TfrmCarta(QWidget* owner)
    : ValidatorWindow(owner, windowLayout())
{
    setObjectName(QStringLiteral("frmCarta"));
}

CheckResult TfrmCarta::check(const QString& fieldText) const
{
    return CartaCredito::check(fieldText);
}
