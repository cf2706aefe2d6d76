#pragma once
// The futures password change ("futspasswordmodifypage", "密码修改"): one of the futures
// account's passwords (the kinds the trade functions enable: trade "2", fund "1",
// communication "3"), confirmed, sent as 28018. After a change of the trade password
// the session keeps the new one, so the next request carries it. Without any kind
// enabled the form cannot be submitted.
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "platform/ui/TextField.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class Button;
}

namespace ax {

class AxPassWordModifyPage : public AxFutsMenuPage,
                             public axp::TextFieldDelegate,
                             public AxPickerViewSheetDelegate,
                             public AxMenuBarDelegate {
    Q_OBJECT
public:
    // A second 确定 while a change is out.
    static const QString kChangeUnderWayText;
    struct Kind {
        QString name, keyId;
    };
    static QObject* createPage(const QVariant& params);
    explicit AxPassWordModifyPage(const axp::Rect& frame);
    ~AxPassWordModifyPage() override;

    // The kinds the trade function configuration enables, in its order.
    static QList<Kind> passwordKinds();
    const QList<Kind>& kinds() const { return kinds_; }
    int kindRow() const { return kindRow_; }
    void chooseKind(int row);
    QString checkInput();
    void surebuttonPressed();
    void resetbuttonPressed();

    axp::TextField* typeField() const { return typeField_; }
    axp::TextField* oldField() const { return oldField_; }
    axp::TextField* newField() const { return newField_; }
    axp::TextField* confirmField() const { return confirmField_; }
    axp::Button* submitButton() const { return submitBtn_; }

    bool onNetResponse(AxNetEvent& event) override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                  const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;

private:
    void submit();
    void clearFields();
    QList<Kind> kinds_;
    int kindRow_ = 0;
    QString sentKind_, sentPassword_;
    int sentEvent_ = 0; // the change out, 0 when none
    QPointer<AxPickerViewSheet> sheet_;
    axp::TextField* typeField_;
    axp::TextField* oldField_;
    axp::TextField* newField_;
    axp::TextField* confirmField_;
    axp::Button* submitBtn_;
};

} // namespace ax
