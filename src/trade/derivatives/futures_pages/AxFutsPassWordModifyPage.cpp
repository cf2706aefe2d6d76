#include "trade/derivatives/futures_pages/AxFutsPassWordModifyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/derivatives/futures/AxFutsTradePackets.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

const QString AxPassWordModifyPage::kChangeUnderWayText = QStringLiteral("修改密码请求处理中，请稍候");

AX_REGISTER_FACTORY(AxPassWordModifyPage, "createPage:", &AxPassWordModifyPage::createPage);

namespace {

constexpr const char* kTradeKind = "2";

struct KindRow {
    const char* id;
    const char* name;
    const char* keyId;
};
constexpr KindRow kKindRows[] = {{"1-21-2", "交易密码", "2"}, {"1-21-12", "资金密码", "1"}, {"1-21-16", "通讯密码", "3"}};

const std::vector<AxFutsMenuEntry>& menu()
{
    static const std::vector<AxFutsMenuEntry> m =
        AxFutsPageKit::homeMenu({"期货", "mi_qihuo", AxFutsOpen::Top, "firstpage"},
                                {"银期", "mi_yinzhengzhuanzhang", AxFutsOpen::Top, "futsbanktransferlistpage"});
    return m;
}

void addKind(const AxFunctionItem& item, QList<AxPassWordModifyPage::Kind>& kinds)
{
    if (!item._bEnable)
        return;
    for (const KindRow& k : kKindRows)
        if (item._itemName == QLatin1String(k.id))
            kinds.append({QString::fromUtf8(k.name), QString::fromLatin1(k.keyId)});
}

} // namespace

QObject* AxPassWordModifyPage::createPage(const QVariant&)
{
    return new AxPassWordModifyPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

QList<AxPassWordModifyPage::Kind> AxPassWordModifyPage::passwordKinds()
{
    QList<Kind> kinds;
    std::optional<QList<AxFunctionConfig::Item>> items;
    try {
        items = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-2"));
    } catch (...) {
        return kinds; // no trade function tree: nothing to offer
    }
    if (!items)
        return kinds;
    for (const AxFunctionConfig::Item& item : *items) {
        if (!item)
            continue;
        if (item->_functionsArray.isEmpty())
            addKind(*item, kinds);
        else
            for (const AxFunctionConfig::Item& sub : item->_functionsArray)
                if (sub)
                    addKind(*sub, kinds);
    }
    return kinds;
}

AxPassWordModifyPage::AxPassWordModifyPage(const axp::Rect& frame) : AxFutsMenuPage(frame)
{
    setTitle(QStringLiteral("密码修改"));
    setMenuSource(AxFutsPageKit::menuItems(menu(), 4097));
    setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    kinds_ = passwordKinds();
    const double W = frame.width();
    auto row = [&](double y, const char* title, const QString& placeholder, bool secure) {
        auto* l = new axp::Label(axp::Rect(12, y, 80, 32), this);
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(15));
        l->setText(QString::fromUtf8(title));
        auto* f = new AxTextField(axp::Rect(96, y, W - 108, 32), this);
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(Qt::white);
        f->setFont(axp::Font::systemFont(15));
        f->setPlaceholder(placeholder);
        f->setSecureTextEntry(secure);
        f->setClearsOnBeginEditing(secure);
        f->setKeyboardType(4);
        f->setDelegate(this);
        return f;
    };
    typeField_ = row(21, "密码类型", QString(), false);
    oldField_ = row(81, "旧密码", QStringLiteral("请输入当前密码"), true);
    newField_ = row(144, "新密码", QStringLiteral("请输入新密码"), true);
    confirmField_ = row(204, "确认密码", QStringLiteral("请确认新密码"), true);
    typeField_->setText(kinds_.isEmpty() ? QString() : kinds_.first().name);
    const double bw = (W - 36) / 2;
    submitBtn_ = new axp::Button(axp::Rect(12, 264, bw, 30), this);
    submitBtn_->setTitle(QStringLiteral("提交"));
    auto* reset = new axp::Button(axp::Rect(24 + bw, 264, bw, 30), this);
    reset->setTitle(QStringLiteral("重置"));
    for (axp::Button* b : {submitBtn_, reset}) {
        b->setTitleColor(Qt::white);
        b->setBackgroundColor(QColor(QString::fromLatin1(b == submitBtn_ ? "#C80D17" : "#5C5C5C")));
    }
    // Nothing to change without a password kind.
    submitBtn_->setEnabled(!kinds_.isEmpty());
    submitBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { surebuttonPressed(); }, this);
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetbuttonPressed(); }, this);
}

AxPassWordModifyPage::~AxPassWordModifyPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

void AxPassWordModifyPage::chooseKind(int row)
{
    if (row < 0 || row >= kinds_.size())
        return;
    kindRow_ = row;
    typeField_->setText(kinds_[row].name);
}

