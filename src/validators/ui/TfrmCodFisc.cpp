/*
 * Builds the codice fiscale check window on ValidatorWindow: the layout sets geometry and texts,
 * and check forwards the field text to CodiceFiscale::check.
 */
#include "validators/ui/TfrmCodFisc.h"

#include "validators/CodiceFiscale.h"

namespace {
ValidatorWindow::Layout windowLayout()
{
    ValidatorWindow::Layout l;
    l.caption = QStringLiteral(" Controllo codice fiscale");
    l.client = {478, 254};
    l.panel = {453, 222};
    l.gradientTop = QColor(0x46, 0x82, 0xB4);
    l.container = {8, 8, 437, 169};
    l.banner = {16, 16, 421, 73};
    l.bannerPicture = QStringLiteral(":/validators/banner_codfisc.svg");
    l.prompt = {16, 98};
    l.promptText = QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo.");
    l.strip = {16, 118, 421, 50};
    l.fieldName = QStringLiteral("txtCodFisc");
    // With digitsOnly left at its default, letters can be typed; each typed change is trimmed and
    // upper-cased by the base window, as tidyWhileTyping keeps its default too.
    l.field = {26, 128, 233, 28};
    l.fieldMaxLength = CodiceFiscale::FieldMaxLength;
    l.controlla = {268, 128, 160, 28};
    l.chiudi = {170, 184, 116, 28};
    return l;
}
} // namespace

TfrmCodFisc::TfrmCodFisc(QWidget* owner)
    : ValidatorWindow(owner, windowLayout())
{
    setObjectName(QStringLiteral("frmCodFisc"));
}

CheckResult TfrmCodFisc::check(const QString& fieldText) const
{
    return CodiceFiscale::check(fieldText);
}
