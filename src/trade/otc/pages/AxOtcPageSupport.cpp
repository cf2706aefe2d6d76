#include "trade/otc/pages/AxOtcPageSupport.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxTablePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QRegularExpression>
#include <cmath>

namespace ax {

bool axOtcAboveAvailable(const QString& amount, const QString& available)
{
    const std::optional<QString> shown = axp::exactDecimal(available.trimmed(), 2);
    if (!shown)
        return false;
    return std::llround(axp::leadingDouble(amount) * 100) > std::llround(axp::leadingDouble(*shown) * 100);
}

QList<QMap<QString, QString>> axOtcRows(AxTablePacket& answer)
{
    QList<QMap<QString, QString>> rows;
    const QStringList names = answer.getTableHeadNames();
    for (int r = 1; r < answer.getRowCount(); ++r) {
        answer.locateRow(r);
        QMap<QString, QString> row;
        bool any = false;
        for (const QString& n : names) {
            const QString v = answer.getStringValue(n).value_or(QString()).trimmed();
            row.insert(n, v);
            any = any || (!v.isEmpty() && n != QLatin1String("json_result") && n != QLatin1String("error_no") &&
                          n != QLatin1String("error_info"));
        }
        if (any)
            rows << row;
    }
    return rows;
}

QList<QVariantMap> axOtcSessionAccounts()
{
    const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels();
    return m ? m->fundAccountArray : QList<QVariantMap>();
}

void axOtcKeepSessionAccounts(const QList<QMap<QString, QString>>& rows)
{
    AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels();
    if (!m)
        return;
    for (const QMap<QString, QString>& r : rows) {
        QVariantMap entry;
        for (const char* key : {"secum_account", "trade_account", "ta_code", "stock_account"})
            entry.insert(QString::fromLatin1(key), r.value(QString::fromLatin1(key)));
        if (!entry.value(QStringLiteral("ta_code")).toString().isEmpty() && !m->fundAccountArray.contains(entry))
            m->fundAccountArray << entry;
    }
}

axp::TextField* axOtcTextField(axp::TextFieldDelegate* delegate, AxOtcKeys keys)
{
    auto* f = new axp::TextField(axp::Rect());
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setFont(axp::Font::systemFont(16));
    f->setKeyboardType(keys == AxOtcKeys::Letters   ? axp::KeyboardTypeASCIICapable
                       : keys == AxOtcKeys::Decimal ? axp::KeyboardTypeDecimalPad
                                                    : axp::KeyboardTypeNumberPad);
    f->setDelegate(delegate);
    return f;
}

axp::Label* axOtcValueLabel(const QString& text)
{
    auto* l = new axp::Label(axp::Rect());
    l->setFont(axp::Font::systemFont(16));
    l->setTextColor(uiColor("#373737"));
    l->setBackgroundColor(Qt::transparent);
    l->setText(text);
    return l;
}

void axOtcStyleLabels(axp::View* form)
{
    for (axp::View* v : form->subviews())
        if (auto* l = qobject_cast<axp::Label*>(v)) {
            l->setFont(axp::Font::systemFont(16));
            l->setTextColor(uiColor("#373737"));
        }
}

axp::Button* axOtcSubmitButton(const QString& title, const axp::Rect& frame, axp::View* superview)
{
    auto* b = new axp::Button(frame, superview);
    b->setTitle(title);
    b->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    b->titleLabel()->setFont(axp::Font::systemFont(16));
    return b;
}

QColor axOtcPageBackground() { return AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")); }

bool axOtcAmountTyping(const QString& wholeText)
{
    static const QRegularExpression kOnItsWay(QStringLiteral("^\\d{0,15}(\\.\\d{0,2})?$"));
    return kOnItsWay.match(wholeText).hasMatch();
}

QString axOtcOutcomeText(const AxMoneyOutcome& o, const QString& number)
{
    if (o.resolved || !o.placed())
        return AxMoneyLifecycle::noticeText(o); // the counter's words, the unknown ones, what the list showed
    return number.isEmpty() ? QStringLiteral("委托请求已提交") : QStringLiteral("委托请求已提交，委托编号：%1").arg(number);
}

} // namespace ax
