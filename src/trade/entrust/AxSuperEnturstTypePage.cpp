#include "trade/entrust/AxSuperEnturstTypePage.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

#include <cmath>

namespace ax {

namespace {

axp::Label* hintLabel(axp::View* parent, const QString& text)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(15));
    l->setTextColor(QColor(QStringLiteral("#f24957")));
    l->setText(text);
    return l;
}

} // namespace

AxSuperEnturstTypePage::AxSuperEnturstTypePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    alertRelay_.page = this;
    sheetRelay_.page = this;
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : QColor(QStringLiteral("#f3f3f4")));
}

AxSuperEnturstTypePage::~AxSuperEnturstTypePage()
{
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    if (pickerSheet_) {
        pickerSheet_->setSheetDelegate(nullptr);
        pickerSheet_->disMissView();
    }
}

void AxSuperEnturstTypePage::buildPage()
{
    initVariable();
    initUpLeftView();
    initUpRightView();
    initDownView();
    layoutItems();
}

void AxSuperEnturstTypePage::initVariable()
{
    tFunctionId_ = 7766;
    upPartHeight_ = 280;
    codeLength_ = 6;
}

void AxSuperEnturstTypePage::initUpLeftView()
{
    accountHint_ = hintLabel(this, QStringLiteral("账户"));
    accountField_ = new axp::Label(axp::Rect(), this);
    accountField_->setBackgroundColor(Qt::white);
    accountField_->setFont(axp::Font::systemFont(14));
    accountField_->setTextAlignment(axp::TextAlignment::Center);
    accountField_->setAdjustsFontSizeToFitWidth(true);
    // The account never edits: a touch opens the account picker.
    accountButton_ = new axp::Button(axp::Rect(), this);
    accountButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showChoicePickerWithType(0); }, this);
    codeHint_ = hintLabel(this, QStringLiteral("代码"));
    codeField_ = entrustform::codeField(this, axp::Rect(), QStringLiteral("请输入股票名称/简拼"));
    codeField_->setTextAlignment(axp::TextAlignment::Center);
    // The smaller type keeps the whole placeholder inside the narrow field.
    codeField_->setFont(axp::Font::systemFont(12));
    codeField_->setAdjustsFontSizeToFitWidth(true);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    availableHint_ = hintLabel(this, QStringLiteral("可买:"));
    availableLabel_ = new axp::Label(axp::Rect(), this);
    availableLabel_->setBackgroundColor(Qt::transparent);
    availableLabel_->setFont(axp::Font::systemFont(14));
    availableLabel_->setText(QStringLiteral("--"));
    volumeHint_ = hintLabel(this, QStringLiteral("数量"));
    volumeField_ = entrustform::field(this, axp::Rect(), QStringLiteral("请输入委托数量"));
    volumeField_->setTextAlignment(axp::TextAlignment::Center);
    volumeField_->setAdjustsFontSizeToFitWidth(true);
    volumeField_->setMinimumFontSize(6);
    volumeField_->setNumberInput(0);
    volumeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { clearVolumeButtonFoucs(); }, this);
    btnArray_ = entrustform::fractionButtons(this, QColor(QStringLiteral("#f24957")), [this](int n) { volumeCtrlPressed(n); });
    confirmButton_ = entrustform::confirmButton(this, axp::Rect(), [this] { confirmButtonPressed(); });
    confirmButton_->setTitle(QStringLiteral("买入"));
    autoFillPrice_ = true;
    autoReqVolume_ = false;
    searchView_ = new AxTradeSearchView(axp::Rect(46, 76, 158 * axp::Screen::main().width() / 320, 100), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);
}

void AxSuperEnturstTypePage::initUpRightView()
{
    // The form's pane and limit rows; their frames are the subclass's layout.
    infoPane_ = form_.pane();
    upLimitTradeView_ = form_.upLimitRow();
    downLimitTradeView_ = form_.downLimitRow();
}

void AxSuperEnturstTypePage::initDownView()
{
    positionView_ = form_.positions();
    positionView_->setFuctionID(tFunctionId_);
    statusView_ = form_.header();
    bringSubviewToFront(searchView_);
}

void AxSuperEnturstTypePage::componentDidDisplay()
{
    AxTradeConfigration::sharedManager().setStockAccountLister(this);
    sendRequest();
}

