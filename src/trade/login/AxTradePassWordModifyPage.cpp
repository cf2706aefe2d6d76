#include "trade/login/AxTradePassWordModifyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxFunctionItem.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradePassWordModifyPage, "createPage:", &AxTradePassWordModifyPage::createPage);

class AxTradePassWordModifyPage::Answers final : public AxTradeCredentialDelegate {
public:
    explicit Answers(AxTradePassWordModifyPage& page) : page_(page) {}
    void credentialFailed(const QString& text) override { AxConfigrationHelpers::MessageBox(text); }
    void loginExpired(const QString& text) override
    {
        // The user acknowledges, then the expired account logs out.
        auto* alert = new axp::AlertView(QString(), text, &page_, QStringLiteral("确认"));
        alert->setTag(1002);
        alert->show();
    }
    void credentialSucceeded(const QString& text) override
    {
        AxConfigrationHelpers::MessageBox(text.isEmpty() ? QStringLiteral("密码修改成功") : text);
    }
    void clearFields() override { page_.clearFields(); }

private:
    AxTradePassWordModifyPage& page_;
};

QObject* AxTradePassWordModifyPage::createPage(const QVariant&)
{
    auto* page = new AxTradePassWordModifyPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const std::optional<QString> name = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-2"));
    page->setTitle(name && !name->isEmpty() ? *name : QStringLiteral("密码修改"));
    return page;
}

QList<AxTradePassWordModifyPage::Kind> AxTradePassWordModifyPage::passwordKinds()
{
    QList<Kind> kinds;
    const auto items = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-2"));
    if (items)
        for (const AxFunctionConfig::Item& item : *items) {
            if (!item)
                continue;
            if (item->_itemName == QStringLiteral("1-21-2"))
                kinds.append({QStringLiteral("交易密码"), QStringLiteral("2")});
            else if (item->_itemName == QStringLiteral("1-21-12"))
                kinds.append({QStringLiteral("资金密码"), QStringLiteral("1")});
            else if (item->_itemName == QStringLiteral("1-21-16"))
                kinds.append({QStringLiteral("通讯密码"), QStringLiteral("3")});
        }
    // A configuration without any of the three still changes the trade password.
    if (kinds.isEmpty())
        kinds.append({QStringLiteral("交易密码"), QStringLiteral("2")});
    return kinds;
}

axp::TextField* AxTradePassWordModifyPage::field(const axp::Rect& frame, const QString& caption, qreal captionY,
                                                 const QString& placeholder)
{
    auto* l = new axp::Label(axp::Rect(12, captionY, 68, 21), this);
    l->setText(caption);
    l->setFont(axp::Font::systemFont(17));
    l->setBackgroundColor(Qt::transparent);
    axp::TextField* f = nullptr;
    if (AxRequirementsConfig::sharedManager().getAppType() == 3) {
        f = new axp::TextField(frame, this);
    } else {
        auto* ax = new AxTextField(frame, this);
        ax->setAxKeyboardType(AxKeyboardNumber);
        f = ax;
    }
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setPlaceholder(placeholder);
    f->setDelegate(this);
    if (!placeholder.isEmpty()) {
        f->setSecureTextEntry(true);
        f->setClearsOnBeginEditing(true);
    }
    return f;
}

AxTradePassWordModifyPage::AxTradePassWordModifyPage(const axp::Rect& frame)
    : AxTradePassWordModifyPage(frame, passwordKinds())
{
}

