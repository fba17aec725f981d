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

void TReportText::clearLines()
{
    m_lines.clear();
    m_source = nullptr;
    m_sourceCount = 0;
}

void TReportText::setLineSource(qsizetype count, LineSource source)
{
    m_lines.clear();
    m_source = std::move(source);
    m_sourceCount = m_source ? std::max<qsizetype>(0, count) : 0;
}

void TReportText::setText(const QString& text)
{
    clearLines();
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
//
// Pages are settled in two steps. Pagination walks the bands once and notes,
// for each page, which stretch of which band it shows (a fragment); it reads
// no line of text. Laying out a page then turns its fragments into items,
// reading only the lines that fall on it. Lines of a text stand at a fixed
// pitch, so the lines near any height are found by arithmetic instead of by
// looking at every line: both steps cost what the page holds, and a list of
// any length is paginated in one pass.

namespace {

constexpr double slack = 0.001; // heights closer than this are the same height

// A text's lines as they stand in their box: held, or read from the text's
// line source when a page needs them.
struct LaidText {
    const TReportText* text = nullptr;
    QStringList lines;     // when held
    bool fromSource = false;
    qsizetype count = 0;
    double firstTop = 0;   // relative to the box's top
    double pitch = 0;

    QString at(qsizetype i) const
    {
        if (!fromSource)
            return lines.at(i);
        const QString line = text->line(i);
        return text->expressions ? ReportText::evaluate(line) : line;
    }
    // The top of line i in band units; the one expression every step uses, so
    // that the steps agree to the last bit.
    double lineTop(qsizetype i) const { return text->top() + firstTop + i * pitch; }
    // Indexes of the lines whose top may lie in [from, to], a line wider on each side.
    std::pair<qsizetype, qsizetype> near(double from, double to) const
    {
        if (count == 0)
            return {0, 0};
        if (pitch <= 0)
            return {0, count};
        const double base = text->top() + firstTop;
        const double lo = std::floor((from - base) / pitch) - 1;
        const double hi = std::ceil((to - base) / pitch) + 2;
        const qsizetype first = lo <= 0 ? 0 : lo >= double(count) ? count : qsizetype(lo);
        const qsizetype end = hi <= 0 ? 0 : hi >= double(count) ? count : qsizetype(hi);
        return {first, std::max(first, end)};
    }
};

LaidText layText(const TReportText& text, double boxHeight)
{
    LaidText laid;
    laid.text = &text;
    if (text.hasLineSource() && !text.wordWrap) {
        laid.fromSource = true;
        laid.count = text.lineCount();
    } else {
        QStringList lines;
        lines.reserve(text.lineCount());
        for (qsizetype i = 0; i < text.lineCount(); ++i)
            lines.append(text.line(i));
        if (text.expressions)
            for (QString& line : lines)
                line = ReportText::evaluate(line);
        if (text.wordWrap)
            lines = ReportText::wrap(lines, text.font, text.width() - 2 * ReportText::gapX);
        laid.lines = lines;
        laid.count = lines.size();
    }
    laid.pitch = text.linePitch > 0 ? text.linePitch : ReportText::lineHeight(text.font);
    if (text.vAlign == TReportText::VAlign::Centre)
        laid.firstTop = (boxHeight - laid.pitch * laid.count) / 2;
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
        QStringList lines;
        for (qsizetype i = 0; i < laid.count; ++i)
            lines.append(laid.at(i));
        items.append(textItem(text, text.rect(), lines, laid.firstTop, laid.pitch));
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

using Children = std::vector<LaidText>;

// Whether a cut at height y goes through a line of text.
bool cutsALine(const Children& children, double y)
{
    for (const LaidText& child : children) {
        const auto [first, end] = child.near(y, y);
        for (qsizetype i = first; i < end; ++i) {
            const double top = child.lineTop(i);
            if (top < y - slack && top + child.pitch > y + slack)
                return true;
        }
    }
    return false;
}

// The lowest place at or above `to` (and below `from`) that cuts no line of
// text in two; `from` when there is none. The candidates are the tops and
// feet of the lines between the two heights.
double breakBetween(const Children& children, double from, double to)
{
    if (!cutsALine(children, to))
        return to;
    std::vector<double> candidates;
    for (const LaidText& child : children) {
        const auto [first, end] = child.near(from - child.pitch, to);
        for (qsizetype i = first; i < end; ++i) {
            const double top = child.lineTop(i);
            for (double y : {top, top + child.pitch})
                if (y > from && y <= to)
                    candidates.push_back(y);
        }
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (double y : candidates)
        if (!cutsALine(children, y))
            return y;
    return from;
}

// One stretch [from, to) of a band, drawn at height y of its page.
struct Fragment {
    int band = 0;
    double from = 0;
    double to = 0;
    double y = 0;
};

} // namespace

struct TReport::Plan {
    QPageLayout layout;
    std::vector<const TReportBand*> bands;
    std::vector<Children> children;           // the laid texts of each band
    std::vector<std::vector<Fragment>> pages; // the first page also shows the objects outside bands
};

namespace {

// Stacks the bands on as many pages as they need, noting each page's fragments.
class BandLayout {
public:
    BandLayout(const TReportPage& page, TReport::Plan& plan)
        : m_pageHeight(page.printableSize().height()), m_plan(plan)
    {
        m_plan.pages.emplace_back();
    }

    void place(int bandIndex)
    {
        const TReportBand& band = *m_plan.bands[size_t(bandIndex)];
        const Children& children = m_plan.children[size_t(bandIndex)];
        const double height = band.height();
        double offset = 0; // how much of the band is already on earlier pages
        while (true) {
            const double available = m_pageHeight - m_y;
            const double rest = height - offset;
            if (rest <= available + slack) {
                emitFragment(bandIndex, offset, height);
                m_y += rest;
                return;
            }
            if (!band.allowSplit) {
                if (m_y > 0) {
                    newPage();
                    continue;
                }
                emitFragment(bandIndex, offset, height); // taller than a page: cut at its foot
                m_y = m_pageHeight;
                return;
            }
            const double cut = breakBetween(children, offset, offset + available);
            if (cut <= offset + slack) {
                if (m_y > 0) {
                    newPage();
                    continue;
                }
                const double forced = offset + available;
                emitFragment(bandIndex, offset, forced);
                offset = forced;
            } else {
                emitFragment(bandIndex, offset, cut);
                offset = cut;
            }
            newPage();
        }
    }

private:
    void emitFragment(int band, double from, double to) { m_plan.pages.back().push_back({band, from, to, m_y}); }

    void newPage()
    {
        m_plan.pages.emplace_back();
        m_y = 0;
    }

    double m_pageHeight;
    TReport::Plan& m_plan;
    double m_y = 0;
};

// The items of one fragment: the part of each child text that falls in it.
void layFragment(const Children& children, const Fragment& fragment, QList<PreparedItem>& items)
{
    const double from = fragment.from;
    const double to = fragment.to;
    for (const LaidText& child : children) {
        const QRectF box = child.text->rect();
        const double top = std::max(box.top(), from);
        const double bottom = std::min(box.bottom(), to);
        if (bottom <= top && !(box.height() == 0 && box.top() >= from && box.top() < to))
            continue;
        QStringList lines;
        double firstTop = 0;
        const auto [first, end] = child.near(from - slack, to);
        for (qsizetype i = first; i < end; ++i) {
            const double lineTop = child.lineTop(i);
            if (lineTop >= from - slack && lineTop < to - slack) {
                if (lines.isEmpty())
                    firstTop = std::max(0.0, lineTop - top);
                lines.append(child.at(i));
            }
        }
        const QRectF rect(box.left(), fragment.y + (top - from), box.width(), std::max(0.0, bottom - top));
        items.append(textItem(*child.text, rect, lines, firstTop, child.pitch));
    }
}

} // namespace

void TReport::PaginateReport()
{
    m_pages.clear();
    m_plan.reset();
    m_prepared = false;

    auto plan = std::make_shared<Plan>();
    plan->layout = m_page.pageLayout();
    for (const auto& object : m_page.objects())
        if (object->kind() == TReportObject::Kind::Band)
            plan->bands.push_back(static_cast<const TReportBand*>(object.get()));
    for (const TReportBand* band : plan->bands) {
        Children children;
        for (const auto& child : band->children())
            children.push_back(layText(*child, child->height()));
        plan->children.push_back(std::move(children));
    }

    BandLayout layout(m_page, *plan);
    for (TReportBand::Role role : {TReportBand::Role::Title, TReportBand::Role::MasterData, TReportBand::Role::Footer})
        for (size_t band = 0; band < plan->bands.size(); ++band)
            if (plan->bands[band]->role() == role)
                for (int row = 0; row < (role == TReportBand::Role::MasterData ? plan->bands[band]->rowCount : 1); ++row)
                    layout.place(int(band));
    m_plan = std::move(plan);
    m_prepared = true;
}

void TReport::PrepareReport()
{
    PaginateReport();
    m_prepared = false;
    QList<PreparedPage> pages;
    pages.reserve(pageCount());
    for (int index = 0; index < pageCount(); ++index)
        pages.append(preparedPage(index));
    m_pages = std::move(pages);
    m_prepared = true;
}

int TReport::pageCount() const
{
    return m_plan ? int(m_plan->pages.size()) : 0;
}

PreparedPage TReport::preparedPage(int index) const
{
    if (index >= 0 && index < m_pages.size())
        return m_pages[index];
    if (!m_plan || index < 0 || index >= pageCount())
        throw ReportError(QString::fromUtf8("Il documento \"%1\" non ha la pagina %2.").arg(m_name).arg(index + 1));
    PreparedPage page{m_plan->layout, {}};
    if (index == 0)
        for (const auto& object : m_page.objects())
            placeObject(*object, page.items);
    for (const Fragment& fragment : m_plan->pages[size_t(index)])
        layFragment(m_plan->children[size_t(fragment.band)], fragment, page.items);
    return page;
}