bool AxPassWordModifyPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != typeField_)
        return true;
    if (!sheet_ && !kinds_.isEmpty()) {
        QStringList names;
        for (const Kind& k : kinds_)
            names << k.name;
        auto* picker = new AxPickerView(1);
        picker->setDataSourceOne(names);
        picker->reloadAllComponents();
        auto* sheet = new AxPickerViewSheet(picker);
        sheet->setSheetTitle(QStringLiteral("密码类型"));
        sheet->setSheetDelegate(this);
        sheet_ = sheet;
        sheet->show();
        picker->selectRow(kindRow_, 0, false);
    }
    return false;
}

void AxPassWordModifyPage::OnMultiSheetDidDone(axp::View* contentView)
{
    if (auto* picker = qobject_cast<AxPickerView*>(contentView))
        chooseKind(int(picker->currentrow()));
}

bool AxPassWordModifyPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange,
                                                                                    const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool AxPassWordModifyPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == oldField_)
        newField_->becomeFirstResponder();
    else if (field == newField_)
        confirmField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

void AxPassWordModifyPage::clearFields()
{
    for (axp::TextField* f : {oldField_, newField_, confirmField_})
        f->setText(QString());
}

void AxPassWordModifyPage::resetbuttonPressed() { clearFields(); }

QString AxPassWordModifyPage::checkInput()
{
    if (oldField_->text().isEmpty())
        return QStringLiteral("请输入原密码！");
    if (newField_->text().isEmpty())
        return QStringLiteral("请输入新密码！");
    if (confirmField_->text().isEmpty())
        return QStringLiteral("请输入新密码确认！");
    if (confirmField_->text() != newField_->text()) {
        clearFields();
        return QStringLiteral("新密码两次输入不匹配！");
    }
    if (oldField_->text() == newField_->text()) {
        clearFields();
        return QStringLiteral("新旧密码不能相同,请重试!");
    }
    return QString();
}

void AxPassWordModifyPage::surebuttonPressed()
{
    for (axp::TextField* f : {oldField_, newField_, confirmField_})
        f->resignFirstResponder();
    if (kinds_.isEmpty())
        return;
    // One change at a time: the kind and the password stored are those of the change answered.
    if (sentEvent_ != 0) {
        AxFutsPageKit::message(kChangeUnderWayText);
        return;
    }
    if (const QString problem = checkInput(); !problem.isEmpty()) {
        AxFutsPageKit::message(problem);
        return;
    }
    AxFutsPageKit::alert(QStringLiteral("确认"), QStringLiteral("密码修改"), {QStringLiteral("确定"), QStringLiteral("取消")},
                         [page = QPointer<AxPassWordModifyPage>(this)](int index) {
                             if (page && index == 0)
                                 page->submit();
                         },
                         true);
}

void AxPassWordModifyPage::submit()
{
    if (sentEvent_ != 0) {
        AxFutsPageKit::message(kChangeUnderWayText);
        return;
    }
    AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    if (!record || kindRow_ >= kinds_.size()) {
        AxFutsPageKit::message(QStringLiteral("请先登录期货账户"));
        return;
    }
    auto p = std::make_shared<AxFutsModifyClientPasswdPacket>();
    record->setLoginInfoToPacket(*p);
    p->setNewPassword(newField_->text());
    p->setOldPassword(oldField_->text());
    p->setNewPasswordCheck(confirmField_->text());
    p->setPasswordType(kinds_[kindRow_].keyId);
    p->setFundAccount(record->account);
    p->setBranchNo(record->branchNo);
    sentKind_ = kinds_[kindRow_].keyId;
    sentPassword_ = newField_->text();
    AxNetEvent ev(p);
    sentEvent_ = ev.getEventID();
    AxNetworkController::sendRequest(ev, this);
}

bool AxPassWordModifyPage::onNetResponse(AxNetEvent& event)
{
    if (sentEvent_ == 0 || event.getEventID() != sentEvent_)
        return true;
    sentEvent_ = 0;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const QString newPassword = sentPassword_;
    sentPassword_.fill(QLatin1Char('0'));
    sentPassword_.clear();
    if (!v.success) {
        if (v.errorInfo.contains(QStringLiteral("登录已过期"))) {
            AxFutsPageKit::alert(QStringLiteral("提示"), v.errorInfo, {QStringLiteral("确认")}, [](int) {
                AxTradeConfigration::sharedManager().logout();
            });
            clearFields();
        } else {
            AxFutsPageKit::message(v.errorInfo);
            if (v.transportFailure)
                clearFields();
        }
        return true;
    }
    // The kind sent decides, not the text the field shows.
    if (sentKind_ == QLatin1String(kTradeKind))
        if (AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession())
            record->password = newPassword;
    clearFields();
    AxFutsPageKit::message(QStringLiteral("修改密码请求已提交"));
    return true;
}

void AxPassWordModifyPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(menu(), 4097, menuId);
}

} // namespace ax