void AxSuperEnturstTypePage::componentWillDisappear()
{
    for (axp::TextField* f : {codeField_, volumeField_})
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

void AxSuperEnturstTypePage::componentDidDisappear()
{
    positionView_->pageWillDisappear();
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
}

void AxSuperEnturstTypePage::sendRequest()
{
    if (basicInfo_) {
        form_.showSecurity(basicInfo_, securityExchangeType());
        form_.sendFieldRequest(this);
        if (exchangeType_.isEmpty())
            searchView_->searchForString(basicInfo_->code());
    } else if (!codeField_->text().isEmpty()) {
        searchView_->searchForString(backCodeField());
    }
    positionView_->setDelegate(this);
    positionView_->sendRequest();
    if (AxTradeConfigration::sharedManager().isCurrentUserModelsAccountReceived())
        onStockAccountReceived();
}

void AxSuperEnturstTypePage::onStockAccountReceived()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const QString e = !exchangeType_.isEmpty() ? exchangeType_ : basicInfo_ ? securityExchangeType() : QStringLiteral("1");
    const QString key = form_.accountFor(e, true);
    accountKey_ = key;
    setUpOptionArray();
    accountField_->setText(key);
}

QString AxSuperEnturstTypePage::securityExchangeType() const
{
    if (!exchangeType_.isEmpty())
        return exchangeType_;
    return basicInfo_ ? entrustform::exchangeTypeOfCodeType(basicInfo_->type()) : QString();
}

AxFormKey AxSuperEnturstTypePage::securityKey(const AxStockAccountModel* account) const
{
    return AxFormKey{{AxFormKey::Security, backCodeField()},
                     {AxFormKey::Market, securityExchangeType()},
                     {AxFormKey::Account, account ? account->stockAccount : QString()}};
}

void AxSuperEnturstTypePage::clearAvailable()
{
    availableVolume_ = 0;
    availableLabel_->setText(QStringLiteral("--"));
}

AxStockAccountModel* AxSuperEnturstTypePage::accountModel() const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    return record && !accountKey_.isEmpty() ? record->accountModelWithStockAccount(accountKey_) : nullptr;
}

QString AxSuperEnturstTypePage::accountTextPart() const
{
    const QStringList parts = accountField_->text().split(QLatin1Char('-'));
    return parts.size() == 2 ? parts[1] : parts.size() == 1 ? parts[0] : QString();
}

QString AxSuperEnturstTypePage::backCodeField() const { return entrustform::codePart(codeField_->text()); }

void AxSuperEnturstTypePage::setCode(const QString& code) { codeField_->setText(code); }

void AxSuperEnturstTypePage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, bool request)
{
    if (!info)
        return;
    const bool same = basicInfo_ && basicInfo_->code() == info->code() && basicInfo_->type() == info->type();
    basicInfo_ = std::move(info);
    const QString e = securityExchangeType();
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (record && !record->allStockAccountModels().empty() && !isChicangClicked_) {
        // The account of the security's exchange; with no exchange known, the first.
        accountKey_ = form_.accountFor(e, e.isEmpty());
        accountField_->setText(accountKey_);
    }
    isChicangClicked_ = false;
    codeField_->setText(QStringLiteral("%1 %2").arg(basicInfo_->code(), basicInfo_->name()));
    if (request) {
        if (exchangeType_.isEmpty() && !same)
            searchView_->searchForString(basicInfo_->code());
        getStockQuote();
    }
}

void AxSuperEnturstTypePage::getStockQuote()
{
    if (!basicInfo_)
        return;
    upLimitPrice_ = downLimitPrice_ = 0;
    form_.showSecurity(basicInfo_, securityExchangeType());
    form_.sendFieldRequest(this);
    form_.sendTrendRequest(this);
}

bool AxSuperEnturstTypePage::dealRightEvent(AxNetEvent& event)
{
    if (event.getSenderId() == kTrendSender) {
        form_.takeTrend(event);
        return true;
    }
    if (event.getSenderId() == kFieldSender) {
        responseForField(event);
        form_.followPush();
        return true;
    }
    return false;
}

void AxSuperEnturstTypePage::responseForField(AxNetEvent& event)
{
    const std::optional<AxEntrustForm::FieldQuote> q = basicInfo_ ? form_.takeField(event) : std::nullopt;
    if (q) {
        upLimitPrice_ = q->upLimit;
        downLimitPrice_ = q->downLimit;
        if (autoFillPrice_) {
            std::int64_t price = type_ == 0 ? q->sell1 : type_ == 1 || type_ == 3 ? q->buy1 : 0;
            if (price <= 0)
                price = q->last;
            if (price <= 0)
                price = q->previous;
            takeFieldQuote(*q, price);
            if (price != 0)
                sendAvailableRequest(type_ != 1 && type_ != 3);
        } else {
            takeFieldQuote(*q, 0);
        }
    }
    form_.sendTrendRequest(this);
}

