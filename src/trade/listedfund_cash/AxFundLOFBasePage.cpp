#include "trade/listedfund_cash/AxFundLOFBasePage.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <QRegularExpression>

namespace ax {

namespace {
constexpr qreal kLofPitch = 45;
QColor lofColour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
} // namespace

bool AxFundLOFBasePage::checkInputTextIsNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^(([1-9]\\d*)|0)(\\.\\d{1,9})?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !number.match(text).hasMatch();
}

AxFundLOFBasePage::AxFundLOFBasePage(const axp::Rect& frame, Form form) : AxViewPage(frame), formKind_(form)
{
    W_ = frame.width();
    H_ = frame.height();
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(1);
    setBackgroundColor(lofColour("#ececec"));
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W_, H_), this);
    scroll_->setBackgroundColor(Qt::transparent);
    form_ = new AxFormView(axp::Rect(0, 0, W_, 0), kLofPitch, 100, scroll_);
    form_->setBackgroundColor(Qt::white);

    accountField_ = addFieldRow(QStringLiteral("股东账号"), kAccountTag, false);
    auto* picker = new axp::ImageView(axp::Rect(0, 0, 30, 30));
    picker->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    accountField_->setRightView(picker);
    accountField_->setRightViewMode(axp::TextFieldViewMode::Always);
    accountField_->setClearButtonMode(axp::TextFieldViewMode::Never);
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账号"),
                                                      [](const AxStockAccountModel& a) {
                                                          AxStockAccountModel shown = a;
                                                          return shown.accountKey();
                                                      });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);

    codeField_ = addFieldRow(form == Form::Fund ? QStringLiteral("基金代码") : QStringLiteral("权证代码"), kCodeTag, true);
    codeField_->setPlaceholder(form == Form::Fund ? QStringLiteral("请输入基金代码") : QStringLiteral("请输入权证代码"));
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeEditingChanged(); }, this);
    if (form == Form::Fund) {
        nameField_ = addFieldRow(QStringLiteral("基金名称"), kNameTag, false);
        nameField_->setEnabled(false);
    }

    entrustBtn_ = new axp::Button(axp::Rect(), scroll_);
    entrustBtn_->setObjectName(QStringLiteral("lofEntrustButton"));
    entrustBtn_->setKeptAboveKeyboard(true);
    entrustBtn_->setTitle(QStringLiteral("委托"));
    entrustBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    entrustBtn_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    entrustBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { inputFieldValidate(); }, this);

    loadAccounts();
}

AxFundLOFBasePage::~AxFundLOFBasePage()
{
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    session.setStockAccountLister(nullptr);
}

axp::TextField* AxFundLOFBasePage::addFieldRow(const QString& title, int tag, bool numeric, unsigned modes)
{
    auto* field = new axp::TextField(axp::Rect());
    field->setBackgroundColor(Qt::transparent);
    field->setBorderStyle(axp::TextBorderStyle::None);
    field->setFont(axp::Font::systemFont(14));
    field->setTextAlignment(axp::TextAlignment::Left);
    field->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    field->setDelegate(this);
    field->setTag(tag);
    if (numeric)
        field->setKeyboardType(4);
    form_->addRow(title, field, modes);
    if (axp::Label* l = form_->labelOf(field)) {
        l->setTextColor(lofColour("#373737"));
        l->setFont(axp::Font::systemFont(14));
    }
    form_->setFrame(axp::Rect(0, 0, W_, form_->contentHeight()));
    return field;
}

axp::Label* AxFundLOFBasePage::addValueRow(const QString& title, int tag, unsigned modes)
{
    auto* value = new axp::Label(axp::Rect());
    value->setTag(tag);
    value->setFont(axp::Font::systemFont(14));
    value->setTextColor(Qt::red);
    value->setBackgroundColor(Qt::transparent);
    value->setText(QStringLiteral("--"));
    form_->addRow(title, value, modes);
    if (axp::Label* l = form_->labelOf(value)) {
        l->setTextColor(lofColour("#373737"));
        l->setFont(axp::Font::systemFont(14));
    }
    form_->setFrame(axp::Rect(0, 0, W_, form_->contentHeight()));
    return value;
}

