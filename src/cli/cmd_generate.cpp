// generate: plausible records for demonstrations, tests and benchmarks. The same
// seed gives the same records.
#include "cli/Command.h"

#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/Formats.h"
#include "validators/CartaCredito.h"
#include "validators/CodiceFiscale.h"
#include "validators/Iban.h"
#include "validators/PartitaIva.h"

#include <QDate>
#include <random>

namespace {
// These are the pools every draw picks from through pick(). Their lengths enter number(), so
// adding or removing an entry changes the records every seed makes.
const char* const kFirstNames[] = {
    "Marco", "Giulia", "Luca", "Francesca", "Alessandro", "Chiara", "Andrea", "Sara", "Matteo", "Valentina",
    "Giuseppe", "Martina", "Davide", "Elena", "Simone", "Federica", "Stefano", "Alessia", "Roberto", "Silvia",
    "Antonio", "Laura", "Paolo", "Giorgia", "Nicolò", "Beatrice", "Gabriele", "Ilaria", "Salvatore", "Noemi"};
const char* const kSurnames[] = {
    "Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco",
    "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo", "Lombardi", "Moretti",
    "Barbieri", "Fontana", "Santoro", "Mariani", "Rinaldi", "Caruso", "Ferrara", "Galli", "Martini", "Leone"};
const char* const kStreets[] = {
    "Via Roma", "Via Garibaldi", "Corso Vittorio Emanuele", "Via Mazzini", "Via Cavour", "Piazza Duomo",
    "Via Dante", "Viale della Libertà", "Via Verdi", "Via San Giovanni", "Via dei Mille", "Corso Italia",
    "Via Toledo", "Via Manzoni", "Via Leopardi", "Via Carducci"};
// One town a person can live in or be born in. The cadastral code ends the codice fiscale of those
// born there, and the province and cap strings go into the records as they stand.
struct Town {
    const char* name;
    const char* province;
    const char* cap;
    const char* cadastral; // for the codice fiscale
};
const Town kTowns[] = {
    {"Milano", "MI", "20121", "F205"}, {"Roma", "RM", "00184", "H501"}, {"Napoli", "NA", "80134", "F839"},
    {"Torino", "TO", "10121", "L219"}, {"Bologna", "BO", "40121", "A944"}, {"Firenze", "FI", "50122", "D612"},
    {"Bari", "BA", "70121", "A662"}, {"Palermo", "PA", "90133", "G273"}, {"Genova", "GE", "16121", "D969"},
    {"Verona", "VR", "37121", "L781"}, {"Padova", "PD", "35122", "G224"}, {"Brescia", "BS", "25121", "B157"}};
const char* const kProducts[] = {
    "2 pizze margherita, 1 coca cola", "Menù sushi per due", "1 kg di pane casereccio e 6 cornetti",
    "Spesa settimanale (3 buste)", "Torta al cioccolato per 8 persone", "4 hamburger, patatine grandi",
    "Farmaci da banco (ricetta allegata)", "Cassa d'acqua naturale x6", "Lasagne al forno, tiramisù",
    "Fiori: mazzo di rose rosse", "Caffè in grani 1 kg, 12 brioche", "Pollo allo spiedo con patate"};
const char* const kPayments[] = {
    "€ 18,50 pagato on line", "€ 42,00 alla consegna", "€ 7,90 contanti alla consegna",
    "€ 25,00 con carta alla consegna", "Pagato con bonifico", "€ 60,00 pagato on line"};
// The two empty entries make an empty note twice as likely as any one text: 2 draws in 8.
const char* const kNotes[] = {
    "", "", "Citofono guasto, chiamare al cellulare", "Consegnare dopo le 19:30", "Lasciare al portiere",
    "Scala B, terzo piano", "Cliente abituale: portare il resto da 50 €", "Urgente"};
const char* const kJobs[] = {"Corriere", "Rider", "Autista", "Magazziniere e corriere", "Responsabile consegne"};
const char* const kDepartments[] = {"Consegne centro", "Consegne periferia", "Logistica", "Consegne serali"};
const char* const kVehicles[] = {"Scooter 125 cc", "Bicicletta elettrica", "Furgone Fiorino", "Auto aziendale",
                                 "Cargo bike"};

// All randomness comes from one 64-bit Mersenne Twister seeded once, so a record depends on the
// seed and on every draw made before it. The files a seed makes stay the same only while the calls
// below keep their number and order.
class Generator {
public:
    explicit Generator(quint64 seed) : m_random(seed) {}

