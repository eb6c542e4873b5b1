/*
 * Lists the warehouses and hands the name of the chosen one to an edit in another window. The
 * caller sets ModeWord before the choice is made; chosen() passes it on with the table below,
 * whose row for that word names the window and the edit.
 */
#include "stock/ListBoxToOutLibForm.h"

#include "ui/PickTarget.h"

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// Maps a mode word to a window class, the edit for the name and, where one is given, a second
// edit. One window can have two words: for transfers 调出仓库 points at cxTextEdit2 and 调入仓库 at
// cxTextEdit7. Where NoteForms.cpp describes the window, these names must match it.
const FieldTargets& targets()
{
    static const FieldTargets t{
        {u"物品查询"_s, {u"TFindProducInfoForm"_s, u"cxTextEdit4"_s, {}}},
        {u"入库单"_s, {u"TEnterInLibNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"出库单"_s, {u"TEnterOutLibNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"调出仓库"_s, {u"TEnterAttemperNoteForm"_s, u"cxTextEdit2"_s, u"cxTextEdit7"_s}},
        {u"调入仓库"_s, {u"TEnterAttemperNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"入库退出单"_s, {u"TEnterExitNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"出库退回单"_s, {u"TEnterUntreadNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"委外加工出库单"_s, {u"TEnterWWOutNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"委外加工入库单"_s, {u"TEnterWWInLibNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"盘盈盘损单"_s, {u"TEnterPanDianNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"送货单"_s, {u"TEnterFahuoNoteForm"_s, u"cxTextEdit7"_s, u"cxTextEdit6"_s}},
        {u"送货单统计"_s, {u"TCountFaHuoNoteForm"_s, u"cxTextEdit1"_s, u"cxTextEdit1"_s}},
        {u"帐单统计"_s, {u"TCountNoteForm"_s, u"cxTextEdit1"_s, u"cxTextEdit1"_s}},
        {u"仓库月结表"_s, {u"TCountLibInfoForm"_s, u"cxTextEdit1"_s, u"cxTextEdit1"_s}},
    };
    return t;
}

}  // namespace

TListBoxToOutLibForm::TListBoxToOutLibForm(AppContext& context, QWidget* parent)
    : WarehouseList(context, u"TListBoxToOutLibForm"_s, QSize(400, 360), u"双击选择仓库加入!"_s, parent)
{
}

// An empty list hands over an empty name.
bool TListBoxToOutLibForm::chosen(const QString& name) { return DeliverToField(context(), targets(), ModeWord, name); }

}  // namespace kestrova
