#pragma once
#include <QString>

// The help text: 38 paragraphs, of which each card shows its own range.
enum class HelpTopic { General, Deliveries, Couriers, Customers };

namespace HelpText {
QString title(HelpTopic topic);   // e.g. "App Gestione Vadodivo"
QString text(HelpTopic topic);    // paragraphs joined by CR LF CR LF
QString paragraph(int number);    // 1..38
} // namespace HelpText
