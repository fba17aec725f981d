/*
 * Builds the partita IVA check window on ValidatorWindow, forwarding the field text to
 * PartitaIva::check.
 */
#include "validators/ui/TfrmPartitaIva.h"

#include "validators/PartitaIva.h"

namespace {
ValidatorWindow::Layout windowLayout()
{
    ValidatorWindow::Layout l;
    l.caption = QStringLiteral(" Controllo partita IVA");
    l.client = {480, 254};
    l.panel = {453, 222};
    l.gradientTop = QColor(0x46, 0x82, 0xB4);
    l.container = {8, 8, 437, 169};
    l.banner = {16, 16, 421, 73};
    l.bannerPicture = QStringLiteral(":/validators/banner_partitaiva.svg");
    l.prompt = {16, 98};
    l.promptText = QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo.");
    l.strip = {16, 118, 421, 50};
    // Unlike the other three windows, the strip behind the field gets no wheat frame.
    l.stripBorder = false;
    l.fieldName = QStringLiteral("txtPartitaIva");
    l.field = {26, 128, 233, 28};
    l.fieldMaxLength = PartitaIva::FieldMaxLength;
    // Only digits can be typed or pasted; with at most FieldMaxLength of them, a short entry draws
    // the length warning and a full one is judged.
    l.digitsOnly = true;
    l.tidyWhileTyping = false; // typed as it is: only digits get in anyway
    l.controlla = {268, 128, 160, 28};
    l.chiudi = {170, 184, 116, 28};
    return l;
}
} // namespace

TfrmPartitaIva::TfrmPartitaIva(QWidget* owner)
    : ValidatorWindow(owner, windowLayout())
{
    setObjectName(QStringLiteral("frmPartitaIva"));
}

CheckResult TfrmPartitaIva::check(const QString& fieldText) const
{
    return PartitaIva::check(fieldText);
}
