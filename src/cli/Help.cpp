/*
 * Builds the text the command line shows: the usage of each command and the wording of a failed
 * Status. HelpText picks a fixed text by command name, and the callers that refuse arguments print
 * it after their own message. Explained turns a Status into one line for the user and sends the
 * technical detail to the Qt warning output. IsWorkingFile tells whether a path leads to the
 * database file in use. The functions keep no state between calls.
 */
#include "cli/Cli.h"

#include <QDebug>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrova::cli {

// Compares canonical paths, so a relative path or a symbolic link to the database still matches.
// canonicalFilePath() is empty for a file that does not exist; without the isEmpty() test, a
// missing path would match a database that has no file on disk.
bool IsWorkingFile(const CliContext& context, const QString& path)
{
    const QString working = QFileInfo(context.db.filePath()).canonicalFilePath();
    return !working.isEmpty() && QFileInfo(path).canonicalFilePath() == working;
}

// With words "A", message "B" and cause text "C", an ordinary failure reads "A: B (C)" and a
// database failure "A (C)". With empty words the message stands alone in both cases.
QString Explained(const Status& failed, const QString& words)
{
    QString text = failed.message;
    // The detail is kept out of the returned text, so a caller that prints the result does not
    // show it with the message.
    if (!failed.detail.isEmpty())
        qWarning().noquote() << "kestrova-cli: 详细信息:" << failed.detail;
    if (failed.fromDatabase()) {
        if (!words.isEmpty())
            text = words;
    } else if (!words.isEmpty()) {
        text = words + u": "_s + failed.message;
    }
    // The cause is left out when the text already contains it, so it is not said twice.
    if (const QString cause = CauseText(failed.cause); !cause.isEmpty() && !text.contains(cause))
        text += u" ("_s + cause + u")"_s;
    return text;
}

// An empty or unknown command falls through to the general text at the end. Each text ends with
// its own line break, so callers add none.
QString HelpText(const QString& command)
{
    if (command == u"post"_s)
        return u"用法: kestrova-cli [--home 目录] post 文件 [--all-or-nothing] [--operator 代号]\n"
               u"保存文件中的单据, 每张单据经过与录入窗口相同的检查和保存, 各自一个事务。\n"
               u"文件是 JSON 数组, 每张单据一个对象:\n"
               u"  {\"type\": \"入库单\", \"date\": \"2026-12-01\", \"收料仓库\": \"一号仓\", \"交货单位\": \"…\",\n"
               u"   \"摘要\": \"…\", \"经办人\": \"…\",\n"
               u"   \"lines\": [{\"物品编号\": \"0101001\", \"物品数量\": 10, \"物品单价\": 2.5, \"备注\": \"\"}]}\n"
               u"  type: 入库单 出库单 调拨单 直拨单 入库退出单 出库退回单 盘盈损单 委外加工出库单 委外加工入库单\n"
               u"  表头用单据主表的栏目名, 明细用明细表的栏目名; 日期不写为今天。\n"
               u"  盘盈损单须写 \"盘点盈状态\": \"盘盈\" 或 \"盘损\"。\n"
               u"  单据编号、合计、金额、物品名称/规格/单位由系统生成, 文件中不能给出。\n"
               u"  送货单请在送货单窗口中录入。\n"
               u"选项:\n"
               u"  --all-or-nothing  全部单据在一个事务中保存: 有一张不能保存, 就一张也不保存\n"
               u"  --operator 代号   记入操作流水的操作员 (默认 0000)\n"
               u"每张单据输出一行及其单据编号; 全部保存时退出码为 0, 否则为 1。\n"_s;
    if (command == u"export"_s)
        return u"用法: kestrova-cli [--home 目录] export 内容 [--month YYYY-MM | --from YYYY-MM-DD --to YYYY-MM-DD]\n"
               u"                   [--warehouse 仓库] [--item 物品编号] [--type 单据类型] [--format csv|xlsx] [-o 文件]\n"
               u"导出库存、业务流水和报表: 与窗口相同的行、顺序和栏目。内容:\n"
               u"  stock       仓库库存数据\n"
               u"  journal     业务流水 (可用 --month 或 --from --to, --warehouse --item)\n"
               u"  closing     仓库月结 (须用 --month, 可用 --warehouse)\n"
               u"  flow        出入库流水帐 (须用 --month 或 --from --to, 可用 --warehouse --item)\n"
               u"  alarm       仓库告警\n"
               u"  statistics  帐单统计 (须用 --month 或 --from --to, 可用 --warehouse --type; 不写 --type 为入库单)\n"
               u"选项:\n"
               u"  --month YYYY-MM       这个月的第一天到最后一天\n"
               u"  --from YYYY-MM-DD     从这一天 (与 --to 一起用, 可跨月)\n"
               u"  --to YYYY-MM-DD       到这一天\n"
               u"  --warehouse 仓库      只导出这个仓库\n"
               u"  --item 物品编号       只导出这个物品\n"
               u"  --type 单据类型       入库单 出库单 调拨单 直拨单 入库退出单 出库退回单\n"
               u"  --format csv|xlsx     文件格式, 默认 csv (UTF-8)\n"
               u"  -o 文件               写到这个文件; 不写时 csv 输出到标准输出, xlsx 必须写 -o\n"
               u"csv 供程序读取: 数字不分组、不加引号, 小数点为 \".\", 保留存储的精度; 日期为 YYYY-MM-DD。\n"
               u"xlsx 中的数字按窗口的格式显示, 仍是数字。\n"_s;
    if (command == u"check"_s)
        return u"用法: kestrova-cli [--home 目录] check\n"
               u"检查帐目, 不做任何修改, 列出发现的每一个问题:\n"
               u"  库存的数量和金额与业务流水是否相符 (期初以第一笔流水之前的库存为准)\n"
               u"  业务流水的单据是否存在, 单据是否有明细, 明细是否有单据\n"
               u"  单据编号是否格式正确、不重复\n"
               u"  数据库版本\n"
               u"没有问题时退出码为 0, 有问题时为 1。\n"_s;
    if (command == u"backup"_s)
        return u"用法: kestrova-cli [--home 目录] backup [-o 文件]\n"
               u"备份数据库, 程序运行中也可以: 得到某一时刻完整一致的数据。\n"
               u"不写 -o 时与程序的数据备份同名, 放在 DataBackup 目录中\n"
               u"(SQLite: LibDB0<日期>备份.mdb; PostgreSQL: pg_dump 文件 .dump)。\n"
               u"  -o 文件   写到这个文件\n"
               u"输出写成的文件。\n"_s;
    return u"用法: kestrova-cli [--home 目录] 命令 [选项]\n"
           u"不开窗口处理起始目录(或 --home 目录)中的数据库, SQLite 或 PostgreSQL。\n"
           u"命令:\n"
           u"  post FILE    保存文件中的单据\n"
           u"  export WHAT  导出报表\n"
           u"  check        检查帐目\n"
           u"  backup       备份数据库\n"
           u"kestrova-cli 命令 --help 显示命令的用法。\n"
           u"退出码: 0 完成, 1 有单据未保存或发现问题, 2 命令行错误或数据库打不开。\n"_s;
}

}  // namespace kestrova::cli