    // Returns a value from 0 to below-1, taken as the generator's output modulo below, so below
    // must be positive; for example, number(60) gives a minute from 0 to 59.
    int number(int below) { return int(m_random() % quint64(below)); }
    // N is taken from the array type, so the pools need no separate counts.
    template <class T, size_t N>
    const T& pick(const T (&items)[N]) { return items[number(int(N))]; }
    QString text(const char* utf8) { return QString::fromUtf8(utf8); }
    // Each digit is a separate draw, and leading zeros are kept: digits(3) might give 047.
    QString digits(int count)
    {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + number(10));
        return s;
    }
    // Ten digits: a 3, then 20 to 99, then seven digits. For example, a draw of 15 gives 335
    // followed by seven digits.
    QString mobile() { return QStringLiteral("3") + QString::number(20 + number(80)) + digits(7); }
    QString person() { return text(pick(kSurnames)) + QLatin1Char(' ') + text(pick(kFirstNames)); }
    QString street() { return text(pick(kStreets)) + QLatin1Char(' ') + QString::number(1 + number(180)); }
    // A day from `from` up to days-1 days later.
    QDate dateBetween(const QDate& from, int days) { return from.addDays(number(days)); }

    struct Someone {
        const Town& town;
        const Town& birthplace;
        bool female;
        QString surname;
        QString name;
        QDate born;
    };
    // A person's home town, birthplace, sex, surname, name and birth date
    // (within `days` after `from`), drawn in this order: the order keeps the
    // files a seed makes the same.
    Someone someone(const QDate& from, int days)
    {
        // A braced initializer evaluates its items left to right, which fixes the order of these
        // six draws.
        return {pick(kTowns), pick(kTowns), number(2) == 0, text(pick(kSurnames)), text(pick(kFirstNames)),
                dateBetween(from, days)};
    }

