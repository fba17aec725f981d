#include "report/ReportModel.h"

#include "report/ReportText.h"

#include <QtMath>
#include <algorithm>

bool sameObjectName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - u'a' + u'A');
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - u'a' + u'A');
        if (x != y)
            return false;
    }
    return true;
}

void TReportText::setText(const QString& text)
{
    m_lines.clear();
    if (text.isEmpty())
        return;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = normalised.split(QLatin1Char('\n'));
}

void TReportPicture::setPicture(const QImage& picture)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        throw ReportError(QString::fromUtf8("L'immagine dell'oggetto %1 è vuota o illeggibile.").arg(name()));
    // Every output draws from one plain format; a picture that cannot be
    // converted is one the engine cannot take.
    QImage converted = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                         : QImage::Format_RGB32);
    if (converted.isNull())
        throw ReportError(QString::fromUtf8("L'immagine dell'oggetto %1 non può essere elaborata.").arg(name()));
    m_picture = converted;
}

TReportBand::TReportBand(Role role, QString name, double height)
    : TReportObject(Kind::Band, std::move(name), QRectF(0, 0, 0, height))
    , m_role(role)
{
}

TReportText& TReportBand::addText(std::unique_ptr<TReportText> text)
{
    TReportText& ref = *text;
    m_children.push_back(std::move(text));
    return ref;
}

bool TReportBand::removeChild(const TReportObject* object)
{
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [object](const auto& child) { return child.get() == object; });
    if (it == m_children.end())
        return false;
    m_children.erase(it);
    return true;
}

QPageLayout TReportPage::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

QSizeF TReportPage::printableSize() const
{
    const double paperW = orientation == QPageLayout::Portrait ? 210 : 297;
    const double paperH = orientation == QPageLayout::Portrait ? 297 : 210;
    return QSizeF(Units::mm(paperW - 2 * marginMm), Units::mm(paperH - 2 * marginMm));
}

bool TReportPage::remove(const TReportObject* object)
{
    auto it = std::find_if(m_objects.begin(), m_objects.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it != m_objects.end()) {
        m_objects.erase(it);
        return true;
    }
    for (const auto& o : m_objects)
        if (o->kind() == TReportObject::Kind::Band && static_cast<TReportBand&>(*o).removeChild(object))
            return true;
    return false;
}

TReportObject* TReport::FindObject(const QString& name) const
{
    for (const auto& object : m_page.objects()) {
        if (sameObjectName(object->name(), name))
            return object.get();
        if (object->kind() == TReportObject::Kind::Band)
            for (const auto& child : static_cast<const TReportBand&>(*object).children())
                if (sameObjectName(child->name(), name))
                    return child.get();
    }
    return nullptr;
}

namespace {
template <class T> T& required(const TReport& report, const QString& name, const char* kind)
{
    if (T* object = report.find<T>(name))
        return *object;
    throw ReportError(QStringLiteral("Il modello di stampa \"%1\" non contiene %2 %3.")
                          .arg(report.name(), QString::fromUtf8(kind), name));
}
} // namespace

TReportText& TReport::text(const QString& name) const
{
    return required<TReportText>(*this, name, "la casella di testo");
}

TReportPicture& TReport::picture(const QString& name) const
{
    return required<TReportPicture>(*this, name, "l'immagine");
}

TReportBand& TReport::band(const QString& name) const
{
    return required<TReportBand>(*this, name, "la banda");
}

bool TReport::RemoveObject(const QString& name)
{
    TReportObject* object = FindObject(name);
    return object && m_page.remove(object);
}

// ---------------------------------------------------------------------------
// Layout

namespace {

struct LaidText {
    QStringList lines;
    double firstTop = 0; // relative to the box's top
    double pitch = 0;
};

LaidText layText(const TReportText& text, double boxHeight)
{
    LaidText laid;
    QStringList lines = text.lines();
    if (text.expressions)
        for (QString& line : lines)
            line = ReportText::evaluate(line);
    if (text.wordWrap)
        lines = ReportText::wrap(lines, text.font, text.width() - 2 * ReportText::gapX);
    laid.lines = lines;
    laid.pitch = text.linePitch > 0 ? text.linePitch : ReportText::lineHeight(text.font);
    if (text.vAlign == TReportText::VAlign::Centre)
        laid.firstTop = (boxHeight - laid.pitch * lines.size()) / 2;
    else
        laid.firstTop = text.linePitch > 0 ? 0 : ReportText::gapY; // a set pitch holds its own leading
    return laid;
}

PreparedItem textItem(const TReportText& text, const QRectF& rect, const QStringList& lines, double firstTop,
                      double pitch)
{
    PreparedItem item;
    item.kind = PreparedItem::Kind::Text;
    item.rect = rect;
    item.fill = text.fill;
    item.lines = lines;
    item.font = text.font;
    item.hAlign = text.hAlign;
    item.vAlign = TReportText::VAlign::Top; // the lines' place is settled here
    item.textTop = firstTop;
    item.pitch = pitch;
    return item;
}

void placeObject(const TReportObject& object, QList<PreparedItem>& items)
{
    switch (object.kind()) {
    case TReportObject::Kind::Text: {
        const auto& text = static_cast<const TReportText&>(object);
        const LaidText laid = layText(text, text.height());
        items.append(textItem(text, text.rect(), laid.lines, laid.firstTop, laid.pitch));
        break;
    }
    case TReportObject::Kind::Shape: {
        const auto& shape = static_cast<const TReportShape&>(object);
        PreparedItem item;
        item.kind = PreparedItem::Kind::Rect;
        item.rect = shape.rect();
        item.fill = shape.fill;
        item.outline = shape.outline;
        items.append(item);
        break;
    }
    case TReportObject::Kind::Line: {
        PreparedItem item;
        item.kind = PreparedItem::Kind::Line;
        item.rect = object.rect();
        item.outline = Qt::black;
        items.append(item);
        break;
    }
    case TReportObject::Kind::Picture: {
        const auto& picture = static_cast<const TReportPicture&>(object);
        PreparedItem item;
        item.kind = PreparedItem::Kind::Picture;
        item.rect = picture.rect();
        item.picture = picture.picture();
        // More pixels than paper can show (300 dpi) only slow the outputs down.
        const QSize most(qCeil(picture.width() / Units::perInch * 300), qCeil(picture.height() / Units::perInch * 300));
        if (!item.picture.isNull() && (item.picture.width() > most.width() || item.picture.height() > most.height())
            && !most.isEmpty())
            item.picture = item.picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        item.centred = picture.centred;
        items.append(item);
        break;
    }
    case TReportObject::Kind::Band:
        break;
    }
}

// Stacks the bands on as many pages as they need.
class BandLayout {
public:
    BandLayout(const TReportPage& page, QList<PreparedPage>& pages)
        : m_layout(page.pageLayout()), m_pageHeight(page.printableSize().height()), m_pages(pages)
    {
    }

