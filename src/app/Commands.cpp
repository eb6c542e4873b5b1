/*
 * Holds the catalogue of the program's commands and the layouts that arrange them. declare lists
 * what a command does and where it appears, while Panels, MenuLayout and PopupLayout give the
 * order of panels, menus and popup entries by text alone. FindMenuCommand leads from a menu's text
 * back to its command. Since these tables are joined by equal strings, a renamed caption or panel
 * key has to be changed wherever it occurs. The tables are built on first use and stay unchanged
 * until the program ends.
 */
#include "app/Commands.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Makes a command that opens a window, identified by its class name. The admin text comes before
// the popup flag here but after it in Command, so an entry that sets popup without an admin text
// has to pass {} in between, as 物品查询 does.
Command window(const QString& panel, const QString& panelCaption, const QString& menu, const QString& menuCaption,
               const QString& windowClass, const QString& adminMessage = {}, bool popup = false)
{
    return {panel, panelCaption, menu, menuCaption, popup, adminMessage, CommandAction::OpenWindow, windowClass};
}

// Makes a command that is carried out by a CommandAction, such as Exit or Backup; its window class
// stays empty, so the action has to be looked at before the class.
Command action(const QString& panel, const QString& panelCaption, const QString& menu, const QString& menuCaption,
               CommandAction what, const QString& adminMessage = {}, bool popup = false)
{
    return {panel, panelCaption, menu, menuCaption, popup, adminMessage, what, {}};
}

