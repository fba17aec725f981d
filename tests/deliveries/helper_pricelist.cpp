// Another workstation keeping the price list, as a separate process, for the
// test of several workstations at once. It links the core only.
//
//   helper_pricelist add FOLDER PREFIX COUNT GO
//       waits for the file GO, then adds the product "Comune" (which every
//       workstation tries to add) and PREFIX 1 .. PREFIX COUNT, one a line on
//       standard output: "written POSITION NAME" or "taken NAME".
//   helper_pricelist change FOLDER NAME CENTS
//       reads the product NAME as the window does and saves it with price CENTS
//       through the guarded overwrite; prints "written", "changed" or "gone".
#include "deliveries/PriceList.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int add(const QStringList& args)
{
    const QString prefix = args[0];
    const int count = args[1].toInt();
    const QString go = args[2];
    say(QStringLiteral("ready"));
    while (!QFile::exists(go))
        QThread::msleep(2);
    QStringList names{QStringLiteral("Comune")};
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("%1 %2").arg(prefix).arg(i));
    for (const QString& name : std::as_const(names)) {
        PriceList::Product product;
        product.name = name;
        product.category = prefix;
        product.cents = 100 + names.indexOf(name);
        const PriceList::Saved saved = PriceList::add(product);
        say(saved.outcome == PriceList::Saved::Written ? QStringLiteral("written %1 %2").arg(saved.position).arg(name)
                                                       : QStringLiteral("taken ") + name);
    }
    return 0;
}

int change(const QStringList& args)
{
    for (const PriceList::Entry& e : PriceList::entries()) {
        if (e.product.name != args[0])
            continue;
        PriceList::Product product = e.product;
        product.cents = args[1].toLongLong();
        const PriceList::Saved saved = PriceList::change(e.product.position, e.bytes, product);
        say(saved.outcome == PriceList::Saved::Written            ? QStringLiteral("written")
            : saved.outcome == PriceList::Saved::ChangedMeanwhile ? QStringLiteral("changed")
                                                                  : QStringLiteral("gone"));
        return 0;
    }
    say(QStringLiteral("missing"));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    ProgramFolder::set(args[1]);
    try {
        if (args[0] == QLatin1String("add") && args.size() == 5)
            return add(args.mid(2));
        if (args[0] == QLatin1String("change") && args.size() == 4)
            return change(args.mid(2));
    } catch (...) {
        say(QStringLiteral("error"));
        return 3;
    }
    return 2;
}
