#include "trade/repo/AxNelkFormKit.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPageBase.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "platform/ui/Text.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"

#include <cmath>

namespace ax::nelk {

axp::Label* rowLabel(axp::View* parent, const axp::Rect& frame, const QString& text)
{
    auto* l = new axp::Label(frame, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(16));
    l->setTextColor(uiColor("#373737"));
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

axp::TextField* rowField(axp::View* parent, const axp::Rect& frame, bool editable)
{
    auto* f = new axp::TextField(frame, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(editable ? QColor(Qt::white) : uiColor("#eeeeee"));
    f->setFont(axp::Font::systemFont(16));
    f->setClearsOnBeginEditing(false);
    if (editable)
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    else
        f->setEnabled(false);
    return f;
}

axp::Button* formButton(axp::View* parent, const axp::Rect& frame, const QString& title, bool confirm)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitle(title);
    const std::optional<QString> font = AxConfigrationHelpers::valueOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
    const axp::Image image = AxConfigrationHelpers::getImgFile(confirm ? QStringLiteral("trade_btn_buy") : QStringLiteral("trade_btn_clear"));
    b->setBackgroundImage(image);
    if (confirm)
        b->setTitleColor(font && !font->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*font) : QColor(Qt::white));
    else
        b->setTitleColor(uiColor("#454545")); // the clear picture is light
    b->setBackgroundColor(image.isNull() ? uiColor(confirm ? "#f24957" : "#cccccc") : QColor(Qt::transparent));
    b->titleLabel()->setFont(axp::Font::systemFont(16));
    b->setTitleColor(uiColor("#c8c8c8"), axp::ControlStateDisabled);
    return b;
}

QList<AxStockAccountModel> shenzhenAccounts()
{
    QList<AxStockAccountModel> out;
    if (AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        for (AxStockAccountModel* m : record->allStockAccountModels())
            if (m && m->exchangeType == QLatin1String("2"))
                out << *m;
    return out;
}

QString rowValue(const AxPositionQueryModel& model, int index, const QString& column)
{
    const AxPositionRowData* row = model.rowDataOfRow(index);
    return row ? row->valueOfColumn(int(model.columnNames().indexOf(column))) : QString();
}

QMap<QString, QString> rowMap(const AxPositionQueryModel& model, const AxPositionRowData& row)
{
    QMap<QString, QString> out;
    const QStringList& names = model.columnNames();
    for (int i = 0; i < names.size(); ++i)
        out.insert(names[i], row.valueOfColumn(i));
    return out;
}

std::unique_ptr<AxMoneyRequest> stamped(std::shared_ptr<AxTablePacket> packet, const QString& security)
{
    AxMoneyContext context;
    context.security = security;
    return std::make_unique<AxMoneyRequest>(std::move(packet), context);
}

QString outcomeText(const AxMoneyOutcome& o, const QString& placed, const QString& placedBare)
{
    if (o.resolved)
        return o.text; // what the list showed of it
    if (o.placed())
        return o.number.isEmpty() ? placedBare : placed.arg(o.number);
    return AxMoneyLifecycle::noticeText(o);
}

QString amountRefusal(const QString& amountLabel, const QString& limitLabel)
{
    return QStringLiteral("%1超过%2！").arg(amountLabel, limitLabel);
}

qint64 cents(const QString& text)
{
    const std::optional<QString> exact = axp::exactDecimal(text.trimmed(), 2);
    if (!exact)
        return std::llround(axp::leadingDouble(text) * 100.0);
    const qsizetype point = exact->indexOf(QLatin1Char('.'));
    const QString fraction = point < 0 ? QString() : exact->mid(point + 1);
    return (point < 0 ? *exact : exact->left(point)).toLongLong() * 100 + (fraction + QStringLiteral("00")).left(2).toLongLong();
}

AxFormKey clientKey()
{
    return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
}

void askCapital(AxNetworkListener* page, AxFormAnswers& answers, int kind)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxBankCapitalQuery>();
    record->setLoginInfoToPacket(*p);
    p->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(p);
    ev.setSenderId(kind);
    answers.send(ev, kind, page);
}

bool agreementSigned(AxTablePacket& answer)
{
    answer.locateRow(1);
    const QString status = answer.getRowCount() > 1 ? answer.getStringValue(QStringLiteral("account_status")).value_or(QString()).trimmed()
                                                    : QString();
    return status == QLatin1String("0") || status == QLatin1String("2");
}

void askToSign(axp::AlertViewDelegate* relay, int tag)
{
    auto* alert = new axp::AlertView(QStringLiteral("未签署协议"), QStringLiteral("请先签署相关协议"), relay, QStringLiteral("确定"));
    alert->setTag(tag);
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

void openAgreementSigning(QObject* from, const AxStockAccountModel& account)
{
    const QString id = QStringLiteral("nelkBjhgProtolSignPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, QVariantMap{{QStringLiteral("accountModel"), QVariant::fromValue(account)}}, id)) {
        if (auto* p = dynamic_cast<AxPageBase*>(page))
            p->setTitle(QStringLiteral("报价回购协议签署"));
        AxMessageCenter::sendMessage(2003, from, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    }
}

AmountField::AmountField(AxMoneyObserver* page, std::function<bool(const QString&)> outOfRange)
    : page_(page), outOfRange_(std::move(outOfRange)), filter_(AxTypingRule::of(AxTypingKind::RepoMoney))
{
}

void AmountField::attach(axp::TextField* field)
{
    field_ = field;
    filter_.apply(field);
    field->setDelegate(this);
}

void AmountField::reset()
{
    if (page_)
        AxMoneyLifecycle::sharedManager().withdraw(page_);
    if (!field_)
        return;
    field_->setText(QString());
    field_->resignFirstResponder();
}

void AmountField::textFieldDidBeginEditing(axp::TextField* f) { f->setTextColor(Qt::black); }

void AmountField::textFieldDidEndEditing(axp::TextField* f)
{
    f->setTextColor(outOfRange_ && outOfRange_(f->text()) ? QColor(Qt::red) : QColor(Qt::black));
}

bool AmountField::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                          const QString& replacement)
{
    if (page_)
        AxMoneyLifecycle::sharedManager().withdraw(page_);
    return filter_.shouldChange(f, range, replacement);
}

bool AmountField::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return false;
}

} // namespace ax::nelk
