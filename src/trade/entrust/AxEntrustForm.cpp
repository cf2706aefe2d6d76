#include "trade/entrust/AxEntrustForm.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Text.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "quote/protocol/records/AxRealtime.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/textfield/AxTextField.h"

#include <algorithm>

namespace ax::entrustform {

QString exchangeTypeOfCodeType(std::int32_t type)
{
    switch (type & 0xFF00) {
    case 0x1100: return QStringLiteral("1");
    case 0x1200: return QStringLiteral("2");
    default: return QString();
    }
}

namespace {
axp::TextField* dress(axp::TextField* f, const QString& placeholder)
{
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(15));
    f->setPlaceholder(placeholder);
    return f;
}
} // namespace

axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder)
{
    return dress(new axp::TextField(frame, parent), placeholder);
}

axp::TextField* codeField(axp::View* parent, const axp::Rect& frame, const QString& placeholder)
{
    return dress(new AxTextField(frame, parent), placeholder);
}

int pricePlaces(const AxStockBasicInfo* security) { return security && security->remain() == 3 ? 3 : 2; }

axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(QColor(QStringLiteral("#89898b")));
    l->setFont(axp::Font::systemFont(15));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

QString codePart(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

std::optional<QList<AxPushCode>> pushCodesOf(const std::shared_ptr<AxStockBasicInfo>& security)
{
    if (!security)
        return QList<AxPushCode>();
    return QList<AxPushCode>{
        AxQuotePushDecoders::pushCodeOf(AxCodeInfo(security->code(), static_cast<std::int16_t>(security->type())))};
}

QList<std::shared_ptr<const AxBaseRealtimeData>> pushedRecordsOf(const AxPushRecords& records, const AxStockBasicInfo& security)
{
    const AxCodeInfo code(security.code(), static_cast<std::int16_t>(security.type()));
    QList<std::shared_ptr<const AxBaseRealtimeData>> out;
    for (const AxPushRecord& r : records) {
        const AxRealtimeData* rt = AxQuotePushDecoders::realtimeOf(r);
        // Code and code type: the same code in another market is another security.
        if (rt && rt->getData() && rt->getCodeInfo() == code)
            out << std::shared_ptr<const AxBaseRealtimeData>(r.data, rt->getData());
    }
    return out;
}

void showRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record, const AxStockBasicInfo& security,
                  const QString& exchangeType, AxTradePaneView* pane, AxTradeStockInfoView* header,
                  AxStockPositionView* positions)
{
    pane->setRealtimeData(record);
    header->updateWithNewPrice(record->getNewPrice());
    if (record->getNewPrice() > 0)
        positions->updateLastPrice(security.code(), exchangeType, security.stringOfPrice(record->getNewPrice()));
}

AxPickerViewSheet* showPicker(const QStringList& titles, int selected, const QString& sheetTitle,
                              AxPickerViewSheetDelegate* delegate)
{
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(titles);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(sheetTitle);
    sheet->setSheetDelegate(delegate);
    sheet->show();
    picker->selectRow(selected, 0, false);
    picker->setCurrentrow(selected);
    return sheet;
}

bool knownStockAccount(const QString& key)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    return !key.isEmpty() && record && record->accountModelWithStockAccount(key);
}

QStringList accountKeys(const QString& current, int& selected)
{
    selected = 0;
    QStringList keys;
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        for (AxStockAccountModel* m : record->allStockAccountModels()) {
            if (m->accountKey() == current)
                selected = int(keys.size());
            keys << m->accountKey();
        }
    return keys;
}

bool takeKnownAccount(const std::optional<QString>& account, QString& key, axp::Label* label)
{
    const QString named = account.value_or(QString());
    if (!knownStockAccount(named))
        return false;
    key = named;
    label->setText(named);
    return true;
}

std::shared_ptr<AxEntrustConfirmPacket> orderOnAccount(const AxUserTradeInfoModels& session,
                                                       const AxStockAccountModel* account, const QString& code, bool margin)
{
    if (!account || account->exchangeType.isEmpty() || account->stockAccount.isEmpty())
        return nullptr;
    auto p = std::make_shared<AxEntrustConfirmPacket>();
    if (margin)
        p->setSubSystemNo(112);
    session.setLoginInfoToPacket(*p);
    p->setStockCode(code);
    p->setStockAccount(account->stockAccount);
    p->setExchangeType(account->exchangeType);
    return p;
}

QString noAccountText() { return QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"); }

long long expectedVolume(long long v, bool buy, long long hand, double available)
{
    long long expected = buy ? std::max(hand, v / hand * hand) : v;
    if (double(v) > available) {
        const auto whole = static_cast<long long>(available);
        expected = buy ? whole / hand * hand : whole;
    }
    return expected;
}

axp::AlertView* formAlert(const QString& title, const QString& message, axp::AlertViewDelegate* delegate, int tag,
                          const QStringList& others, bool confirmation)
{
    QString shown = message;
    auto* alert = new axp::AlertView(title, shown.replace(QLatin1Char('\r'), QLatin1Char('\n')), delegate,
                                     QStringLiteral("确定"), others);
    alert->setTag(tag);
    if (confirmation)
        AxConfigrationHelpers::formatMessageContent(alert, 30);
    return alert;
}

void present(axp::AlertView* alert)
{
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

} // namespace ax::entrustform
