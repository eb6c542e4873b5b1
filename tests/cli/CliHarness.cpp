/*
 * Sets up a start directory with a database and runs kestrova-cli in it as a separate process. The
 * CliHome constructor prepares the directory, opens the database and adds warehouses and items;
 * tests then reach the same books through db() and through the processes that run() starts. Notes
 * built here as JSON go through writeNotes into a file, whose path is handed to the post command.
 * Each run comes back as a CliRun with exit code, output and errors.
 */
#include "CliHarness.h"

#include "store/Wharnel.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrova::test {

// A process that does not start, or does not finish within 600000 ms (ten minutes), is recorded as
// a test failure and leaves the CliRun at its defaults, with code -1. The setup has to be applied
// before start() to have any effect.
CliRun RunCli(const QStringList& args, const CliSetup& setup)
{
    QProcess process;
    // With a file set here nothing arrives through the pipe, so the out member of the result stays
    // empty.
    if (!setup.standardOutput.isEmpty())
        process.setStandardOutputFile(setup.standardOutput);
    if (!setup.directory.isEmpty())
        process.setWorkingDirectory(setup.directory);
    // setEnvironment replaces the whole environment, hence the system's own entries are put in
    // front of the added ones.
    if (!setup.environment.isEmpty())
        process.setEnvironment(QProcess::systemEnvironment() + setup.environment);
    process.start(QStringLiteral(KESTROVA_CLI), args);
    CliRun run;
    if (!process.waitForStarted() || !process.waitForFinished(600000)) {
        ADD_FAILURE() << "kestrova-cli did not run: " << process.errorString().toStdString();
        return run;
    }
    // exitCode() means something only after a normal exit; a crash becomes -1, apart from the 0, 1
    // and 2 the tests expect.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Element 0 is skipped; 1 to 5 are host, port, database, user and password, and value() gives an
// empty string for one that is absent. The single arg() call fills all places in one pass, so a
// value that itself contains %2 is not expanded again.
QString AliasText(const QStringList& a)
{
    return u"driver=postgresql\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n"_s.arg(a.value(1), a.value(2),
                                                                                             a.value(3), a.value(4),
                                                                                             a.value(5));
}

// Setup errors are thrown, since the fatal ASSERT macros cannot be used in a constructor. The
// order matters: the Data directory holds the alias file, and the alias must be in place before
// OpenWharnel, which is given only the directory.
CliHome::CliHome(Engine engine) : engine_(engine)
{
    if (!QDir(dir_.path()).mkpath(u"Data"_s))
        throw std::runtime_error("no Data directory");
    if (engine == Engine::Postgres) {
        scratch_ = std::make_unique<ScratchDatabase>(engine);
        // The file object ends with this block, which flushes and closes it before OpenWharnel
        // runs.
        QFile alias(dir_.file(u"Data/Wharnel.conf"_s));
        if (!alias.open(QIODevice::WriteOnly) || alias.write(AliasText(scratch_->workerArguments()).toUtf8()) < 0)
            throw std::runtime_error("alias not written");
    }
    // As the program opens a start directory: the database created with its schema.
    WharnelOpening opening = OpenWharnel(dir_.path());
    if (!opening.ok())
        throw std::runtime_error(opening.error.toStdString());
    // The home takes over the connection and keeps it open while the command's processes work on
    // the same database.
    db_ = std::move(opening.db);
    for (const auto& [code, name] : {std::pair{u"01"_s, u"一号仓"_s}, std::pair{u"02"_s, u"二号仓"_s}})
        if (!db_->insert(u"仓库信息表"_s, {{u"仓库编号"_s, code}, {u"仓库名称"_s, name}}))
            throw std::runtime_error("warehouse not added");
    AddItem(*db_, {.code = u"0101001"_s, .name = u"螺丝"_s, .unit = u"个"_s, .purchasePrice = 2.5,
                   .packing = u"M6"_s});
    AddItem(*db_, {.code = u"0101002"_s, .name = u"垫片"_s, .unit = u"片"_s});
    AddItem(*db_, {.code = u"0101003"_s, .name = u"轴承"_s, .unit = u"套"_s, .purchasePrice = 9});
}

CliHome::~CliHome()
{
    // Closes the connection first; scratch_ and dir_, which hold the database, are destroyed after
    // this body.
    db_.reset();
}

CliRun CliHome::run(const QStringList& args) const { return RunCli(homeArguments() + args); }

// A failed write is recorded but the path is still returned. Writing again under the same name,
// notes.json by default, replaces the earlier notes.
QString CliHome::writeNotes(const QJsonArray& notes, const QString& name) const
{
    const QString path = dir_.file(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(notes).toJson()) < 0)
        ADD_FAILURE() << "notes not written";
    return path;
}