    // Codes that pass the program's own checks, so that the check windows and
    // the exports show realistic data.
    QString codiceFiscale(const QString& surname, const QString& name, const QDate& born, bool female,
                          const Town& town)
    {
        // Takes three letters from a word: consonants before vowels, padded with X, and in a name
        // with more than three consonants the second is dropped. Characters outside A to Z,
        // including spaces and accented letters, are skipped. Alessandro gives LSSNDR, then LSNDR,
        // so LSN; De Luca gives DLC; Bo gives BOX.
        auto letters = [](const QString& word, bool forName) {
            QString consonants, vowels;
            for (QChar c : word.toUpper()) {
                if (c < u'A' || c > u'Z')
                    continue;
                (QStringLiteral("AEIOU").contains(c) ? vowels : consonants) += c;
            }
            if (forName && consonants.size() > 3)
                consonants.remove(1, 1);
            return QString(consonants + vowels + QStringLiteral("XXX")).left(3);
        };
        // One letter per month, read at month-1: March takes index 2, which is C.
        static const char months[] = "ABCDEHLMPRST";
        // The code is the surname and name letters, a two-digit year, the month letter, a
        // two-digit day with 40 added for women, then the town's code. A woman born on 5 March
        // 1985 gets 85C45 after the six letters.
        QString code = letters(surname, false) + letters(name, true)
                     + QStringLiteral("%1").arg(born.year() % 100, 2, 10, QLatin1Char('0'))
                     + QChar(months[born.month() - 1])
                     + QStringLiteral("%1").arg(born.day() + (female ? 40 : 0), 2, 10, QLatin1Char('0'))
                     + QString::fromLatin1(town.cadastral);
        // CodiceFiscale::checkCharacter supplies the last character, computed over the fifteen
        // built above.
        return code + CodiceFiscale::checkCharacter(code);
    }
    QString partitaIva()
    {
        // An entry from this list fills digits 8 to 10 after seven random ones, and
        // PartitaIva::checkDigit adds the eleventh.
        static const char* const offices[] = {"001", "015", "037", "058", "063", "072", "082", "096"};
        const QString first = digits(7) + QString::fromLatin1(pick(offices));
        return first + QChar(u'0' + PartitaIva::checkDigit(first));
    }
    QString iban()
    {
        // One letter from A to Z and twenty-two digits, so with IT and the two check digits the
        // IBAN is 27 characters.
        const QString bban = QChar(u'A' + number(26)) + digits(10) + digits(12);
        // The check digits are 98 minus Iban::remainder of the number written with 00 in their
        // place. They are left-padded to two digits, so a check of 5 reads 05.
        const int check = 98 - Iban::remainder(QStringLiteral("IT00") + bban);
        return QStringLiteral("IT%1").arg(check, 2, 10, QLatin1Char('0')) + bban;
    }
    QString cardNumber()
    {
        // A 4 followed by fourteen digits. Of the ten possible last digits, the loop keeps the
        // first that passes the Luhn check, giving 16 digits.
        const QString first = QStringLiteral("4") + digits(14);
        for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
            if (CartaCredito::passesLuhn(QString(first + d)))
                return first + d;
        return first + u'0';
    }

    void delivery(TSchedaConsegna& r)
    {
        // Each builder clears the record first, so a field that a draw leaves unset, such as
        // PartitaIva, never keeps the previous record's value.
        r.clear();
        const Town& town = pick(kTowns);
        // Hours run from 8 to 22 and minutes from 0 to 59. The same time fills Ore, Minuti and the
        // joined Ora text.
        const QTime time(8 + number(15), number(60));
        // 2024 has 366 days, so the offsets 0 to 365 reach from 1 January to 31 December.
        r.setText(TSchedaConsegna::Data, Formats::date(dateBetween(QDate(2024, 1, 1), 366)));
        r.setText(TSchedaConsegna::Ore, Formats::hour(time));
        r.setText(TSchedaConsegna::Minuti, Formats::minute(time));
        r.setText(TSchedaConsegna::Ora, Formats::hour(time) + QLatin1Char(':') + Formats::minute(time));
        r.setText(TSchedaConsegna::Operatore, text(pick(kFirstNames)));
        r.setText(TSchedaConsegna::Utente, person());
        r.setText(TSchedaConsegna::CelUte, mobile());
        r.setText(TSchedaConsegna::Guasto, text(pick(kProducts)));
        r.setText(TSchedaConsegna::Luogo, street() + QStringLiteral("  ") + text(town.name));
        r.setText(TSchedaConsegna::Tipo, text(pick(kPayments)));
        r.setText(TSchedaConsegna::Tecnico, person());
        r.setText(TSchedaConsegna::CelTec, mobile());
        r.setText(TSchedaConsegna::Note, text(pick(kNotes)));
        // number(4) != 0 holds for 1, 2 and 3, so three records in four are marked yes.
        r.setText(TSchedaConsegna::Terminato, YesNo::of(number(4) != 0));
    }

