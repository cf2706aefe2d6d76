#include "quote/market/AxMarketIndexPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteField.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarketIndexPage, "createMarketIndexPage:", &AxMarketIndexPage::createMarketIndexPage);
extern const bool kAxMarketIndexPageRegistered = true;

std::span<const AxMarketIndexPage::Index> AxMarketIndexPage::indexes()
{
    static constexpr Index kIndexes[] = {
        {"1A0001", 0x1100}, {"1A0002", 0x1100}, {"1A0003", 0x1100}, {"1B0012", 0x1100}, {"1B0011", 0x1100},
        {"2A01", 0x1200},   {"2C02", 0x1200},   {"2C03", 0x1200},   {"399005", 0x1200}, {"399006", 0x1200},
    };
    return kIndexes;
}

QObject* AxMarketIndexPage::createMarketIndexPage(const QVariant&)
{
    return new AxMarketIndexPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxMarketIndexPage::AxMarketIndexPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("大盘指数"));
    setPageCacheType(AxPageCacheMarketStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(23));
    setBackgroundColor(uiColor("#f3f3f4"));
    table_ = new AxHorverQuoteView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setHeadStringArray(AxQuoteRows::quoteHeads());
    table_->setQuoteDelegate(this, this);
}

AxMarketIndexPage::~AxMarketIndexPage()
{
    refresh_.invalidate();
    AxNetworkController::removeNetworkListener(this);
}

bool AxMarketIndexPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxMarketIndexPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxMarketIndexPage::componentDidDisplay()
{
    sendRequest();
    refresh_.start(AxQuoteRows::refreshIntervalMs(), true, [this] { sendRequest(); }, this);
}

void AxMarketIndexPage::componentDidDisappear()
{
    refresh_.invalidate();
    AxNetworkController::removeNetworkListener(this);
}

void AxMarketIndexPage::sendRequest()
{
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    for (const Index& i : indexes())
        packet->addReqData(AxCodeInfo(QString::fromLatin1(i.code), i.marketType));
    for (int f : AxQuoteRows::quoteFields())
        packet->addReqField(f);
    AxNetworkController::removeNetworkListener(this);
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    AxNetworkController::sendRequest(event, this);
}

bool AxMarketIndexPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kSenderId)
        return false;
    const AxByteData* body = event.getMessageBody();
    // On a failure the rows of the last answer stay.
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body)
        return true;
    const AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    if (!data)
        return true;
    QList<AxHorverQuoteRow> rows;
    QList<AxCodeInfo> codes;
    for (const Index& i : indexes()) {
        const AxCodeInfo code(QString::fromLatin1(i.code), i.marketType);
        const std::optional<QString> name = data->getStockNameWidthEx(code);
        if (!name || name->isEmpty())
            continue; // an index the server does not know
        // An index's turnover comes in hundreds, as on the home's tiles.
        const double amount = double(data->getMoneyWithCodeEx(code)) * 100;
        rows.append(AxQuoteRows::quoteRow(*name, code, data->getNewPriceWithCodeEx(code), data->getLastClosePriceWidthEx(code),
                                          data->getAmountWidthEx(code), amount));
        codes.append(code);
    }
    table_->setCodeInfoArray(codes);
    table_->setContentDataArray(rows);
    return true;
}

void AxMarketIndexPage::selectRowIndex(int row)
{
    if (row >= 0 && row < table_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

} // namespace ax
