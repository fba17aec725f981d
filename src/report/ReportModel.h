#pragma once
// The report template: one A4 page of named objects (text boxes, rectangles,
// lines, pictures and, for lists, the title, data and footer bands), in units
// of 1/96 inch measured from the top-left corner of the printable area.
// Printouts fill objects found by name, then PrepareReport lays the pages out
// for the three outputs (preview, print, PDF).
#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Units {
constexpr double perMm = 3.7795;   // 1 mm in 1/96 inch
constexpr double perInch = 96.0;
constexpr double mm(double millimetres) { return millimetres * perMm; }
} // namespace Units

// A failure inside the engine (a missing object, a picture it cannot take, a
// printer or file that refuses the pages). Raised to the calling printout.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class TReportObject {
public:
    enum class Kind { Text, Shape, Line, Picture, Band };

    TReportObject(Kind kind, QString name, QRectF rect) : m_kind(kind), m_name(std::move(name)), m_rect(rect) {}
    virtual ~TReportObject() = default;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF& rect) { m_rect = rect; }
    double left() const { return m_rect.left(); }
    double top() const { return m_rect.top(); }
    double width() const { return m_rect.width(); }
    double height() const { return m_rect.height(); }
    void setHeight(double height) { m_rect.setHeight(height); }

private:
    Kind m_kind;
    QString m_name;
    QRectF m_rect;
};

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    QColor color = Qt::black;
};

class TReportText : public TReportObject {
public:
    enum class HAlign { Left, Centre };
    enum class VAlign { Top, Centre };

    TReportText(QString name, QRectF rect, QString text = QString())
        : TReportObject(Kind::Text, std::move(name), rect) { setText(text); }

    // Replaces every line; line breaks in the text start new lines.
    void setText(const QString& text);
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList& lines() const { return m_lines; }
    void clearLines();
    void addLine(const QString& line) { m_lines.append(line); }

    // Lines that are not held by the box: `count` lines, each asked of `source`
    // only when the page that shows it is laid out, so that a long list costs
    // the report no more than the page being drawn. Replaces the held lines.
    // Without word wrap only; with it the lines are read once and held.
    using LineSource = std::function<QString(qsizetype index)>;
    void setLineSource(qsizetype count, LineSource source);
    bool hasLineSource() const { return bool(m_source); }
    qsizetype lineCount() const { return m_source ? m_sourceCount : m_lines.size(); }
    QString line(qsizetype index) const { return m_source ? m_source(index) : m_lines.at(index); }

    ReportFont font;
    QColor fill;                    // invalid: no fill
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;          // off: a line longer than the box is cut at its edge
    bool expressions = false;       // on: [DATE] and friends are evaluated when preparing
    double linePitch = 0;           // distance between lines; 0: the font's own line height

private:
    QStringList m_lines;
    LineSource m_source;
    qsizetype m_sourceCount = 0;
};

class TReportShape : public TReportObject {
public:
    TReportShape(QString name, QRectF rect, QColor fill = QColor(), QColor outline = Qt::black)
        : TReportObject(Kind::Shape, std::move(name), rect), fill(fill), outline(outline) {}
    QColor fill;     // invalid: no fill
    QColor outline;  // invalid: no outline
};

// A horizontal line is the top edge of a box of height 0, a vertical one the
// left edge of a box of width 0.
class TReportLine : public TReportObject {
public:
    TReportLine(QString name, QRectF rect) : TReportObject(Kind::Line, std::move(name), rect) {}
};

class TReportPicture : public TReportObject {
public:
    TReportPicture(QString name, QRectF rect, bool centred)
        : TReportObject(Kind::Picture, std::move(name), rect), centred(centred) {}
    // Throws ReportError when the picture is empty or cannot be drawn.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    bool centred; // centred in the box; otherwise at its top-left corner. Always scaled to fit, proportions kept.

private:
    QImage m_picture;
};

// Bands stack from the top of the page in the order title, data, footer; their
// design top only orders them. Child positions are relative to the band.
class TReportBand : public TReportObject {
public:
    enum class Role { Title, MasterData, Footer };

    TReportBand(Role role, QString name, double height);
    Role role() const { return m_role; }
    bool allowSplit = false;  // may continue on the next page when taller than what is left
    int rowCount = 1;

