#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>

// Ordini.ini in the program folder: the operator the delivery card remembers
// (section "Ordini", key "Operatore"). Files written by older installations
// are Windows-1252; files written since Qt's settings took over are UTF-8.
// Both read right, and the file is written in Windows-1252 so that an older
// installation sharing the folder still reads it. Other sections and keys are
// kept as they are.
namespace OrderSettings {

QString fileName(); // Ordini.ini in the program folder

// The remembered operator, trimmed; empty when the file or key is missing.
QString operatorName();
// Remembers the operator. False when the file could not be written.
bool setOperatorName(const QString& name);

// The country prefix the WhatsApp link puts before an Italian number
// (section "WhatsApp", key "PrefissoPredefinito"), digits only: "39" when the
// file or key is missing, empty when the key is there with no value.
QString whatsAppPrefix();
QString whatsAppPrefixIn(const QString& iniText);

// The board of deliveries under way colours the minutes since an order past
// two thresholds, section "Consegne": MinutiRitardo (late, 30 when missing)
// and MinutiGrave (seriously late, 60 when missing). A value that is not a
// whole number of minutes above zero counts as missing; a serious threshold
// below the late one is raised to it.
int lateMinutes();
int seriousMinutes();
constexpr int defaultLateMinutes = 30;
constexpr int defaultSeriousMinutes = 60;
// The two thresholds from the file's text, as the getters read them.
QPair<int, int> lateThresholdsIn(const QString& iniText);

// The delivery fee added to an order's total (section "Consegne", key
// "CostoConsegna", euro as written by hand: "2,50"), in cents. A missing,
// empty or unreadable value is no fee: 0.
qint64 deliveryFeeCents();
qint64 deliveryFeeCentsIn(const QString& iniText);

// The same on the file's bytes, for callers and tests that hold them.
QString decode(const QByteArray& bytes); // UTF-8 when valid, Windows-1252 otherwise
QString valueIn(const QString& iniText, const QString& section, const QString& key);
QString withValue(const QString& iniText, const QString& section, const QString& key, const QString& value);

} // namespace OrderSettings
