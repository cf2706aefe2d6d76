#pragma once
// The password change page ("tradePasswordModifyPage"): the kind (trade, fund or
// communication password, as the function configuration lists them), the current
// password and the new one twice; "提交" asks for confirmation and sends the change for
// the current account through the credential service, "重置" empties the fields.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeCredentialServices.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxTradePassWordModifyPage : public AxViewPage,
                                  public axp::TextFieldDelegate,
                                  public AxPickerViewSheetDelegate,
                                  public axp::AlertViewDelegate {
public:
    struct Kind {
        QString name, keyId;
    };
    static QObject* createPage(const QVariant& param);
    explicit AxTradePassWordModifyPage(const axp::Rect& frame);
    // The page of another account type's menu: its own kinds.
    AxTradePassWordModifyPage(const axp::Rect& frame, QList<Kind> kinds);
    ~AxTradePassWordModifyPage() override;

    QString targetName() const { return QStringLiteral("tradePasswordModifyPage"); }
    // The kinds the configuration offers, in its order.
    static QList<Kind> passwordKinds();

    void surebuttonPressed();
    void resetbuttonPressed();
    void showKindPicker();
    axp::TextField* kindField() const { return kindField_; }
    axp::TextField* oldField() const { return oldField_; }
    axp::TextField* newField() const { return newField_; }
    axp::TextField* confirmField() const { return confirmField_; }
    const QList<Kind>& kinds() const { return kinds_; }

    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool onSheetDidDone() override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

private:
    class Answers;
    void submit();
    void clearFields();
    axp::TextField* field(const axp::Rect& frame, const QString& caption, qreal captionY, const QString& placeholder);

    std::unique_ptr<Answers> answers_;
    std::unique_ptr<AxTradePasswordModify> service_;
    QList<Kind> kinds_;
    axp::TextField* kindField_ = nullptr;
    axp::TextField* oldField_ = nullptr;
    axp::TextField* newField_ = nullptr;
    axp::TextField* confirmField_ = nullptr;
    QPointer<class AxPickerView> picker_;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
