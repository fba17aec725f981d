#pragma once
#include <QImage>
#include <QLabel>

// A picture control (imgFoto, imgCamera, imgTarget, imgBianco): it holds one
// picture at its own size and shows it fitted into the box, proportions kept
// and centred. The held picture is what gets copied, saved and printed; the
// label's pixmap() carries it too, for readers that look for a QLabel.
class PhotoBox : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QImage picture READ picture WRITE setPicture)
public:
    enum class Fit {
        Fill,       // scaled up or down to fill the box
        ShrinkOnly, // never shown larger than its real size
    };

    explicit PhotoBox(QWidget* parent = nullptr, Fit fit = Fit::Fill);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // A white mount with a soft shadow around the picture (zoom, slideshow).
    void setFramed(bool framed);

    // Where the picture is drawn inside the box.
    QRect pictureRect() const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    Fit m_fit;
    bool m_framed = false;
};
