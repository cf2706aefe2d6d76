#include "trade/listedfund_cash/AxCashFormPage.h"

#include "trade/session/AxTitledQuery.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxMessageCenter.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

const QString AxCashFormPage::kUnsignedMark = QStringLiteral("未进行现金理财签约");

AxCashFormPage::AxCashFormPage(const axp::Rect& frame, qreal pitch, qreal labelWidth)
    : AxViewPage(frame), labelWidth_(labelWidth)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(QColor(0xf3, 0xf3, 0xf4));
    form_ = new AxFormView(axp::Rect(0, 12, frame.width(), frame.height() - 12), pitch, labelWidth, this);
    // Nothing confirmed for inputs that changed is sent.
    answers_.setOnChange([this] { AxMoneyLifecycle::sharedManager().withdraw(this); });
}

AxCashFormPage::~AxCashFormPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (unsignedAlert_)
        unsignedAlert_->setDelegate(nullptr);
}

void AxCashFormPage::stamp(AxTablePacket& packet)
{
    if (const AxUserTradeInfoModels* a = AxTradeConfigration::sharedManager().usermodels())
        a->setLoginInfoToPacket(packet);
}

QString AxCashFormPage::sessionClientId()
{
    const AxUserTradeInfoModels* a = AxTradeConfigration::sharedManager().usermodels();
    return a ? a->clientID : QString();
}

QList<QMap<QString, QString>> AxCashFormPage::rowsOf(AxTablePacket& answer)
{
    QList<QMap<QString, QString>> out;
    const QStringList names = answer.getTableHeadNames();
    for (int r = 1; r < answer.getRowCount(); ++r) {
        answer.locateRow(r);
        QMap<QString, QString> row;
        for (const QString& n : names)
            row[n] = answer.getStringValue(n).value_or(QString());
        out << row;
    }
    return out;
}

void AxCashFormPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxCashFormPage::query(const std::shared_ptr<AxTablePacket>& packet, int kind, bool qt)
{
    AxNetEvent ev(packet);
    ev.setSenderId(kind);
    if (qt)
        AxTitledQuery::markTitled(ev);
    if (answers_.declared(kind)) {
        answers_.send(ev, kind, this);
        return;
    }
    AxNetworkController::sendRequest(ev, this);
}

AxFormAnswers::Query& AxCashFormPage::keyed(int kind, AxFormAnswers::KeyOf key, AxFormAnswers::Success success)
{
    return answers_
        .on(kind, std::move(key), std::move(success), QString(),
            [this](const AxTradeAnswerVerdict& v) {
                showRefusal(AxFormAnswers::failureText(v, QStringLiteral("无法连接到服务器，请稍后重试一下")));
                failed();
            })
        .silent();
}

bool AxCashFormPage::onNetResponse(AxNetEvent& event)
{
    // A keyed query's answer: taken only for the inputs it was asked for, else dropped.
    if (answers_.owns(event))
        return answers_.dispatch(event);
    // The answers' rows all fail down one path, which knows the final refusal.
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        showRefusal(AxFormAnswers::failureText(verdict, QStringLiteral("无法连接到服务器，请稍后重试一下")));
        failed();
        return true;
    }
    return answers_.dispatch(event);
}

void AxCashFormPage::showRefusal(const QString& text)
{
    if (text.contains(kUnsignedMark)) {
        if (unsignedAlert_)
            return;
        auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QStringLiteral("确定"), {});
        unsignedAlert_ = alert;
        alert->show();
        return;
    }
    if (!text.isEmpty())
        AxConfigrationHelpers::MessageBox(text);
}

void AxCashFormPage::alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int)
{
    if (alert != unsignedAlert_)
        return;
    unsignedAlert_ = nullptr;
    // Without a registration the page has nothing to offer.
    if (window() && !isHidden())
        AxViewController::sharedManager().back();
}

void AxCashFormPage::openWebPage(const QString& title, const QString& url)
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        return;
    const QString name = QStringLiteral("webpage");
    QVariantMap params{{QStringLiteral("webUrl"), address}};
    QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
    if (!page)
        return;
    if (auto* p = dynamic_cast<AxPage*>(page))
        p->setTitle(title);
    params.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
    AxMessageCenter::sendMessage(2003, this, nullptr, params);
}