    TReportText& addText(std::unique_ptr<TReportText> text);
    const std::vector<std::unique_ptr<TReportText>>& children() const { return m_children; }
    bool removeChild(const TReportObject* object);

private:
    Role m_role;
    std::vector<std::unique_ptr<TReportText>> m_children;
};

class TReportTitleBand : public TReportBand {
public:
    TReportTitleBand(QString name, double height) : TReportBand(Role::Title, std::move(name), height) {}
};
class TReportDataBand : public TReportBand {
public:
    TReportDataBand(QString name, double height) : TReportBand(Role::MasterData, std::move(name), height) {}
};
class TReportFooterBand : public TReportBand {
public:
    TReportFooterBand(QString name, double height) : TReportBand(Role::Footer, std::move(name), height) {}
};

class TReportPage {
public:
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 10; // on every side
    static constexpr int paperSizeCode = 9; // A4, 210 x 297 mm

    QPageLayout pageLayout() const;
    QSizeF printableSize() const; // in units

    template <class T> T& add(std::unique_ptr<T> object)
    {
        T& ref = *object;
        m_objects.push_back(std::move(object));
        return ref;
    }
    const std::vector<std::unique_ptr<TReportObject>>& objects() const { return m_objects; }
    bool remove(const TReportObject* object);

private:
    std::vector<std::unique_ptr<TReportObject>> m_objects;
};

// What the preview window offers.
struct PreviewOptions {
    bool print = true;
    bool zoom = true;
    bool fullScreen = true;
    bool close = true;
    bool allowEdit = false;
    int zoomPercent = 100; // 0: the whole page
};

// One laid-out element of a prepared page, in units from the printable area's corner.
struct PreparedItem {
    enum class Kind { Text, Rect, Line, Picture };
    Kind kind = Kind::Rect;
    QRectF rect;
    QColor fill;
    QColor outline;
    // Text: the lines to draw from the box's top (already wrapped), with their look.
    QStringList lines;
    double textTop = 0; // first line's top, from the item's top
    double pitch = 0;   // distance between lines
    ReportFont font;
    TReportText::HAlign hAlign = TReportText::HAlign::Left;
    TReportText::VAlign vAlign = TReportText::VAlign::Top;
    // Picture
    QImage picture;
    bool centred = false;
};

struct PreparedPage {
    QPageLayout layout;
    QList<PreparedItem> items;
};

class TReport {
public:
    explicit TReport(QString reportName) : m_name(std::move(reportName)) {}
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    const QString& name() const { return m_name; }
    PreviewOptions preview;

    // The first (and only) report page of the template.
    TReportPage& page() { return m_page; }
    const TReportPage& page() const { return m_page; }

    // The first object whose name equals `name`, letters A-Z compared without
    // regard to case; nullptr when there is none.
    TReportObject* FindObject(const QString& name) const;
    template <class T> T* find(const QString& name) const { return dynamic_cast<T*>(FindObject(name)); }
    // Finds an object the caller needs, of the kind it needs; throws ReportError otherwise.
    TReportText& text(const QString& name) const;
    TReportPicture& picture(const QString& name) const;
    TReportBand& band(const QString& name) const;
    // Takes an object (and, for a band, its children) out of the template.
    bool RemoveObject(const QString& name);

    // Lays out the pages afresh from the template and the values now in it,
    // discarding any pages prepared before. Every page is kept, for the preview.
    void PrepareReport();
    const QList<PreparedPage>& preparedPages() const { return m_pages; }
    bool isPrepared() const { return m_prepared; }

    // Decides where the pages break, in one pass over the bands and their
    // lines, without laying any page out: the printer and the PDF file then
    // ask for the pages one at a time (preparedPage), so that a printed list
    // holds one page, not the list. The template must stay as it is until the
    // pages are drawn.
    void PaginateReport();
    // The number of pages of the last PrepareReport or PaginateReport.
    int pageCount() const;
    // One page, laid out now (or taken from those kept by PrepareReport).
    PreparedPage preparedPage(int index) const;
    // The layout of the first page, for the print dialog's paper.
    QPageLayout firstPageLayout() const { return m_page.pageLayout(); }

    struct Plan; // where each page breaks
private:
    QString m_name;
    TReportPage m_page;
    QList<PreparedPage> m_pages;
    std::shared_ptr<const Plan> m_plan;
    bool m_prepared = false;
};

// Case-insensitive for A-Z only, as object names are compared.
bool sameObjectName(QStringView a, QStringView b);
