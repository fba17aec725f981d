#include "search/ui/RecordHandOff.h"

#include "archive/Records.h"
#include "archive/TArchivio.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
template <class R>
R readRecord(qint64 position)
{
    R record;
    TArchivio archive(R::Layout());
    archive.OpenOrCreate();
    archive.Seek(position - 1);
    archive.ReadRecord(record);
    archive.Close();
    return record;
}
} // namespace

namespace RecordHandOff {

bool load(QWidget* card, qint64 position)
{
    if (!card)
        return false;
    bool loaded = false;
    QMetaObject::invokeMethod(card, "loadRecord", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                              Q_ARG(qint64, position));
    return loaded;
}

void setControlText(QWidget* card, const char* name, const QString& text)
{
    QWidget* control = card->findChild<QWidget*>(QLatin1String(name));
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

void importCustomer(QWidget* card, qint64 position)
{
    if (!card)
        return;
    const auto r = readRecord<TSchedaCliente>(position);
    setControlText(card, "txtUtente", r.text(TSchedaCliente::Cliente));
    setControlText(card, "txtCelUte", r.text(TSchedaCliente::TelCel));
    setControlText(card, "txtLuogo",
                   r.text(TSchedaCliente::IndirizzoRes) + QStringLiteral("  ") + r.text(TSchedaCliente::ComuneRes));
}

void importCourier(QWidget* card, qint64 position)
{
    if (!card)
        return;
    const auto r = readRecord<TSchedaDipendente>(position);
    setControlText(card, "txtTecnico", r.text(TSchedaDipendente::Dipendente));
    setControlText(card, "txtCelTec", r.text(TSchedaDipendente::Cel));
}

} // namespace RecordHandOff