    void courier(TSchedaDipendente& r)
    {
        r.clear();
        // Couriers are born within 12000 days of 1 January 1970. The codice fiscale below is built
        // from the birthplace, not the home town.
        const auto [town, birthplace, female, surname, name, born] = someone(QDate(1970, 1, 1), 12000);
        r.setText(TSchedaDipendente::Dipendente, surname + QLatin1Char(' ') + name);
        r.setText(TSchedaDipendente::Sesso, female ? QStringLiteral("F") : QStringLiteral("M"));
        r.setText(TSchedaDipendente::DataNasc, Formats::date(born));
        r.setText(TSchedaDipendente::Cittadinanza, QStringLiteral("Italiana"));
        r.setText(TSchedaDipendente::LuogoNasc, text(birthplace.name));
        r.setText(TSchedaDipendente::CodFisc, codiceFiscale(surname, name, born, female, birthplace));
        // This branch, and the draws partitaIva() makes, happen for one courier in three, which
        // shifts every later draw of that record.
        if (number(3) == 0)
            r.setText(TSchedaDipendente::PartitaIva, partitaIva());
        r.setText(TSchedaDipendente::Iban, iban());
        r.setText(TSchedaDipendente::Indirizzo, street());
        r.setText(TSchedaDipendente::Citta, text(town.name));
        r.setText(TSchedaDipendente::Cap, text(town.cap));
        r.setText(TSchedaDipendente::Nazione, QStringLiteral("Italia"));
        r.setText(TSchedaDipendente::Civile, female ? QStringLiteral("Nubile") : QStringLiteral("Celibe"));
        r.setText(TSchedaDipendente::Studio, QStringLiteral("Diploma di scuola superiore"));
        r.setText(TSchedaDipendente::Lingue, QStringLiteral("Italiano, inglese"));
        // The number in the address is one draw from 0 to 99999 and is not checked for repeats.
        r.setText(TSchedaDipendente::Email, QStringLiteral("corriere%1@velorama.it").arg(number(100000)));
        r.setText(TSchedaDipendente::Tel, QStringLiteral("0") + digits(9));
        r.setText(TSchedaDipendente::Cel, mobile());
        r.setText(TSchedaDipendente::Qualifica, text(pick(kJobs)));
        r.setText(TSchedaDipendente::Reparto, text(pick(kDepartments)));
        r.setText(TSchedaDipendente::Disponibilita, QStringLiteral("Lun-Ven 11:00-15:00, 18:00-23:00"));
        r.setText(TSchedaDipendente::Mansioni, text(pick(kVehicles)));
        r.setText(TSchedaDipendente::DataAss, Formats::date(dateBetween(QDate(2015, 1, 1), 3000)));
        // 900 plus 50 times 0 to 19, so from 900 to 1850.
        r.setText(TSchedaDipendente::Retribuzione, QString::fromUtf8("€ %1,00 lordi mensili").arg(900 + 50 * number(20)));
    }

