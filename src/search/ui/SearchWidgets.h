#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSvgRenderer;
class QTreeView;
class QVBoxLayout;

// Pieces shared by the find and summary windows.
namespace SearchUi {

// A picture drawn from an SVG resource, with optional lines of text over it
// (headings and instructions), so the words stay sharp at any scale.
class Picture : public QWidget {
    Q_OBJECT
public:
    struct Text {
        QString text;
        QRect box; // in the picture's coordinates
        QFont font;
        QColor colour;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    Picture(const QString& resource, QWidget* parent);
    void addText(const Text& text) { m_texts.append(text); update(); }
    const QList<Text>& texts() const { return m_texts; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSvgRenderer* m_renderer;
    QList<Text> m_texts;
};

// The band across the top of the windows that keep a list up to date (the
// board, the price list): a blue gradient with a gold rule, the window's
// picture and its name.
class Banner : public QWidget {
public:
    Banner(const QString& title, const QString& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_title;
    QString m_picture;
};

// The page of such a window: the container filling it (a styled panel with a
// margin), the banner across its top and, below, the body where the window
// lays out its own controls, which take `page` as their parent.
struct BannerPage {
    QWidget* page;
    QVBoxLayout* body;
};
BannerPage bannerPage(QWidget* window, const QString& title, const QString& picture, int bodyStretch = 0);

// A flat list of whole rows in such a window: one row selected at a time, read
// only, alternate rows shaded, uniform row heights (a long list scrolls
// without measuring every row), long texts elided.
void setUpRowList(QTreeView* view);

QFont verdana(int points, bool bold = false);
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QLineEdit* edit(QWidget* parent, const char* name, const QRect& geometry, int maxLength = 32767);

// Client area 862 x 560, a single fixed border without title-bar buttons, the
// steel blue to white background and the look of the buttons and fields.
void setUpDialog(QDialog* dialog, const QString& caption);
// A page of 833 x 529 centred in such a dialog.
QWidget* page(QDialog* dialog, const char* name);

constexpr QSize kClientSize{862, 560};
constexpr QSize kPageSize{833, 529};
const QColor kDarkCyan{0x00, 0x8B, 0x8B};
const QColor kCrimson{0xDC, 0x14, 0x3C};

} // namespace SearchUi
