// The launcher, the help window and its texts, the about and splash windows,
// their links and their pictures.
#include "app/Maker.h"
#include "app/ui/TfrmAvvio.h"
#include "app/ui/TfrmCambiaPassword.h"
#include "app/ui/TfrmInfo.h"
#include "app/ui/TfrmPassword.h"
#include "app/ui/TfrmSplash.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "shell/HelpText.h"
#include "shell/ui/TfrmGuida.h"
#include "support/Doubles.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"
#include "app/ui/Startup.h"
#include "support/ModalDialogs.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Looks a control up by its object name and ends the whole test run if it is missing, so a renamed
// control fails at once instead of crashing later on a null pointer. The type defaults to QWidget,
// so callers that only click the control can leave it out.
template <class T = QWidget>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Distinct colours in a picture: an SVG that failed to load draws nothing.
int colourCount(const QPixmap& pixmap)
{
    // Scaling to 64 by 64 keeps the cost fixed and the count at most 4096, whatever the picture's
    // size. A picture that drew nothing comes out in one flat colour, so `pictures` asks for more
    // than 3 colours.
    const QImage image = pixmap.toImage().scaled(64, 64);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

QUrl onlyOpened(const TestWorld& world)
{
    return world.shell.opened.size() == 1 ? world.shell.opened.first() : QUrl();
}
} // namespace

// Each slot builds its windows inside a fresh `TestWorld`. That object records the URLs that would
// be opened in `shell.opened` and the shown messages in `messages`, so no browser, mail program or
// message box is ever really opened.
class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void helpTexts_data();
    void helpTexts();
    void helpParagraphs();
    void helpWindowFromEachOpener_data();
    void helpWindowFromEachOpener();
    void guideLinkPassesQuotedPath();
    void linkColours();

    void aboutMailLink();
    void splashAndSiteLinks();
    void startUpSetsFormats();
    void keyboardReachesPicturesAndLinks();

    void pictures();
};

void TestLauncher::initTestCase()
{
    installFontSubstitutions();
}

// One row per help topic. `size` counts UTF-16 code units, as `QString::size` does, and `sha1` is
// the lowercase hex digest. The paragraph counts follow from `helpParagraphs`: deliveries 2 to 13
// gives 12, customers 25 to 33 gives 9, and couriers 14 to 24 gives 11 less one, because 14 and 15
// are joined.
void TestLauncher::helpTexts_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("sha1"); // of the text as UTF-8
    QTest::newRow("launcher") << int(HelpTopic::General) << QStringLiteral("Uno sguardo a Velorama") << 38 << 14776
                              << QByteArray("3d9fd29985b58ab9342d8ee63c702674e99bb016");
    QTest::newRow("deliveries") << int(HelpTopic::Deliveries) << QStringLiteral("App Gestione Vadodivo") << 12 << 3889
                                << QByteArray("23f77890388aeb578e3de89a25de0059200aba67");
    QTest::newRow("couriers") << int(HelpTopic::Couriers) << QStringLiteral("App Archivio Corrieri") << 10 << 4767
                              << QByteArray("a4184dfbc9e900d6174fde9c836cf6aba1952f24");
    QTest::newRow("customers") << int(HelpTopic::Customers) << QStringLiteral("App Clienti Abituali") << 9 << 4106
                               << QByteArray("5e108efa29ce105ab7e81000010b51df35013b3a");
}