    void customer(TSchedaCliente& r)
    {
        r.clear();
        // Customers are born within 25000 days of 1 January 1940.
        const auto [town, birthplace, female, surname, name, born] = someone(QDate(1940, 1, 1), 25000);
        r.setText(TSchedaCliente::Cliente, surname + QLatin1Char(' ') + name);
        r.setText(TSchedaCliente::DataNasc, Formats::date(born));
        r.setText(TSchedaCliente::ComuneNasc, text(birthplace.name));
        r.setText(TSchedaCliente::ProvNasc, text(birthplace.province));
        r.setText(TSchedaCliente::CodFisc, codiceFiscale(surname, name, born, female, birthplace));
        r.setText(TSchedaCliente::Carta, cardNumber());
        // One customer in four gets a partita IVA, and only then are its draws made.
        if (number(4) == 0)
            r.setText(TSchedaCliente::PartitaIva, partitaIva());
        r.setText(TSchedaCliente::Iban, iban());
        r.setText(TSchedaCliente::Sesso, female ? QStringLiteral("F") : QStringLiteral("M"));
        r.setText(TSchedaCliente::Recapito, QStringLiteral("Cellulare"));
        r.setText(TSchedaCliente::IndirizzoRes, street());
        r.setText(TSchedaCliente::ProvRes, text(town.province));
        r.setText(TSchedaCliente::ComuneRes, text(town.name));
        r.setText(TSchedaCliente::CapRes, text(town.cap));
        r.setText(TSchedaCliente::Estremi, text(pick(kPayments)));
        r.setText(TSchedaCliente::TelCasa, QStringLiteral("0") + digits(9));
        r.setText(TSchedaCliente::TelCel, mobile());
        r.setText(TSchedaCliente::Email, QStringLiteral("cliente%1@posta.it").arg(number(1000000)));
        // Month 01 to 12 and year 2026 to 2030, for example 03/2028.
        r.setText(TSchedaCliente::ScadeCarta, QStringLiteral("%1/%2").arg(1 + number(12), 2, 10, QLatin1Char('0')).arg(2026 + number(5)));
        r.setText(TSchedaCliente::Documento, QStringLiteral("Carta d'identità CA%1").arg(digits(5)));
        r.setText(TSchedaCliente::Occupazione, QStringLiteral("Impiegato"));
        r.setText(TSchedaCliente::Prodotti, text(pick(kProducts)));
        r.setText(TSchedaCliente::Zona, text(town.name) + QStringLiteral(" centro"));
        // One customer in five asks to be called back. The same flag fills both the question text
        // and Ricontatta.
        const bool callBack = number(5) == 0;
        r.setText(TSchedaCliente::Questioni, callBack ? QStringLiteral("Chiede un preventivo per una cena aziendale") : QString());
        r.setText(TSchedaCliente::Ricontatta, YesNo::of(callBack));
    }

private:
    std::mt19937_64 m_random;
};

// Argument checks come before the archive is touched: first a bad seed, then a wrong argument
// count or archive name, then a count that is not a whole number or is negative.
int generate(CliContext& context)
{
    const QStringList& args = context.args;
    // This is the default when --seed is absent, as the option's help says.
    quint64 seed = 1;
    if (context.options.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        seed = context.options.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            return usageError(context, QStringLiteral("--seed needs a whole number"));
    }
    ArchiveKind kind;
    if (args.size() != 2 || !Archives::fromName(args[0], &kind))
        return usageError(context, QStringLiteral("generate takes an archive and a count"));
    bool ok = false;
    const qint64 count = args[1].toLongLong(&ok);
    // A count of 0 passes: the archive is still opened with OpenOrCreate and an empty batch is
    // committed.
    if (!ok || count < 0)
        return usageError(context, QStringLiteral("the count must be a whole number"));

    Generator generator(seed);
    TSchedaConsegna delivery;
    TSchedaDipendente courier;
    TSchedaCliente customer;
    // One record object per kind is refilled on each pass. record points at the one this kind
    // uses, so the loop hands batch.add the same object every time.
    Record* record = kind == ArchiveKind::Deliveries ? static_cast<Record*>(&delivery)
                   : kind == ArchiveKind::Couriers   ? static_cast<Record*>(&courier)
                                                     : static_cast<Record*>(&customer);
    TArchivio archive(Archives::layout(kind));
    archive.OpenOrCreate();
    // One batch: written in large blocks and flushed once, all or nothing.
    AppendBatch batch(archive);
    for (qint64 i = 0; i < count; ++i) {
        switch (kind) {
        case ArchiveKind::Deliveries: generator.delivery(delivery); break;
        case ArchiveKind::Couriers: generator.courier(courier); break;
        case ArchiveKind::Customers: generator.customer(customer); break;
        }
        batch.add(*record);
    }
    batch.commit();
    archive.Close();
    return ExitOk;
}

QList<QCommandLineOption> generateOptions()
{
    return {QCommandLineOption(QStringLiteral("seed"), QStringLiteral("the same records for the same seed (1 when not given)"),
                               QStringLiteral("NUMBER"))};
}
} // namespace

VELORAMA_COMMAND_INFO({.name = "generate",
                       .usage = "generate ARCHIVE N [--seed S]  append N plausible records",
                       .run = generate,
                       .options = generateOptions});
