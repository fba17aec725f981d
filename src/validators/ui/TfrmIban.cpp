/*
 * Builds the IBAN check window on ValidatorWindow, forwarding the field text to Iban::check.
 */
#include "validators/ui/TfrmIban.h"

#include "validators/Iban.h"

namespace {
ValidatorWindow::Layout windowLayout()
{
    ValidatorWindow::Layout l;
    l.caption = QStringLiteral(" Controllo IBAN");
    // The largest of the four windows: its banner is 85 high rather than 73, so the prompt, strip,
    // field and buttons all sit 16 pixels lower than in the others.
    l.client = {608, 270};
    l.panel = {577, 238};
    l.gradientTop = QColor(0x46, 0x82, 0xB4);
    l.container = {8, 8, 561, 185};
    l.banner = {16, 16, 545, 85};
    l.bannerPicture = QStringLiteral(":/validators/banner_iban.svg");
    l.prompt = {16, 114};
    l.promptText = QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo.");
    l.strip = {16, 134, 545, 50};
    l.fieldName = QStringLiteral("txtIban");
    // Letters can be typed and are tidied while typing, as digitsOnly and tidyWhileTyping keep
    // their defaults.
    l.field = {26, 144, 359, 28};
    l.fieldMaxLength = Iban::FieldMaxLength;
    l.controlla = {392, 144, 160, 28};
    l.chiudi = {232, 200, 116, 28};
    return l;
}
} // namespace

TfrmIban::TfrmIban(QWidget* owner)
    : ValidatorWindow(owner, windowLayout())
{
    setObjectName(QStringLiteral("frmIban"));
}

CheckResult TfrmIban::check(const QString& fieldText) const
{
    return Iban::check(fieldText);
}