// The panel caption and the menu caption are given separately because they can differ: the panel
// says 物品设置 where the menu says 物品资料设置. Both wordings also need an entry in the icon table of
// Artwork.cpp, or the command is drawn as a plain document.
std::vector<Command> declare()
{
    // The shared text for commands kept for the administrator. Two commands, 操作员管理 and 数据初始化,
    // bring a text of their own; an entry without one carries an empty text.
    const QString onlyAdmin = u"只有管理员才能进行此操作!!"_s;
    // These keys must be spelled as in Panels below and in PanelAccent, where an unknown key falls
    // back to the default blue.
    const QString in = u"InfoEnter"_s, find = u"FindInfo"_s, sell = u"Sell"_s, ww = u"WeiWai"_s, anal = u"Anal"_s,
                  pd = u"PanDian"_s, sys = u"Sys"_s, info = u"Info"_s, help = u"Help"_s;
    // These titles must equal those in MenuLayout, because FindMenuCommand compares them exactly.
    const QString mIn = u"业务录入"_s, mFind = u"业务查询"_s, mSell = u"销售送货"_s, mWw = u"委外加工"_s,
                  mAnal = u"统计分析"_s, mPd = u"盘点报表"_s, mSys = u"系统功能"_s, mInfo = u"基本资料"_s,
                  mHelp = u"帮助"_s;
    // 仓库告警, 退出系统 and 数据恢复 have an empty panel and panel caption, so only their menu fields place
    // them. The entries with popup set are the same three that PopupLayout names. The order here
    // is not the order of the menus: 送货单查询 is the fifth of its group here but second in its menu.
    return {
        window(in, u"入库单"_s, mIn, u"入库单"_s, u"TEnterInLibNoteForm"_s),
        window(in, u"出库单"_s, mIn, u"出库单"_s, u"TEnterOutLibNoteForm"_s),
        window(in, u"调拨单"_s, mIn, u"调拨单"_s, u"TEnterAttemperNoteForm"_s),
        window(in, u"直拨单"_s, mIn, u"直拨单"_s, u"TEnterDirectnessNoteForm"_s),
        window(in, u"入库退出单"_s, mIn, u"入库退出单"_s, u"TEnterExitNoteForm"_s),
        window(in, u"出库退回单"_s, mIn, u"出库退回单"_s, u"TEnterUntreadNoteForm"_s),
        window({}, {}, mIn, u"仓库告警"_s, u"TLibAlarmForm"_s),
        action({}, {}, mIn, u"退出系统"_s, CommandAction::Exit),

        window(find, u"入库单查询"_s, mFind, u"入库单查询"_s, u"TFindInLibNoteForm"_s),
        window(find, u"出库单查询"_s, mFind, u"出库单查询"_s, u"TFindOutLibNoteForm"_s),
        window(find, u"调拨单查询"_s, mFind, u"调拨单查询"_s, u"TFindAttemperNoteForm"_s),
        window(find, u"直拨单查询"_s, mFind, u"直拨单查询"_s, u"TFindDirectnessNoteForm"_s),
        window(find, u"入库退出单查询"_s, mFind, u"入库退出单查询"_s, u"TFindExitNoteForm"_s),
        window(find, u"出库退回单查询"_s, mFind, u"出库退回单查询"_s, u"TFindUntreadNoteForm"_s),
        window(find, u"盘盈损单查询"_s, mFind, u"盘盈损单查询"_s, u"TFindCheckInOutNoteForm"_s),
        window(find, u"物品查询"_s, mFind, u"物品查询"_s, u"TFindProducInfoForm"_s, {}, true),
        window(find, u"按物品查单"_s, mFind, u"按物品查单"_s, u"TDirNoteForm"_s),

        window(sell, u"送货单录入"_s, mSell, u"送货单录入"_s, u"TEnterFahuoNoteForm"_s),
        window(sell, u"送货单修改"_s, mSell, u"送货单修改"_s, u"TListFahuoNoteEditForm"_s),
        window(sell, u"发货处理"_s, mSell, u"发货处理"_s, u"TListFaHuoNoteToDOForm"_s),
        window(sell, u"已送货统计"_s, mSell, u"已送货统计"_s, u"TCountFaHuoNoteForm"_s),
        window(sell, u"送货单查询"_s, mSell, u"送货单查询"_s, u"TFindFahuoNoteForm"_s),
        window(sell, u"客户管理"_s, mSell, u"客户管理"_s, u"TEnterClientForm"_s),

        window(ww, u"委外出库单"_s, mWw, u"委外加工出库"_s, u"TEnterWWOutNoteForm"_s),
        window(ww, u"委外入库单"_s, mWw, u"委外加工入库"_s, u"TEnterWWInLibNoteForm"_s),
        window(ww, u"委外加工查询"_s, mWw, u"委外加工查询"_s, u"TFindWWNoteForm"_s),
        window(ww, u"委外加工统计"_s, mWw, u"委外加工统计"_s, u"TCountWWNoteForm"_s),
        window(ww, u"委外公司管理"_s, mWw, u"委外公司管理"_s, u"TEnterWWUnitForm"_s),

        window(anal, u"帐单统计"_s, mAnal, u"帐单统计"_s, u"TCountNoteForm"_s),
        window(anal, u"库存分析"_s, mAnal, u"库存分析"_s, u"TAnsyToLibInfoForm"_s),
        window(anal, u"部门统计"_s, mAnal, u"部门统计"_s, u"TAnsyToDelpementForm"_s),
        window(anal, u"经办人统计"_s, mAnal, u"经办人统计"_s, u"TAnsyToWorkerForm"_s),
        window(anal, u"物品统计"_s, mAnal, u"物品统计"_s, u"TAnsyToProduceForm"_s),
        window(anal, u"供销商统计"_s, mAnal, u"供销商统计"_s, u"TAnsyToPrivoForm"_s),

        window(pd, u"仓库盘点"_s, mPd, u"仓库盘点"_s, u"TCheckLibValueForm"_s),
        window(pd, u"盘盈损单"_s, mPd, u"盘盈损单"_s, u"TEnterPanDianNoteForm"_s),
        window(pd, u"仓库月结"_s, mPd, u"仓库月结"_s, u"TCountLibInfoForm"_s),
        window(pd, u"出入库流水帐"_s, mPd, u"出入库流水帐"_s, u"TFlowNoteForm"_s),
        window(pd, u"仓库情况表"_s, mPd, u"仓库情况表"_s, u"TListLibForm"_s),
        window(pd, u"物品明细表"_s, mPd, u"物品明细表"_s, u"TListProducInfoForm"_s),

        window(sys, u"操作员管理"_s, mSys, u"操作员管理"_s, u"TEnterUserForm"_s, u"只有管理员才能进行操作员管理!!"_s),
        window(sys, u"修改密码"_s, mSys, u"修改密码"_s, u"TChangePasswordForm"_s),
        window(sys, u"数据初始化"_s, mSys, u"数据初始化"_s, u"TInitDataForm"_s, u"只有管理员才能进行数据初始化操作!!"_s),
        action(sys, u"数据备份"_s, mSys, u"数据备份"_s, CommandAction::Backup),
        action({}, {}, mSys, u"数据恢复"_s, CommandAction::Restore, onlyAdmin),
        window(sys, u"期初余额录入"_s, mSys, u"物品期初余额录入"_s, u"TInitBeginDataForm"_s, onlyAdmin),
        window(sys, u"公司信息录入"_s, mSys, u"公司信息录入"_s, u"TInitCompanyInfoForm"_s),
        window(sys, u"仓库账套选择"_s, mSys, u"仓库账套选择"_s, u"TSelectLibForm"_s),
        window(sys, u"操作流水"_s, mSys, u"操作流水"_s, u"TListWasterBookForm"_s, onlyAdmin),
        window(sys, u"数据导出"_s, mSys, u"数据导出"_s, u"TOutDataForm"_s),

        window(info, u"仓库设置"_s, mInfo, u"仓库设置"_s, u"TInitLibBoxInfoForm"_s),
        window(info, u"仓位设置"_s, mInfo, u"仓位设置"_s, u"TInitStorageInfoForm"_s),
        window(info, u"物品类别设置"_s, mInfo, u"物品类别设置"_s, u"TInitProdObjectInfoForm"_s),
        window(info, u"物品设置"_s, mInfo, u"物品资料设置"_s, u"TInitProduceInfoForm"_s),
        window(info, u"仓库数据导入"_s, mInfo, u"仓库数据导入"_s, u"TInitFactoryInfoForm"_s),
        window(info, u"项目摘要设置"_s, mInfo, u"项目摘要设置"_s, u"TInitBessInfoForm"_s),
        window(info, u"供销商设置"_s, mInfo, u"供销商设置"_s, u"TInitClientInfoForm"_s),
        window(info, u"部门设置"_s, mInfo, u"部门信息设置"_s, u"TInitDeptInfoForm"_s),

        window(help, u"关于软件"_s, mHelp, u"关于软件"_s, u"TAbortSoftForm"_s, {}, true),
        window(help, u"联系方式"_s, mHelp, u"联系方式"_s, u"TLinkMessageForm"_s),
        action(help, u"计算器"_s, mHelp, u"计算器"_s, CommandAction::Calculator, {}, true),
        window(help, u"动态帮助"_s, mHelp, u"动态帮助"_s, u"TListHelpForm"_s),
        action(help, u"使用说明"_s, mHelp, u"使用说明"_s, CommandAction::Manual),
    };
}

}  // namespace

