#include "quote/market/AxBlockClassificationPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"

namespace ax {

AX_REGISTER_FACTORY(AxBlockClassificationPage, "createBlockClassificationPage:",
                    &AxBlockClassificationPage::createBlockClassificationPage);
extern const bool kAxBlockClassificationPageRegistered = true;

namespace {
constexpr qreal kBlockHeight = AxHorverQuoteView::kHeadHeight + AxHorverQuoteView::kRowHeight;
constexpr int kChangeColumn = 10057;
}

QObject* AxBlockClassificationPage::createBlockClassificationPage(const QVariant& param)
{
    const QVariant v = param.toMap().value(QStringLiteral("blockinfo"));
    if (!v.canConvert<AxBlockIndexBusinessData>())
        return nullptr;
    return new AxBlockClassificationPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                         v.value<AxBlockIndexBusinessData>());
}

AxBlockClassificationPage::AxBlockClassificationPage(const axp::Rect& frame, const AxBlockIndexBusinessData& block)
    : AxViewPage(frame), block_(block)
{
    setTitle(block.blockName);
    setBackgroundColor(Qt::white);
    blockTable_ = new AxHorverQuoteView(axp::Rect(0, 0, frame.width(), kBlockHeight), this);
    blockTable_->setHeadStringArray({QStringLiteral("加权涨跌"), QStringLiteral("领涨股"), QStringLiteral("领涨幅"),
                                     QStringLiteral("领跌股"), QStringLiteral("领跌幅")});
    blockTable_->setPageType(AxHorverQuoteView::kPageTypeBlocks);
    blockTable_->setBlockIndexBusinessArray({block});
    blockTable_->onBlockDataCome();
    table_ = new AxHorverQuoteView(axp::Rect(0, kBlockHeight, frame.width(), frame.height() - kBlockHeight), this);
    table_->setHeadStringArray(AxQuoteRows::quoteHeads());
    table_->setQuoteDelegate(this, this);
}

AxBlockClassificationPage::~AxBlockClassificationPage() { AxNetworkController::removeNetworkListener(this); }

bool AxBlockClassificationPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::SendRequest || AxViewPage::respondsTo(sel);
}

void AxBlockClassificationPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!table_)
        return;
    blockTable_->setFrame(axp::Rect(0, 0, frame.width(), kBlockHeight));
    table_->setFrame(axp::Rect(0, kBlockHeight, frame.width(), frame.height() - kBlockHeight));
}

void AxBlockClassificationPage::componentDidDisplay() { sendRequest(); }

void AxBlockClassificationPage::sendRequest()
{
    // The block named alone asks for its member securities, ranked by change.
    auto packet = std::make_shared<AxQuoteCustomSort>();
    packet->setMarketType(block_.marketType);
    packet->addCodeInfo(AxCodeInfo(block_.blockCode, block_.marketType));
    packet->setColId(kChangeColumn);
    packet->setSortOrder(1);
    packet->setCount(AxHorverQuoteView::kPageRows);
    packet->addFields(AxQuoteRows::quoteFields());
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    AxNetworkController::sendRequest(event, this);
}

bool AxBlockClassificationPage::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getSenderId() != kSenderId || event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body)
        return false;
    AxQuoteCustomSort answer(AxFromStream{}, *body);
    if (const AxAnsCustomSort* data = answer.getAnsCustomSortData()) {
        const QList<AxHorverQuoteRow> rows = AxQuoteRows::rowsOfCustomSort(*data);
        QList<AxCodeInfo> codes;
        for (const AxHorverQuoteRow& r : rows)
            codes.append(r.codeInfo);
        table_->setCodeInfoArray(codes);
        table_->setContentDataArray(rows);
    }
    return true;
}

void AxBlockClassificationPage::selectRowIndex(int row)
{
    if (row >= 0 && row < table_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

} // namespace ax
