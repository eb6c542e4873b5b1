#pragma once
// The outsourcing note windows on the note entry frame: the issue of
// material to a processor (`TEnterWWOutNoteForm`) and the receipt of the
// processed goods (`TEnterWWInLibNoteForm`); and the processor list, both
// as the note windows' pick list and as the processor window
// (`TEnterWWUnitForm`).

#include "stock/NoteForms.h"
#include "stock/ui/NoteEntryForm.h"
#include "ui/GridForm.h"
#include "lists/PickTarget.h"

#include <QSet>

namespace kestrova {

// The processors in an editable grid: 新增, 保存, 删除, 关闭. As a pick
// list a double-click answers the processor's name and closes.
class ProcessorListForm : public GridForm {
    Q_OBJECT
public:
    enum class Use {
        IssuePicker,    // TListWWUnitToWWOutLibForm
        ReceiptPicker,  // TListWWUnitToWWInLibForm: Esc does nothing
        Maintenance,    // TEnterWWUnitForm: no choice; 保存 writes the log
    };
    ProcessorListForm(AppContext& context, Use use, QWidget* parent = nullptr);

    PickAnswer onChosen;
    QPushButton* BitBtn1;  // 新增
    QPushButton* BitBtn2;  // 保存
    QPushButton* BitBtn3;  // 删除
    QPushButton* BitBtn4;  // 关闭

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void reload();
    bool saveRow(int row);

    Use use_;
    QSet<QString> changed_;
};

class TEnterWWUnitForm : public ProcessorListForm {
    Q_OBJECT
public:
    explicit TEnterWWUnitForm(AppContext& context, QWidget* parent = nullptr)
        : ProcessorListForm(context, Use::Maintenance, parent)
    {
    }
};

class TEnterWWOutNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterWWOutNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 委托单位
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 出料仓库
    DateEdit* cxDateEdit2;  // 收货日期

protected:
    std::optional<QString> pickOwn(const HeaderField& field) override;
    bool checkOwn() override;
    void completeHeader(NoteHeader& header) const override;
    void startedNext() override;

private:
    bool datesInOrder();
};

class TEnterWWInLibNoteForm : public NoteEntryForm {
    Q_OBJECT
public:
    explicit TEnterWWInLibNoteForm(AppContext& context, QWidget* parent = nullptr);

    TextEdit* cxTextEdit2;  // 委托公司
    TextEdit* cxTextEdit6;  // 摘要
    TextEdit* cxTextEdit7;  // 收料仓库

protected:
    std::optional<QString> pickOwn(const HeaderField& field) override;
};

}  // namespace kestrova