AxTradePassWordModifyPage::AxTradePassWordModifyPage(const axp::Rect& frame, QList<Kind> kinds)
    : AxViewPage(frame), answers_(std::make_unique<Answers>(*this)),
      service_(std::make_unique<AxTradePasswordModify>(answers_.get())), kinds_(std::move(kinds))
{
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    setBackgroundColor(Qt::white);
    const qreal w = frame.width();
    kindField_ = field(axp::Rect(90, 18, w - 102, 27), QStringLiteral("密码类型"), 21, QString());
    kindField_->setText(kinds_.value(0).name);
    oldField_ = field(axp::Rect(90, 78, w - 102, 27), QStringLiteral("旧密码"), 81, QStringLiteral("请输入当前密码"));
    newField_ = field(axp::Rect(88, 138, w - 100, 31), QStringLiteral("新密码"), 144, QStringLiteral("请输入新密码"));
    confirmField_ = field(axp::Rect(88, 198, w - 100, 31), QStringLiteral("确认密码"), 204, QStringLiteral("请确认新密码"));
    const qreal b = (w - 36) / 2;
    auto button = [this](const axp::Rect& r, const QString& title, const char* bg) {
        auto* btn = new axp::Button(axp::ButtonType::Custom, r, this);
        btn->setTitle(title);
        btn->setTitleColor(Qt::white);
        btn->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(bg)));
        btn->setCornerRadius(4);
        return btn;
    };
    button(axp::Rect(12, 264, b, 30), QStringLiteral("提交"), "#C80D17")
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { surebuttonPressed(); }, this);
    button(axp::Rect(b + 24, 264, b, 30), QStringLiteral("重置"), "#5C5C5C")
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetbuttonPressed(); }, this);
}

AxTradePassWordModifyPage::~AxTradePassWordModifyPage()
{
    if (sheet_)
        sheet_->disMissView();
}

void AxTradePassWordModifyPage::clearFields()
{
    for (axp::TextField* f : {oldField_, newField_, confirmField_})
        f->setText(QString());
}

void AxTradePassWordModifyPage::resetbuttonPressed() { clearFields(); }

void AxTradePassWordModifyPage::surebuttonPressed()
{
    // No kind to change: a request without password_type is never sent.
    if (kinds_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("暂无可修改的密码类型"));
        return;
    }
    for (axp::TextField* f : {oldField_, newField_, confirmField_})
        if (f->isFirstResponder())
            f->resignFirstResponder();
    const auto [message, clear] =
        AxTradePasswordModify::checkinput(oldField_->text(), newField_->text(), confirmField_->text());
    if (!message.isEmpty()) {
        if (clear)
            clearFields();
        AxConfigrationHelpers::MessageBox(message);
        return;
    }
    auto* alert = new axp::AlertView(QStringLiteral("确认"), QStringLiteral("密码修改"), this, QString(),
                                     {QStringLiteral("确定"), QStringLiteral("取消")});
    alert->setTag(1001);
    AxAppDelegate::addTradeConfirmAlertView(alert);
    alert->show();
}

void AxTradePassWordModifyPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == 1001 && index == 0)
        submit();
    else if (alert->tag() == 1002)
        AxTradePasswordModify::logoutAfterExpiry();
}

void AxTradePassWordModifyPage::submit()
{
    QString keyId;
    for (const Kind& k : kinds_)
        if (k.name == kindField_->text())
            keyId = k.keyId;
    service_->submit(keyId, kindField_->text(), oldField_->text(), newField_->text(), confirmField_->text());
}

void AxTradePassWordModifyPage::showKindPicker()
{
    if (sheet_)
        return;
    QStringList names;
    for (const Kind& k : kinds_)
        names << k.name;
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(names);
    picker->reloadAllComponents();
    picker->selectRow(std::max(0, int(names.indexOf(kindField_->text()))), 0, false);
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("密码类型"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
}

bool AxTradePassWordModifyPage::onSheetDidDone()
{
    if (picker_ && picker_->dataSourceOne())
        if (const QString name = picker_->dataSourceOne()->value(int(picker_->currentrow())); !name.isEmpty())
            kindField_->setText(name);
    return true;
}

bool AxTradePassWordModifyPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != kindField_)
        return true;
    axp::postToMain([this] { showKindPicker(); }, this);
    return false;
}

bool AxTradePassWordModifyPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                        axp::TextRange range,
                                                                                        const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // Passwords end at 20 digits.
    return field == kindField_ || field->text().size() - range.length + text.size() <= 20;
}

bool AxTradePassWordModifyPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == oldField_)
        newField_->becomeFirstResponder();
    else if (field == newField_)
        confirmField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

} // namespace ax