bool AxCashFormPage::confirmMoney(std::unique_ptr<AxMoneyRequest> request, const QString& title,
                                  const QList<AxConfirmLine>& lines, std::function<void()> cancelled)
{
    if (!request)
        return false;
    if (const std::optional<AxMoneyRequest::List> own = pageList())
        request->setPageList(*own);
    const AxMoneyRequest& r = *request;
    AxMoneyConfirmation c;
    c.title = title;
    c.message = AxFormConfirmation::text(lines, [&r](const QString& key) { return r.context().shown.value(key, r.value(key)); });
    c.cancelled = std::move(cancelled);
    return AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxCashFormPage::confirmMoney(std::unique_ptr<AxMoneyRequest> request, const QString& title, const QString& text)
{
    if (!request)
        return false;
    if (const std::optional<AxMoneyRequest::List> own = pageList())
        request->setPageList(*own);
    AxMoneyConfirmation c;
    c.title = title;
    c.message = text;
    return AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxCashFormPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Found placed once the list was asked is placed; not found is not sent.
    if (o.placed())
        placed(o);
    else
        moneyFailed(o);
    if (isHidden() || !window())
        return false;
    if (o.placed()) {
        const QString words = o.resolved ? QString() : placedText(o);
        AxMoneyLifecycle::notify(o, words);
    } else if (o.refused() && !o.sessionRenewed && !o.resolved && o.text.contains(kUnsignedMark)) {
        showRefusal(o.text); // without the registration the page has nothing to offer
    } else {
        AxMoneyLifecycle::notify(o);
    }
    return true;
}

axp::TextField* AxCashFormPage::inputField(const QString& placeholder)
{
    auto* f = new axp::TextField(axp::Rect(0, 0, frame().width() - labelWidth_ - 25, 30));
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(16));
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setPlaceholder(placeholder);
    return f;
}

axp::TextField* AxCashFormPage::pickerField()
{
    axp::TextField* f = inputField();
    f->setClearButtonMode(axp::TextFieldViewMode::Never);
    return f;
}

axp::Label* AxCashFormPage::valueLabel()
{
    auto* l = new axp::Label(axp::Rect(0, 0, frame().width() - labelWidth_ - 25, 30));
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(16));
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

axp::Button* AxCashFormPage::actionButton(const QString& title, const axp::Rect& frame, const char* image)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, frame, this);
    b->setTitle(title);
    const std::optional<QString> fc = AxConfigrationHelpers::valueOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
    // The light button reads in black; the others in the style sheet's button colour.
    const bool light = QLatin1String(image) == QLatin1String("trade_btn_clear");
    b->setTitleColor(light ? QColor(0x37, 0x37, 0x37)
                           : fc && !fc->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*fc) : QColor(Qt::white));
    b->titleLabel()->setFont(axp::Font::systemFont(16));
    const axp::Image img = AxConfigrationHelpers::getImgFile(QString::fromLatin1(image));
    b->setBackgroundImage(img);
    if (img.isNull())
        b->setBackgroundColor(QColor(0xc8, 0x0d, 0x17));
    return b;
}

// --- status and term mapping -----------------------------------------------------------------

QString AxCashStatus::maintenanceText(const QString& code)
{
    return code == QLatin1String("0") ? QStringLiteral("正常") : QStringLiteral("暂停");
}

QString AxCashStatus::registerText(const QString& code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("正常开放");
    return code == QLatin1String("1") ? QStringLiteral("暂停") : QString();
}

std::optional<QString> AxCashStatus::codeOfChoice(const QString& text)
{
    if (text == QStringLiteral("正常") || text == QStringLiteral("正常开放"))
        return QStringLiteral("0");
    if (text == QStringLiteral("暂停"))
        return QStringLiteral("1");
    return std::nullopt;
}

QString AxCashStatus::shownDate(const QString& status, const QString& expiryDate, const QString& pauseExpiryDate)
{
    return status == QLatin1String("0") ? pauseExpiryDate : expiryDate;
}

QStringList AxCashStatus::reservableDays(const QStringList& offered, const QStringList& booked)
{
    QStringList taken;
    for (QString b : booked)
        taken << b.remove(QLatin1Char('-'));
    QStringList out;
    for (const QString& d : offered)
        if (!taken.contains(d))
            out << d;
    return out;
}

void AxCashFormPage::onProductLookUp(std::function<void()> cleared, ProductFound found)
{
    productCleared_ = std::move(cleared);
    keyed(kProductSender, [this] { return productKey(); }, [this, found = std::move(found)](AxTablePacket& a) {
        const QMap<QString, QString> row = rowsOf(a).value(0);
        if (row.value(QStringLiteral("fund_name")).isEmpty() || row.value(QStringLiteral("fund_code")) != productAsked_) {
            productAsked_.clear();
            if (productCleared_)
                productCleared_();
            AxConfigrationHelpers::MessageBox(QStringLiteral("基金代码表记录不存在"));
            return;
        }
        found(row);
    });
}

void AxCashFormPage::lookUpProduct(const QString& code)
{
    productAsked_ = code;
    if (productCleared_)
        productCleared_();
    answers_.refresh();
    auto info = stamped<AxFundQuoteQuery>();
    info->setFundCode(code);
    query(info, kProductSender);
}

} // namespace ax