void TestLauncher::helpTexts()
{
    QFETCH(int, topic);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    QFETCH(int, size);
    QFETCH(QByteArray, sha1);
    const QString text = HelpText::text(HelpTopic(topic));
    QCOMPARE(HelpText::title(HelpTopic(topic)), title);
    // The length is compared before the hash, so a changed text first fails on a readable number
    // rather than on an opaque digest.
    QCOMPARE(text.size(), size);
    QCOMPARE(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex(), sha1);
    // Paragraphs are separated by CR LF CR LF only: none before, none after,
    // no other line break anywhere.
    QCOMPARE(text.split(QStringLiteral("\r\n\r\n")).size(), paragraphs);
    // Every separator holds two CRs and two LFs. For example, 12 paragraphs have 11 separators, so
    // 22 of each. Together with the split count, this rules out any lone or extra line break.
    QCOMPARE(text.count(QLatin1Char('\r')), 2 * (paragraphs - 1));
    QCOMPARE(text.count(QLatin1Char('\n')), 2 * (paragraphs - 1));
    // A separator at the very start or end would still split into the right number of parts, but
    // with an empty first or last part. This check rules that out.
    QVERIFY(!text.startsWith(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n')));
}

void TestLauncher::helpParagraphs()
{
    // Paragraphs are numbered 1 to 38. Numbers outside that range, checked here at 0 and 39, give
    // an empty string, not an error.
    QVERIFY(HelpText::paragraph(1).startsWith(QStringLiteral("Velorama è un software rivolto")));
    QVERIFY(HelpText::paragraph(38).endsWith(QStringLiteral("tempi di apprendimento praticamente nulli.")));
    QVERIFY(HelpText::paragraph(37).contains(QStringLiteral("la parola chiave \"girasolemarino\" (scritta")));
    QVERIFY(HelpText::paragraph(32).contains(QStringLiteral("Il campo \"E-mail\" è affiancato")));
    QVERIFY(HelpText::paragraph(0).isEmpty());
    QVERIFY(HelpText::paragraph(39).isEmpty());
    // The courier card reads its first two paragraphs as one.
    const QString couriers = HelpText::text(HelpTopic::Couriers);
    // In the courier text, paragraphs 14 and 15 are joined by one blank, not by CR LF CR LF. The
    // text then goes on normally with paragraph 16.
    QVERIFY(couriers.startsWith(HelpText::paragraph(14) + QLatin1Char(' ') + HelpText::paragraph(15)
                                + QStringLiteral("\r\n\r\n") + HelpText::paragraph(16)));
    QVERIFY(couriers.endsWith(HelpText::paragraph(24)));
    QVERIFY(HelpText::text(HelpTopic::Deliveries).startsWith(HelpText::paragraph(2)));
    QVERIFY(HelpText::text(HelpTopic::Deliveries).endsWith(HelpText::paragraph(13)));
    QVERIFY(HelpText::text(HelpTopic::Customers).startsWith(HelpText::paragraph(25)));
    QVERIFY(HelpText::text(HelpTopic::Customers).endsWith(HelpText::paragraph(33)));
}

void TestLauncher::helpWindowFromEachOpener_data()
{
    QTest::addColumn<int>("topic");
    QTest::newRow("launcher") << int(HelpTopic::General);
    QTest::newRow("deliveries") << int(HelpTopic::Deliveries);
    QTest::newRow("couriers") << int(HelpTopic::Couriers);
    QTest::newRow("customers") << int(HelpTopic::Customers);
}

void TestLauncher::helpWindowFromEachOpener()
{
    QFETCH(int, topic);
    TestWorld world;
    QWidget opener;
    opener.show();
    // The first callable opens the help window modally. The second is handed the dialog while it
    // is open and runs the checks on it. Closing it with `btnChiudi` is what lets the first
    // callable return.
    whileModal([&] { TfrmGuida::showTopic(&opener, HelpTopic(topic)); },
               [&](QWidget* dialog) {
                   QVERIFY(qobject_cast<TfrmGuida*>(dialog));
                   QCOMPARE(dialog->parentWidget(), &opener);
                   QCOMPARE(dialog->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
                   // The window and its text box have fixed sizes, so a layout change that resizes
                   // them fails here.
                   QCOMPARE(dialog->size(), QSize(670, 572));
                   QCOMPARE(child<QLabel>(dialog, "lblTitolo")->text(), HelpText::title(HelpTopic(topic)));
                   // The box shows each CR LF pair as one line break.
                   auto* box = child<QPlainTextEdit>(dialog, "txtGuida");
                   QVERIFY(box->isReadOnly());
                   QCOMPARE(box->size(), QSize(625, 350));
                   // The box holds the topic text with each CR LF turned into a single LF, so each
                   // paragraph separator shows as one empty line.
                   QCOMPARE(box->toPlainText(),
                            HelpText::text(HelpTopic(topic)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                   QTest::mouseClick(child<QPushButton>(dialog, "btnChiudi"), Qt::LeftButton);
                   QVERIFY(!dialog->isVisible());
               });
    // Showing the help window and closing it opens nothing.
    QVERIFY(world.shell.opened.isEmpty());
}

void TestLauncher::guideLinkPassesQuotedPath()
{
    TestWorld world;
    // A program folder with blanks in its name still opens its guide.
    const QString folder = world.folder() + QStringLiteral("Programmi utente/Velorama 1/");
    QVERIFY(QDir().mkpath(folder));
    ProgramFolder::set(folder);
    TfrmGuida window;
    window.show();
    QTest::mouseClick(child(&window, "lnkWeb"), Qt::LeftButton);
    QTest::mouseClick(child(&window, "imgPDF"), Qt::LeftButton);
    // The link and the PDF picture each open exactly one URL, and both point to the same local
    // file.
    QCOMPARE(world.shell.opened.size(), 2);
    for (const QUrl& url : world.shell.opened) {
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), folder + QStringLiteral("Guida.pdf"));
    }
    QCOMPARE(child<QLabel>(&window, "lnkWeb")->text(), QStringLiteral("Visualizza guida in formato PDF"));
}

void TestLauncher::linkColours()
{
    TestWorld world;
    TfrmGuida window;
    window.show();
    auto* link = child<TextLink>(&window, "lnkWeb");
    auto colour = [link] { return link->palette().color(QPalette::WindowText); };
    // The resting colour and underline are checked. The press colour must differ from it, and the
    // resting colour must come back on release.
    QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
    QVERIFY(link->font().underline());

    QTest::mousePress(link, Qt::LeftButton);
    QCOMPARE(colour(), QColor(0xFF, 0xA5, 0x00));
    QVERIFY(world.shell.opened.isEmpty()); // opens on release
    QTest::mouseRelease(link, Qt::LeftButton);
    QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
    QCOMPARE(world.shell.opened.size(), 1);

    // Pressing on the picture colours the link too.
    QWidget* picture = child(&window, "imgPDF");
    // The picture is a separate control, yet pressing it changes the link's colour, and releasing
    // it opens the guide, just as the link does.
    QTest::mousePress(picture, Qt::LeftButton);
    QCOMPARE(colour(), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(picture, Qt::LeftButton);
    QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
    QCOMPARE(world.shell.opened.size(), 2);
}

void TestLauncher::aboutMailLink()
{
    TestWorld world;
    TfrmAvvio launcher;
    launcher.show();
    // Clicking the info picture on the launcher opens the about window modally. Both the mail link
    // and the mail picture inside it are clicked before it is closed.
    whileModal([&] { QTest::mouseClick(child(&launcher, "imgInfo"), Qt::LeftButton); },
               [&](QWidget* dialog) {
                   QVERIFY(qobject_cast<TfrmInfo*>(dialog));
                   QCOMPARE(dialog->windowTitle(), QStringLiteral(" Informazioni su Velorama"));
                   QCOMPARE(dialog->size(), QSize(473, 579));
                   QCOMPARE(child<QLabel>(dialog, "lnkWeb")->text(), Maker::email());
                   QTest::mouseClick(child(dialog, "lnkWeb"), Qt::LeftButton);
                   QTest::mouseClick(child(dialog, "imgEmail"), Qt::LeftButton);
                   QTest::mouseClick(child<QPushButton>(dialog, "btnChiudi"), Qt::LeftButton);
                   QVERIFY(!dialog->isVisible());
               });
    QCOMPARE(world.shell.opened.size(), 2);
    // Both clicks open the same mailto URL, so checking only the first one covers both.
    QCOMPARE(world.shell.opened.at(0), world.shell.opened.at(1));
    const QUrl url = world.shell.opened.first();
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("info@velorama.it"));
    // Subject and body arrive whole, each blank and punctuation mark included.
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Software Velorama"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
    // In the fully encoded form, every blank in the subject and body is percent-encoded, so the
    // URL holds no raw space.
    QVERIFY(!url.toString(QUrl::FullyEncoded).contains(QLatin1Char(' ')));
}

void TestLauncher::splashAndSiteLinks()
{
    TestWorld world;
    TfrmAvvio launcher;
    // The launcher is made larger than the splash window, so the centring check below shows that
    // the splash follows the launcher and not, for example, the screen.
    launcher.resize(1200, 800);
    launcher.show();
    whileModal([&] { QTest::mouseClick(child(&launcher, "imgCopyright"), Qt::LeftButton); },
               [&](QWidget* dialog) {
                   QVERIFY(qobject_cast<TfrmSplash*>(dialog));
                   QCOMPARE(dialog->windowTitle(), QStringLiteral(" Velorama - Velorama Software S.r.l."));
                   QCOMPARE(dialog->size(), QSize(661, 467));
                   // Centred on the launcher that opened it.
                   QVERIFY((dialog->frameGeometry().center() - launcher.frameGeometry().center()).manhattanLength()
                           <= 2);
                   QCOMPARE(child<QLabel>(dialog, "lnkWeb")->text(), QStringLiteral("www.velorama.it"));
                   QTest::mouseClick(child(dialog, "lnkWeb"), Qt::LeftButton);
                   QTest::mouseClick(child(dialog, "imgWeb"), Qt::LeftButton);
               });
    QTest::mouseClick(child(&launcher, "imgSito"), Qt::LeftButton);
    // Three URLs are opened: the splash link, the splash picture and the launcher's site picture.
    // All of them must be the same https address.
    QCOMPARE(world.shell.opened.size(), 3);
    for (const QUrl& url : world.shell.opened) {
        QVERIFY(url.isValid());
        QCOMPARE(url, QUrl(QStringLiteral("https://www.velorama.it")));
    }
}

void TestLauncher::startUpSetsFormats()
{
    // Set once for the run by the start-up, before the launcher or any card.
    QLocale::setDefault(QLocale::c());
    applyRunSettings();
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // Day and month are zero-padded, day first: 5 March 2024 gives "05/03/2024".
    QCOMPARE(Formats::date(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
}

void TestLauncher::keyboardReachesPicturesAndLinks()
{
    TestWorld world;
    TfrmAvvio launcher;
    QSignalSpy apps(&launcher, &TfrmAvvio::appRequested);
    launcher.show();
    QWidget* site = child(&launcher, "imgSito");
    // The picture accepts Tab focus, and Space on it opens the site just as a click does.
    QVERIFY(site->focusPolicy() & Qt::TabFocus);
    site->setFocus();
    QTest::keyClick(site, Qt::Key_Space);
    QCOMPARE(world.shell.opened.size(), 1);
    QWidget* button = child(&launcher, "btnApp03");
    button->setFocus();
    // Return on the focused third app button emits `appRequested` once, and the carried value is
    // `App::Deliveries`.
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(apps.count(), 1);
    QCOMPARE(apps.first().first().value<TfrmAvvio::App>(), TfrmAvvio::App::Deliveries);

    TfrmGuida help;
    help.show();
    QWidget* link = child(&help, "lnkWeb");
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(world.shell.opened.size(), 2);
    // Return on the help link opens the guide, but is not taken as the window's default button.
    QVERIFY(help.isVisible()); // Enter on the link does not close the window
}

void TestLauncher::pictures()
{
    // Every picture of the shell's windows is drawn; with VELORAMA_SHOTS set
    // the windows are also saved there as PNG, to be looked at.
    TestWorld world;
    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    TfrmPassword login;
    TfrmCambiaPassword change;
    TfrmAvvio launcher;
    TfrmGuida help;
    // A help window built directly has no topic, so the general title and text are set by hand
    // before it is drawn.
    help.setTopic(HelpText::title(HelpTopic::General), HelpText::text(HelpTopic::General));
    TfrmInfo about;
    TfrmSplash splash;
    launcher.resize(1100, 760);
    const QList<QPair<QWidget*, QString>> windows = {{&login, QStringLiteral("login")},
                                                     {&change, QStringLiteral("cambiapassword")},
                                                     {&launcher, QStringLiteral("avvio")},
                                                     {&help, QStringLiteral("guida")},
                                                     {&about, QStringLiteral("info")},
                                                     {&splash, QStringLiteral("splash")}};
    int pictures = 0;
    // The windows are shown one after another. A QVERIFY failure in the loop ends the slot at that
    // window, and the message names the window and the picture.
    for (const auto& [window, name] : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (PictureButton* picture : window->findChildren<PictureButton*>()) {
            QVERIFY2(colourCount(picture->pixmap()) > 3, qPrintable(name + QLatin1Char('/') + picture->objectName()));
            ++pictures;
        }
        // A PNG is saved only when `VELORAMA_SHOTS` names a folder. Without it, the loop only
        // counts and checks pictures.
        if (!shots.isEmpty())
            QVERIFY(window->grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // The expected total is 24 picture buttons across the six windows. A picture added to or
    // removed from any window changes the count.
    QCOMPARE(pictures, 2 + 15 + 2 + 3 + 2); // login logos, launcher (with the couriers' day and the price list), help, about, splash
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