void AxSuperEnturstTypePage::codeChanged()
{
    // What was confirmed for the code before the edit is not sent.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    autoFillPrice_ = true;
    const QString text = codeField_->text();
    searchView_->setHidden(text.isEmpty());
    if (text.size() > codeLength_) {
        codeField_->setText(text.left(codeLength_));
        return;
    }
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(text);
}

void AxSuperEnturstTypePage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    const bool complete = codeField_->text().size() == codeLength_;
    if (results.isEmpty() || results.size() > 2 || (results.size() == 2 && !complete) ||
        backCodeField().size() < results.first().code.size()) {
        if (results.isEmpty() && complete) {
            showAlert(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类股票交易"), 0);
            searchView_->setHidden(true);
        }
        return;
    }
    const AxSearchCodeInfo& first = results.first();
    if (first.type == 0)
        return;
    if (results.size() == 1) {
        updateCodeForSearchInfo(first);
        return;
    }
    if (!isChicangClicked_)
        return;
    const QString market = accountField_->text().section(QLatin1Char('-'), 0, 0);
    for (const AxSearchCodeInfo& r : results)
        if (AxStockAccountModel::exchangeTypeToName(r.exchangeType) == market) {
            updateCodeForSearchInfo(r);
            return;
        }
}

void AxSuperEnturstTypePage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    autoFillPrice_ = true;
    updateCodeForSearchInfo(info);
}

void AxSuperEnturstTypePage::updateCodeForSearchInfo(const AxSearchCodeInfo& info)
{
    lastErrorID_ = 0;
    searchView_->setHidden(true);
    QSignalBlocker quiet(codeField_);
    codeField_->setText(info.code);
    codeField_->resignFirstResponder();
    volumeField_->setText(QString());
    exchangeType_ = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    setBasicInfo(std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type), true);
}

void AxSuperEnturstTypePage::userSelectedCode(const QString& code)
{
    autoFillPrice_ = true;
    codeField_->setText(code);
    searchView_->searchForString(code);
}

void AxSuperEnturstTypePage::userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang)
{
    isChicangClicked_ = entrustform::takeKnownAccount(account, accountKey_, accountField_) && chicang;
}

void AxSuperEnturstTypePage::userClickedOn(AxTradeInfoView*, const QString&) { autoFillPrice_ = false; }

void AxSuperEnturstTypePage::limitTradeBtnClick(AxTradeInfoView* row)
{
    autoFillPrice_ = false;
    if (row && axp::leadingDouble(row->price()) > 0)
        sendAvailableRequest(true);
}

void AxSuperEnturstTypePage::volumeCtrlPressed(int n)
{
    if (n < 1)
        return;
    long long volume = 0;
    // A fraction of a holding is sold in whole lots, as the cash form sells it; selling all of
    // it takes the odd remainder along.
    if ((type_ == 1 || type_ == 3) && (n == 1 || !basicInfo_))
        volume = entrustform::fractionOf(availableVolume_, n, 0);
    else if (type_ == 1 || type_ == 3)
        volume = entrustform::fractionOf(availableVolume_, n, std::max<long long>(1, basicInfo_->hand()));
    else if (basicInfo_ && (type_ == 0 || type_ == 4 || type_ == 5))
        volume = entrustform::fractionOf(availableVolume_, n, std::max<long long>(1, basicInfo_->hand()));
    volumeField_->setText(QString::number(volume));
    for (axp::Button* b : btnArray_)
        b->setSelected(b->tag() == n);
    coloredVolumeInput();
}

void AxSuperEnturstTypePage::clearVolumeButtonFoucs()
{
    for (axp::Button* b : btnArray_)
        b->setSelected(false);
}

bool AxSuperEnturstTypePage::checkVolumeInput() const
{
    if (isBuyType() && !basicInfo_)
        return false;
    return entrustform::volumeFits(volumeField_->text(), isBuyType(), basicInfo_ ? basicInfo_->hand() : 1, availableVolume_);
}

void AxSuperEnturstTypePage::coloredVolumeInput()
{
    if (!basicInfo_)
        return;
    const auto v = static_cast<long long>(axp::leadingDouble(volumeField_->text()));
    const long long hand = std::max<long long>(1, basicInfo_->hand());
    volumeField_->setTextColor(v == entrustform::expectedVolume(v, isBuyType(), hand, availableVolume_) ? QColor(Qt::black) : QColor(Qt::red));
}

int AxSuperEnturstTypePage::checkFieldsValid()
{
    if (codeField_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return 1;
    }
    if (static_cast<long long>(axp::leadingDouble(volumeField_->text())) == 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("价格或数量应大于0，请确认并重新输入！"));
        return 1;
    }
    return 0;
}

