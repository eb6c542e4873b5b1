#pragma once
// The help group's windows: the list of help topics (`TListHelpForm`), each
// opening its page in the program's help viewer; the about window
// (`TAbortSoftForm`) and the supplier's contact window (`TLinkMessageForm`).

#include "ui/ModalForm.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <vector>

namespace kestrova {

// The 32 help topics, in the order of their buttons.
const QStringList& HelpTopics();
// The page of topic n (1 to 32).
QString HelpTopicPage(int n);

// Opens a help page in the help viewer; a page that is not there is told
// ("帮助文件…不存在!") and nothing opens. False when it was missing.
bool OpenHelpPage(AppContext& context, const QString& startDirectory, const QString& page, const QString& title,
                  QWidget* owner);

class TListHelpForm : public ModalForm {
    Q_OBJECT
public:
    explicit TListHelpForm(AppContext& context, QWidget* parent = nullptr);
    std::vector<QPushButton*> topics;  // SpeedButton1 … SpeedButton32
    QPushButton* BitBtn1;              // 退出
};

class TAbortSoftForm : public ModalForm {
    Q_OBJECT
public:
    explicit TAbortSoftForm(AppContext& context, QWidget* parent = nullptr);
    QPushButton* BitBtn1;  // 退出
};

class TLinkMessageForm : public ModalForm {
    Q_OBJECT
public:
    explicit TLinkMessageForm(AppContext& context, QWidget* parent = nullptr);
    QLabel* Label5;        // the web address
    QPushButton* BitBtn1;  // 退出

    static inline const QString kWebAddress = QStringLiteral("https://www.kestrova.example/");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kestrova