QJsonObject StockIn(const QString& item, double quantity, double price)
{
    return {{u"type"_s, u"入库单"_s},
            {u"date"_s, u"2026-12-01"_s},
            {u"收料仓库"_s, u"一号仓"_s},
            {u"交货单位"_s, u"东方五金"_s},
            {u"lines"_s, QJsonArray{QJsonObject{{u"物品编号"_s, item}, {u"物品数量"_s, quantity}, {u"物品单价"_s, price}}}}};
}

// Dated one day after StockIn's notes, so the goods are in before they go out.
QJsonObject StockOut(const QString& item, double quantity)
{
    return {{u"type"_s, u"出库单"_s},
            {u"date"_s, u"2026-12-02"_s},
            {u"出料仓库"_s, u"一号仓"_s},
            {u"领料部门"_s, u"装配车间"_s},
            {u"lines"_s, QJsonArray{QJsonObject{{u"物品编号"_s, item}, {u"物品数量"_s, quantity}}}}};
}

namespace {

// The three common keys are set last and replace any of the same name in the header.
QJsonObject note(const QString& type, const QString& date, const QJsonObject& header, const QJsonArray& lines)
{
    QJsonObject o = header;
    o[u"type"_s] = type;
    o[u"date"_s] = date;
    o[u"lines"_s] = lines;
    return o;
}

QJsonObject line(const QString& item, double quantity)
{
    return {{u"物品编号"_s, item}, {u"物品数量"_s, quantity}};
}

QJsonObject line(const QString& item, double quantity, double price)
{
    return {{u"物品编号"_s, item}, {u"物品数量"_s, quantity}, {u"物品单价"_s, price}};
}

}  // namespace

// One note of every type the command posts, in an order where each takes
// from the stock the ones before brought in.
QJsonArray MixedNotes()
{
    // In 一号仓, 0101001 goes 10, 7, 5, 6, 4 through receipt, issue, return to supplier, return to
    // stock and outsourcing; the direct issue at the end leaves it at 4, the figure
    // CheckCommandTest expects. There 0101002 goes 4, 3, 2, while 二号仓 gets 1 by transfer and 0.5
    // by stock-take. Changing a quantity or the order shifts these balances.
    return {
        note(u"入库单"_s, u"2026-12-01"_s, {{u"收料仓库"_s, u"一号仓"_s}, {u"交货单位"_s, u"东方五金"_s}},
             {line(u"0101001"_s, 10, 2.5), line(u"0101002"_s, 4, 1.25)}),
        note(u"出库单"_s, u"2026-12-02"_s, {{u"出料仓库"_s, u"一号仓"_s}, {u"领料部门"_s, u"装配车间"_s}},
             {line(u"0101001"_s, 3)}),
        note(u"调拨单"_s, u"2026-12-02"_s, {{u"调出仓库"_s, u"一号仓"_s}, {u"调入仓库"_s, u"二号仓"_s}},
             {line(u"0101002"_s, 1)}),
        note(u"入库退出单"_s, u"2026-12-03"_s, {{u"出料仓库"_s, u"一号仓"_s}, {u"返还单位"_s, u"东方五金"_s}},
             {line(u"0101001"_s, 2)}),
        note(u"出库退回单"_s, u"2026-12-03"_s, {{u"退货仓库"_s, u"一号仓"_s}, {u"客户名称"_s, u"装配车间"_s}},
             {line(u"0101001"_s, 1)}),
        note(u"盘盈损单"_s, u"2026-12-04"_s, {{u"盘盈损仓库"_s, u"二号仓"_s}, {u"盘点盈状态"_s, u"盘盈"_s}},
             {line(u"0101002"_s, 0.5)}),
        note(u"盘盈损单"_s, u"2026-12-04"_s, {{u"盘盈损仓库"_s, u"一号仓"_s}, {u"盘点盈状态"_s, u"盘损"_s}},
             {line(u"0101002"_s, 1)}),
        note(u"委外加工出库单"_s, u"2026-12-05"_s,
             {{u"出库仓库"_s, u"一号仓"_s}, {u"委托公司"_s, u"精工加工厂"_s}, {u"应收日期"_s, u"2026-12-20"_s}},
             {line(u"0101001"_s, 2)}),
        note(u"委外加工入库单"_s, u"2026-12-06"_s, {{u"收料仓库"_s, u"二号仓"_s}, {u"委托公司"_s, u"精工加工厂"_s}},
             {line(u"0101003"_s, 5, 4)}),
        note(u"直拨单"_s, u"2026-12-07"_s, {{u"领用部门"_s, u"工程部"_s}, {u"直拨原因"_s, u"现场急用"_s}},
             {line(u"0101001"_s, 1, 3)}),
    };
}

}  // namespace kestrova::test