void AxSuperEnturstTypePage::confirmButtonPressed()
{
    if (!entrustform::tradeLinkReady())
        return;
    autoReqVolume_ = false;
    autoFillPrice_ = false;
    componentWillDisappear(); // ends editing
    if (checkFieldsValid() == 0)
        popConfirmView();
}

void AxSuperEnturstTypePage::reset()
{
    autoFillPrice_ = false;
    availableVolume_ = 0;
    upLimitPrice_ = downLimitPrice_ = 0;
    resetStockQuote();
}

void AxSuperEnturstTypePage::resetStockQuote()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    form_.clearSecurity();
    codeField_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    availableVolume_ = 0;
    volumeField_->setText(QString());
    volumeField_->setTextColor(Qt::black);
    clearVolumeButtonFoucs();
    basicInfo_.reset();
}

void AxSuperEnturstTypePage::dealErrorEvent(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (v.success)
        return;
    const int sender = event.getSenderId();
    QString text = v.errorInfo;
    if (sender == kBuyQuietSender)
        return;
    if (sender != kBuySender && sender != kSellSender) {
        AxConfigrationHelpers::MessageBox(text.isEmpty() ? QStringLiteral("请求失败") : text);
        return;
    }
    availableLabel_->setText(QStringLiteral("--"));
    availableVolume_ = 0;
    autoFillPrice_ = false;
    // One alert per failing request until an alert of the page is dismissed or a new
    // security is taken.
    if (lastErrorID_ == sender)
        return;
    lastErrorID_ = sender;
    text = entrustform::amountFailureText(text, sender == kBuySender, basicInfo_ && backCodeField() == basicInfo_->code());
    showAlert(QStringLiteral("提示"), text, 0);
}

void AxSuperEnturstTypePage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    entrustform::present(entrustform::formAlert(title, message, &alertRelay_, tag, others, tag == kConfirmTag));
}

AxMoneyContext AxSuperEnturstTypePage::orderContext() const
{
    AxMoneyContext context;
    context.security = backCodeField();
    context.account = accountKey_;
    context.shown[QStringLiteral("stock_name")] =
        basicInfo_ && basicInfo_->code() == backCodeField() ? basicInfo_->name() : QStringLiteral("--");
    return context;
}

bool AxSuperEnturstTypePage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = !isHidden() && window();
    if (!o.placed()) {
        // A refused order keeps the form for a correction; the counter's error number
        // decides before any order number is read.
        if (shown)
            AxMoneyLifecycle::notify(o);
        return shown;
    }
    // Placed, or found placed once the list was asked: the form lets go of it.
    volumeField_->setText(QString());
    clearVolumeButtonFoucs();
    autoFillPrice_ = false;
    if (o.context.security == backCodeField())
        resetStockQuote();
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o, QString(), [self = QPointer<AxSuperEnturstTypePage>(this)] {
        if (self && self->positionView_)
            self->positionView_->sendRequest();
    });
    return true;
}

void AxSuperEnturstTypePage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (alert->tag() == kNoticeTag && positionView_)
        positionView_->sendRequest();
}

void AxSuperEnturstTypePage::showChoicePickerWithType(int kind)
{
    if (kind != 0 || pickerSheet_)
        return;
    componentWillDisappear();
    int selected = 0;
    pickerKeys_ = entrustform::accountKeys(accountKey_, selected);
    if (pickerKeys_.isEmpty())
        return;
    pickerSheet_ = entrustform::showPicker(pickerKeys_, selected, QStringLiteral("选择股东账户"), &sheetRelay_);
}

void AxSuperEnturstTypePage::pickerDone(axp::View* content)
{
    auto* picker = qobject_cast<AxPickerView*>(content);
    chooseAccount(picker ? int(picker->currentrow()) : 0);
}

void AxSuperEnturstTypePage::chooseAccount(int index)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || pickerKeys_.isEmpty())
        return;
    if (index < 0 || index >= pickerKeys_.size())
        index = 0; // a row beyond the list is the first
    AxStockAccountModel* m = record->accountModelWithStockAccount(pickerKeys_[index]);
    if (!m)
        return;
    accountKey_ = pickerKeys_[index];
    accountField_->setText(accountKey_);
    form_.rememberAccount(m->exchangeType, accountKey_);
    // An account of another exchange clears the security of this one.
    if (exchangeType_ != m->exchangeType) {
        codeField_->setText(QString());
        volumeField_->setText(QString());
        availableLabel_->setText(QStringLiteral("--"));
        resetStockQuote();
    }
}

} // namespace ax
