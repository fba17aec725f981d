#pragma once
// The look shared by the small printing dialogs: a fixed window of 364 x 287
// with a steel-blue to white gradient, a white panel that explains the
// operation in two illustrated paragraphs, and "Annulla" with the action
// button below it.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class PrintDialogFrame : public QDialog {
    Q_OBJECT
public:
    struct Look {
        QString caption;        // the window caption, starting with a blank
        QString heading;        // drawn above the first paragraph
        QString explanation;    // the first paragraph
        QString instruction;    // the second paragraph, beside the action picture
        QString figure;         // resource of the small figure beside the first paragraph
        QString actionPicture;  // resource of the picture beside the second paragraph
        QString actionCaption;  // the right-hand button
        int buttonWidth = 137;
        int actionLeft = 208;
    };

    PrintDialogFrame(QWidget* card, const Look& look);

    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnStampa = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_card;
    Look m_look;
};