qreal AxFundLOFBasePage::placeButtons(const QString& orderTitle, bool reset)
{
    const qreal h = form_->contentHeight();
    form_->setFrame(axp::Rect(0, 0, W_, h));
    // A hairline under each row.
    for (qreal y = kLofPitch; y <= h; y += kLofPitch)
        form_->addSubview(AxSysConfig::separateView(axp::Rect(0, y - 1, W_, 1), Qt::lightGray, 0.3));
    const qreal y = h + 20, w = reset ? (W_ - 60) / 2 : W_ - 40;
    entrustBtn_->setTitle(orderTitle);
    entrustBtn_->setFrame(axp::Rect(20, y, w, 30));
    if (reset) {
        resetBtn_ = new axp::Button(axp::Rect(w + 40, y, w, 30), scroll_);
        resetBtn_->setObjectName(QStringLiteral("lofResetButton"));
        resetBtn_->setTitle(QStringLiteral("重置"));
        // The package's clear picture is light: a dark title stays readable on it.
        resetBtn_->setTitleColor(lofColour("#373737"));
        resetBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
        resetBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetInputField(); }, this);
    }
    return y + 30;
}

void AxFundLOFBasePage::loadAccounts()
{
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    AxUserTradeInfoModels* record = session.usermodels();
    if (!record)
        return;
    if (!record->allStockAccountReq) {
        session.sendStockAccountRequest();
        return;
    }
    QList<AxStockAccountModel> list;
    for (const QString& type : record->allExchangeTypes())
        if (const AxStockAccountModel* a = record->accountModelWithExchangeType(type))
            list << *a;
    accounts_->setItems(list);
}

void AxFundLOFBasePage::onStockAccountReceived()
{
    if (accounts_->items().isEmpty())
        loadAccounts();
}

void AxFundLOFBasePage::componentWillDisplay()
{
    AxTradeConfigration::sharedManager().setStockAccountLister(this);
    // Accounts that came while the page was not the lister.
    if (accounts_->items().isEmpty())
        loadAccounts();
}

void AxFundLOFBasePage::componentWillDisappear() { AxTradeConfigration::sharedManager().setStockAccountLister(nullptr); }

void AxFundLOFBasePage::dyncChangeStockAccount(const QString& exchangeType)
{
    const QList<AxStockAccountModel>& list = accounts_->items();
    for (int i = 0; i < list.size() && !exchangeType.isEmpty(); ++i)
        if (list[i].exchangeType == exchangeType) {
            accounts_->setSelectedIndex(i);
            return;
        }
}

QString AxFundLOFBasePage::stockAccountStr() const
{
    const AxStockAccountModel* a = chosenAccount();
    return a ? a->stockAccount : QString();
}

QString AxFundLOFBasePage::exchangeType() const
{
    const AxStockAccountModel* a = chosenAccount();
    return a ? a->exchangeType : QString();
}

bool AxFundLOFBasePage::inputFieldValidate()
{
    if (codeField_->text().isEmpty()) {
        showMessage(QStringLiteral("代码不能为空！"));
        return false;
    }
    if (nameField_ && nameField_->text().isEmpty()) {
        showMessage(QStringLiteral("基金名称不能为空！"));
        return false;
    }
    return true;
}

void AxFundLOFBasePage::resetInputField()
{
    codeField_->setText(QString());
    if (nameField_)
        nameField_->setText(QString());
    const QList<AxStockAccountModel>& list = accounts_->items();
    if (!list.isEmpty())
        dyncChangeStockAccount(list.first().exchangeType);
}

void AxFundLOFBasePage::codeEditingChanged()
{
    if (codeField_->text().size() > 6)
        codeField_->setText(codeField_->text().left(6));
}

bool AxFundLOFBasePage::textFieldShouldClear(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

bool AxFundLOFBasePage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxFundLOFBasePage::showMessage(const QString& text) const { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

} // namespace ax