// Built on the first call, so other code can use it without depending on the order in which static
// objects are initialised. The vector is const and does not grow afterwards, which keeps pointers
// to its elements valid.
const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands = declare();
    return commands;
}

// The last text of an entry is the title of the matching menu. It equals the caption before it
// except for the help panel, which is called 帮助系统 while its menu is 帮助.
const std::vector<PanelDef>& Panels()
{
    static const std::vector<PanelDef> panels{
        {u"InfoEnter"_s, u"业务录入"_s, u"业务录入"_s}, {u"FindInfo"_s, u"业务查询"_s, u"业务查询"_s},
        {u"Sell"_s, u"销售送货"_s, u"销售送货"_s},      {u"WeiWai"_s, u"委外加工"_s, u"委外加工"_s},
        {u"Anal"_s, u"统计分析"_s, u"统计分析"_s},      {u"PanDian"_s, u"盘点报表"_s, u"盘点报表"_s},
        {u"Sys"_s, u"系统功能"_s, u"系统功能"_s},       {u"Info"_s, u"基本资料"_s, u"基本资料"_s},
        {u"Help"_s, u"帮助系统"_s, u"帮助"_s},
    };
    return panels;
}

// Gives the order of the menus and of the entries in them, by menu caption and not by panel
// caption: 委外加工 lists 委外加工出库, not 委外出库单. A command added to declare also needs its caption here to
// get a place in this layout. The "-" entries between the groups belong to no command, so looking
// one up gives nullptr.
const std::vector<MenuDef>& MenuLayout()
{
    static const std::vector<MenuDef> menus{
        {u"业务录入"_s, {u"入库单"_s, u"出库单"_s, u"调拨单"_s, u"直拨单"_s, u"入库退出单"_s, u"出库退回单"_s, u"-"_s,
                        u"仓库告警"_s, u"-"_s, u"退出系统"_s}},
        {u"业务查询"_s, {u"入库单查询"_s, u"出库单查询"_s, u"调拨单查询"_s, u"直拨单查询"_s, u"入库退出单查询"_s,
                        u"出库退回单查询"_s, u"-"_s, u"物品查询"_s, u"按物品查单"_s, u"盘盈损单查询"_s}},
        {u"销售送货"_s, {u"送货单录入"_s, u"送货单查询"_s, u"送货单修改"_s, u"-"_s, u"发货处理"_s, u"已送货统计"_s,
                        u"-"_s, u"客户管理"_s}},
        {u"委外加工"_s, {u"委外加工出库"_s, u"委外加工入库"_s, u"委外加工查询"_s, u"-"_s, u"委外加工统计"_s,
                        u"委外公司管理"_s}},
        {u"统计分析"_s, {u"帐单统计"_s, u"库存分析"_s, u"部门统计"_s, u"经办人统计"_s, u"物品统计"_s,
                        u"供销商统计"_s}},
        {u"盘点报表"_s, {u"仓库盘点"_s, u"盘盈损单"_s, u"-"_s, u"仓库月结"_s, u"出入库流水帐"_s, u"-"_s,
                        u"仓库情况表"_s, u"物品明细表"_s}},
        {u"系统功能"_s, {u"操作员管理"_s, u"修改密码"_s, u"-"_s, u"数据初始化"_s, u"数据备份"_s, u"数据恢复"_s, u"-"_s,
                        u"物品期初余额录入"_s, u"公司信息录入"_s, u"-"_s, u"仓库账套选择"_s, u"操作流水"_s,
                        u"数据导出"_s}},
        {u"基本资料"_s, {u"仓库设置"_s, u"仓位设置"_s, u"-"_s, u"物品类别设置"_s, u"物品资料设置"_s, u"-"_s,
                        u"仓库数据导入"_s, u"项目摘要设置"_s, u"-"_s, u"供销商设置"_s, u"部门信息设置"_s}},
        {u"帮助"_s, {u"关于软件"_s, u"联系方式"_s, u"-"_s, u"计算器"_s, u"-"_s, u"动态帮助"_s, u"使用说明"_s}},
    };
    return menus;
}

// Holds captions without their menus, while FindMenuCommand needs both. The three entries read the
// same on panel and menu, so either caption of the command matches them.
const QStringList& PopupLayout()
{
    static const QStringList popup{u"物品查询"_s, u"关于软件"_s, u"计算器"_s};
    return popup;
}

// Both texts have to match, and the caption is the menu's: 委外加工 with 委外加工出库 finds the command for
// TEnterWWOutNoteForm, while the panel's wording 委外出库单 finds nothing. The first match wins.
const Command* FindMenuCommand(const QString& menu, const QString& caption)
{
    for (const Command& c : Commands())
        if (c.menu == menu && c.menuCaption == caption)
            return &c;
    // Callers have to test for this before using the result. A pointer that is returned belongs to
    // the static list and must not be deleted.
    return nullptr;
}

}  // namespace kestrova