    void startFirstPage(const TReportPage& page)
    {
        m_pages.append(PreparedPage{m_layout, {}});
        for (const auto& object : page.objects())
            placeObject(*object, m_pages.last().items);
    }

    void place(const TReportBand& band)
    {
        struct Child {
            const TReportText* text;
            LaidText laid;
        };
        QList<Child> children;
        for (const auto& child : band.children())
            children.append({child.get(), layText(*child, child->height())});

        const double height = band.height();
        double offset = 0; // how much of the band is already on earlier pages
        while (true) {
            const double available = m_pageHeight - m_y;
            const double rest = height - offset;
            if (rest <= available + 0.001) {
                emitFragment(children, offset, height);
                m_y += rest;
                return;
            }
            if (!band.allowSplit) {
                if (m_y > 0) {
                    newPage();
                    continue;
                }
                emitFragment(children, offset, height); // taller than a page: cut at its foot
                m_y = m_pageHeight;
                return;
            }
            const double cut = breakBetween(children, offset, offset + available);
            if (cut <= offset + 0.001) {
                if (m_y > 0) {
                    newPage();
                    continue;
                }
                const double forced = offset + available;
                emitFragment(children, offset, forced);
                offset = forced;
            } else {
                emitFragment(children, offset, cut);
                offset = cut;
            }
            newPage();
        }
    }

private:
    template <class Children>
    static double breakBetween(const Children& children, double from, double to)
    {
        // The lowest place at or above `to` that cuts no line of text in two.
        auto cutsALine = [&](double y) {
            for (const auto& child : children)
                for (qsizetype i = 0; i < child.laid.lines.size(); ++i) {
                    const double top = child.text->top() + child.laid.firstTop + i * child.laid.pitch;
                    if (top < y - 0.001 && top + child.laid.pitch > y + 0.001)
                        return true;
                }
            return false;
        };
        if (!cutsALine(to))
            return to;
        double best = from;
        for (const auto& child : children)
            for (qsizetype i = 0; i < child.laid.lines.size(); ++i) {
                const double top = child.text->top() + child.laid.firstTop + i * child.laid.pitch;
                for (double y : {top, top + child.laid.pitch})
                    if (y > best && y <= to && !cutsALine(y))
                        best = y;
            }
        return best;
    }

    template <class Children>
    void emitFragment(const Children& children, double from, double to)
    {
        QList<PreparedItem>& items = m_pages.last().items;
        for (const auto& child : children) {
            const QRectF box = child.text->rect();
            const double top = std::max(box.top(), from);
            const double bottom = std::min(box.bottom(), to);
            if (bottom <= top && !(box.height() == 0 && box.top() >= from && box.top() < to))
                continue;
            QStringList lines;
            double firstTop = 0;
            for (qsizetype i = 0; i < child.laid.lines.size(); ++i) {
                const double lineTop = box.top() + child.laid.firstTop + i * child.laid.pitch;
                if (lineTop >= from - 0.001 && lineTop < to - 0.001) {
                    if (lines.isEmpty())
                        firstTop = std::max(0.0, lineTop - top);
                    lines.append(child.laid.lines[i]);
                }
            }
            const QRectF rect(box.left(), m_y + (top - from), box.width(), std::max(0.0, bottom - top));
            items.append(textItem(*child.text, rect, lines, firstTop, child.laid.pitch));
        }
    }

    void newPage()
    {
        m_pages.append(PreparedPage{m_layout, {}});
        m_y = 0;
    }

    QPageLayout m_layout;
    double m_pageHeight;
    QList<PreparedPage>& m_pages;
    double m_y = 0;
};

} // namespace

void TReport::PrepareReport()
{
    m_pages.clear();
    m_prepared = false;

    QList<const TReportBand*> bands;
    for (const auto& object : m_page.objects())
        if (object->kind() == TReportObject::Kind::Band)
            bands.append(static_cast<const TReportBand*>(object.get()));

    BandLayout layout(m_page, m_pages);
    layout.startFirstPage(m_page);
    for (TReportBand::Role role : {TReportBand::Role::Title, TReportBand::Role::MasterData, TReportBand::Role::Footer})
        for (const TReportBand* band : bands)
            if (band->role() == role)
                for (int row = 0; row < (role == TReportBand::Role::MasterData ? band->rowCount : 1); ++row)
                    layout.place(*band);
    m_prepared = true;
}
