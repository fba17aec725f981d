// velorama-cli check: the window's message on standard output, byte for
// byte, and the exit status telling valid, not valid and "window stays open".
#include <QProcess>
#include <QtTest>

// Runs the velorama-cli executable as a separate process for every data row and checks its
// standard output, standard error and exit code.
class TestCheckCli : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
    void usageErrors_data();
    void usageErrors();
};

void TestCheckCli::check_data()
{
    // args follows the "check" word, output is the exact expected standard output, and exitCode is
    // the status expected for that row.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");

    // Expected output is compared as raw bytes, so the encoding of accented letters and the final
    // newline must match exactly.
    QTest::newRow("cf valid") << QStringList{"codicefiscale", "RSSMRA85T10A562S"}
                              << QByteArray("Il codice fiscale digitato \xc3\xa8 VALIDO.\n") << 0;
    // The card hands the window its value trimmed; lower case is checked as upper.
    QTest::newRow("cf trimmed, lower case") << QStringList{"codicefiscale", "  rssmra85t10a562s \t"}
                                            << QByteArray("Il codice fiscale digitato \xc3\xa8 VALIDO.\n") << 0;
    // This differs from the valid row only in its last character, so it passes the length check
    // and fails only the content check, giving status 1.
    QTest::newRow("cf invalid") << QStringList{"codicefiscale", "RSSMRA85T10A562Z"}
                                << QByteArray("Attenzione: il codice fiscale digitato \xc3\xa8 ERRATO.\n") << 1;
    // Fifteen characters give the length message and status 3, not the invalid-code status 1.
    QTest::newRow("cf short") << QStringList{"codicefiscale", "RSSMRA85T10A562"}
                              << QByteArray("Attenzione: il codice fiscale deve essere composto da 16 caratteri "
                                            "alfanumerici.\n")
                              << 3;
    // Longer than the window's field: judged on its whole length, never cut.
    QTest::newRow("cf 17") << QStringList{"codicefiscale", "RSSMRA85T10A562SX"}
                           << QByteArray("Attenzione: il codice fiscale deve essere composto da 16 caratteri "
                                         "alfanumerici.\n")
                           << 3;
    // Multi-line messages keep \r\n\r\n between their two parts and end in a single \n, and the
    // output comparison checks each byte.
    QTest::newRow("piva valid") << QStringList{"partitaiva", "00488410010"}
                                << QByteArray("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                              "E' stato rilasciato dall'Ufficio IVA del Comune di Torino.\n")
                                << 0;
    // The row name is digits eight to ten of the number, and the expected message names the office
    // that code selects.
    QTest::newRow("piva office 121") << QStringList{"partitaiva", "01234561213"}
                                     << QByteArray("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                                   "E' stato rilasciato dall'Ufficio IVA del Comune di Napoli 2.\n")
                                     << 0;
    // Eleven zeros are expected to be valid, with the message for an unknown office.
    QTest::newRow("piva eleven zeros") << QStringList{"partitaiva", "00000000000"}
                                       << QByteArray("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                                     "L'Ufficio IVA che lo ha rilasciato non \xc3\xa8 noto.\n")
                                       << 0;
    // The final digit differs from the valid number above, so this row isolates the invalid path.
    QTest::newRow("piva invalid") << QStringList{"partitaiva", "00488410011"}
                                  << QByteArray("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                                                "Non \xc3\xa8 quindi possibile fornire informazioni relative "
                                                "all'Ufficio IVA che lo ha rilasciato.\n")
                                  << 1;
    // Ten digits give the length message and status 3.
    QTest::newRow("piva ten digits") << QStringList{"partitaiva", "0048841001"}
                                     << QByteArray("Attenzione: la partita IVA deve essere composta da 11 caratteri "
                                                   "numerici.\n")
                                     << 3;
    QTest::newRow("iban valid") << QStringList{"iban", "IT60X0542811101000000123456"}
                                << QByteArray("L'IBAN digitato \xc3\xa8 VALIDO.\n") << 0;
    // This value begins with IBAN, is 27 characters in all and is still expected to be valid.
    QTest::newRow("iban prefix") << QStringList{"iban", "IBANGI75NWBK000000007099453"}
                                 << QByteArray("L'IBAN digitato \xc3\xa8 VALIDO.\n") << 0;
    // The check digits of the valid IBAN above, 60, appear swapped as 06, so only the content
    // check fails.
    QTest::newRow("iban swapped") << QStringList{"iban", "IT06X0542811101000000123456"}
                                  << QByteArray("Attenzione: l'IBAN digitato \xc3\xa8 ERRATO!\n") << 1;
    // Any length other than 27, shorter or longer as in the next row, gives the length message and
    // status 3.
    QTest::newRow("iban other country") << QStringList{"iban", "DE89370400440532013000"}
                                        << QByteArray("Attenzione: l'IBAN deve essere composto da 27 caratteri "
                                                      "alfanumerici.\n")
                                        << 3;
    QTest::newRow("iban 31") << QStringList{"iban", "MT84MALT011000012345MTLCAST001S"}
                             << QByteArray("Attenzione: l'IBAN deve essere composto da 27 caratteri "
                                           "alfanumerici.\n")
                             << 3;
    // The message repeats the card number as given, and a second part names the card type.
    QTest::newRow("card visa") << QStringList{"carta", "4111111111111111"}
                               << QByteArray("Il numero di carta di credito 4111111111111111 risulta valido.\r\n\r\n"
                                             "La carta di credito \xc3\xa8 del tipo Visa.\n")
                               << 0;
    // A 25-digit number is still expected to be valid and recognised as Visa.
    QTest::newRow("card 25 digits") << QStringList{"carta", "4111111111111111111512345"}
                                    << QByteArray("Il numero di carta di credito 4111111111111111111512345 risulta "
                                                  "valido.\r\n\r\nLa carta di credito \xc3\xa8 del tipo Visa.\n")
                                    << 0;
    // A valid number whose type is not recognised still exits 0 and only changes the second part
    // of the message.
    QTest::newRow("card 39") << QStringList{"carta", "39123456789012345"}
                             << QByteArray("Il numero di carta di credito 39123456789012345 risulta valido.\r\n\r\n"
                                           "Non \xc3\xa8 possibile determinare il tipo di carta di credito.\n")
                             << 0;
    // An invalid number exits 1 and explains that no card type can be given.
    QTest::newRow("card invalid") << QStringList{"carta", "4111111111111112"}
                                  << QByteArray("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                                                "Non \xc3\xa8 quindi possibile fornire informazioni relative al tipo "
                                                "di carta di credito.\n")
                                  << 1;
    // A value made only of a space counts as empty and gives the prompt message with status 3.
    QTest::newRow("card empty") << QStringList{"carta", " "}
                                << QByteArray("Attenzione: immettere il numero di carta di credito prima di premere "
                                              "il pulsante di controllo.\n")
                                << 3;
}

void TestCheckCli::check()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QProcess cli;
    // VELORAMA_CLI must expand to a string literal, because QStringLiteral needs one at compile
    // time; "check" goes before each row's arguments.
    cli.start(QStringLiteral(VELORAMA_CLI), QStringList{"check"} + args);
    // A process still running after 30 seconds fails the row instead of hanging the run.
    QVERIFY(cli.waitForFinished(30000));
    // The normal exit is checked first, so a crash is not read as an exit code.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.readAllStandardOutput(), output);
    QCOMPARE(cli.exitCode(), exitCode);
}

void TestCheckCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    // These rows list their arguments complete, "check" included, because usageErrors() passes
    // them unchanged.
    QTest::newRow("no arguments") << QStringList{"check"};
    QTest::newRow("no value") << QStringList{"check", "iban"};
    QTest::newRow("unknown kind") << QStringList{"check", "isbn", "123"};
    QTest::newRow("too many") << QStringList{"check", "iban", "IT60X0542811101000000123456", "x"};
}

// Every usage error must exit 2, print nothing on standard output and show the usage line on
// standard error.
void TestCheckCli::usageErrors()
{
    QFETCH(QStringList, args);
    QProcess cli;
    cli.start(QStringLiteral(VELORAMA_CLI), args);
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 2);
    QVERIFY(cli.readAllStandardOutput().isEmpty());
    QVERIFY(cli.readAllStandardError().contains("usage: velorama-cli [--folder DIR] check"));
}

// The tests only start processes, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestCheckCli)
#include "tst_check_cli.moc"
