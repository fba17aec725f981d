#include "report/ReportText.h"

#include "platform/Clock.h"
#include "platform/Formats.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace {
// A device of exactly 96 dpi for measuring; fonts then measure in report units.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(Units::perInch / 0.0254));
        image.setDotsPerMeterY(qRound(Units::perInch / 0.0254));
        return image;
    }();
    return device;
}

QFontMetricsF metrics(const ReportFont& font)
{
    return QFontMetricsF(ReportText::font(font), &measuringDevice());
}
} // namespace

namespace ReportText {

QFont font(const ReportFont& look)
{
    QFont f(look.family);
    f.setPointSizeF(look.pointSize);
    f.setBold(look.bold);
    f.setStyleHint(look.family.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ? QFont::TypeWriter
                                                                                        : QFont::SansSerif);
    // Report text is laid out once and drawn on devices of every resolution:
    // glyph positions must scale exactly, without hinting to pixels.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QFont fontForDevice(const ReportFont& look, double deviceDpi)
{
    // The painter already scales 1/96 inch to device pixels; the device would
    // scale points by its own resolution once more, so the size is divided back.
    QFont f = font(look);
    f.setPointSizeF(look.pointSize * Units::perInch / deviceDpi);
    return f;
}

double lineHeight(const ReportFont& font)
{
    return metrics(font).height();
}

double ascent(const ReportFont& font)
{
    return metrics(font).ascent();
}

double width(const ReportFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text);
}

QStringList wrap(const QStringList& lines, const ReportFont& font, double available)
{
    const QFontMetricsF fm = metrics(font);
    QStringList result;
    for (const QString& line : lines) {
        if (fm.horizontalAdvance(line) <= available) {
            result.append(line);
            continue;
        }
        QString current;
        const QStringList words = line.split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= available || candidate.isEmpty()) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty())
                result.append(current);
            current = word;
            // A single word wider than the box goes on in pieces.
            while (current.size() > 1 && fm.horizontalAdvance(current) > available) {
                int fit = current.size() - 1;
                while (fit > 1 && fm.horizontalAdvance(current.left(fit)) > available)
                    --fit;
                result.append(current.left(fit));
                current = current.mid(fit);
            }
        }
        result.append(current);
    }
    return result;
}

QString evaluate(const QString& text)
{
    static const QRegularExpression expression(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    QString result;
    qsizetype done = 0;
    auto it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(done, match.capturedStart() - done);
        const QString name = match.captured(1).trimmed();
        if (name.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
            result += Formats::date(Clock::now().date());
        else
            result += match.captured(0);
        done = match.capturedEnd();
    }
    result += text.mid(done);
    return result;
}

} // namespace ReportText
