#include "quote/stock/blocks/AxRelativeBlockView.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/AxNewCompositePage.h" // the stock model and code metatypes

namespace ax {

namespace {

using C = AxNetworkController;

constexpr int kBlockFields[] = {113, 114, 94, 95, 50, 51, 108, 109, 110, 111, 112, 116, 115, 119};

QString intText(std::int64_t v) { return QString::fromLatin1(std::to_string(v).c_str()); }

} // namespace

std::shared_ptr<AxStockBasicInfo> axStockFromEntry(const QVariant& entry)
{
    if (entry.metaType() == QMetaType::fromType<std::shared_ptr<AxStockBasicInfo>>())
        return entry.value<std::shared_ptr<AxStockBasicInfo>>();
    if (entry.metaType() == QMetaType::fromType<AxCodeInfo>()) {
        const AxCodeInfo c = entry.value<AxCodeInfo>();
        return c.getCode().isEmpty() ? nullptr : AxStockBasicInfo::initWithCode(c.getCode(), c.getCodeType());
    }
    const QVariantMap m = entry.toMap();
    const QString code = m.value(QStringLiteral("code")).toString();
    if (code.isEmpty())
        return nullptr;
    const QVariant type = m.contains(QStringLiteral("codeType")) ? m.value(QStringLiteral("codeType")) : m.value(QStringLiteral("type"));
    return AxStockBasicInfo::initWithCode(code, type.toInt());
}

void axSendNeighbourQuery(const AxStockBasicInfo& b, int senderId, AxNetworkListener* listener)
{
    auto q = std::make_shared<AxQurnStockNeighborQuery>();
    q->setInputCode(b.code());
    q->setInputCodeType(b.type());
    q->setRequestNum(QStringLiteral("10"));
    AxNetEvent ev(q);
    ev.setSenderId(senderId);
    C::sendRequest(ev, listener);
}

AxNeighbourList axNeighbourListOf(AxTablePacket& table, const std::shared_ptr<AxStockBasicInfo>& shown)
{
    AxNeighbourList out;
    table.beforeFirst();
    while (table.nextRow()) {
        auto b = std::make_shared<AxStockBasicInfo>(table.getStringValue(QStringLiteral("stock_name")).value_or(QString()),
                                                    table.getStringValue(QStringLiteral("stock_code")).value_or(QString()),
                                                    int(table.getLongValue(QStringLiteral("stock_type"))));
        if (shown && b->code() == shown->code() && b->type() == shown->type()) {
            out.index = static_cast<int>(out.list.size());
            out.list << QVariant::fromValue(shown);
        } else {
            out.list << QVariant::fromValue(b);
        }
    }
    return out;
}

// --- table ---------------------------------------------------------------------------------

QStringList AxRelativeBlockTable::columnHeads()
{
    return {QStringLiteral("加权涨跌"), QStringLiteral("领涨股"), QStringLiteral("领涨幅"), QStringLiteral("领跌股"),
            QStringLiteral("领跌幅")};
}

namespace {

axp::Label* blockLabel(axp::View* parent, const axp::Rect& r, qreal size, const QColor& c)
{
    auto* l = new axp::Label(r, parent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setTextColor(c);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

constexpr int kTagCell = 200;

} // namespace

AxRelativeBlockTable::AxRelativeBlockTable(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), head_(new axp::View(axp::Rect(), this)),
      table_(new axp::TableView(axp::Rect(), axp::TableViewStyle::Plain, this))
{
    setBackgroundColor(Qt::white);
    head_->setBackgroundColor(uiColor("#f6f6f8"));
    table_->setRowHeight(kRowHeight);
    table_->setSeparatorColor(uiColor("#d6d6d7"));
    table_->setAlwaysBounceVertical(true);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setFrame(frame);
}

void AxRelativeBlockTable::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (!table_)
        return;
    head_->setFrame(axp::Rect(0, 0, frame.width(), kHeadHeight));
    table_->setFrame(axp::Rect(0, kHeadHeight, frame.width(), std::max<qreal>(0, frame.height() - kHeadHeight)));
    const QList<axp::View*> old = head_->subviews();
    for (axp::View* v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    const QStringList heads = QStringList{QStringLiteral("名称")} + columnHeads();
    const double w = frame.width() / 6;
    for (int c = 0; c < heads.size(); ++c)
        blockLabel(head_, axp::Rect(c * w, 0, w, kHeadHeight), 13, uiColor("#676769"))->setText(heads[c]);
    table_->reloadData();
}

void AxRelativeBlockTable::setRows(const std::vector<AxRelativeBlockRow>& rows)
{
    rows_.clear();
    for (const AxRelativeBlockRow& r : rows)
        rows_.push_back({r.blockName, r.zhangfu, r.riseStockName, r.riseRange, r.fallStockName, r.fallRange});
    table_->reloadData();
}

axp::TableViewCell* AxRelativeBlockTable::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    static const QString kId = QStringLiteral("AxRelativeBlockCell");
    auto* cell = t->dequeueReusableCellWithIdentifier(kId);
    const double w = width() / 6;
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kId);
        for (int c = 0; c < 6; ++c)
            blockLabel(cell->contentView(), axp::Rect(c * w, 0, w, kRowHeight), 13, Qt::black)->setTag(kTagCell + c);
    }
    const QStringList& texts = rows_[static_cast<std::size_t>(p.row)];
    for (int c = 0; c < 6; ++c) {
        auto* l = static_cast<axp::Label*>(cell->contentView()->viewWithTag(kTagCell + c));
        l->setFrame(axp::Rect(c * w, 0, w, kRowHeight));
        l->setText(texts.value(c));
        // The changes are red when up, green when down.
        const bool signedText = c == 1 || c == 3 || c == 5;
        l->setTextColor(!signedText ? QColor(Qt::black)
                                    : texts.value(c).startsWith(QLatin1Char('-')) ? uiColor("#07ae4c") : uiColor("#f24957"));
    }
    return cell;
}

void AxRelativeBlockTable::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, true);
    if (onSelect)
        onSelect(p.row);
}

void AxRelativeBlockTable::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool)
{
    const qreal y = s->contentOffset().y();
    const qreal past = y + s->frame().height() - std::max(s->contentSize().height(), s->frame().height());
    if (y < -kPullDistance) {
        if (onPrePage)
            onPrePage();
    } else if (past > kPullDistance && mayHaveMorePages()) {
        if (onNextPage)
            onNextPage();
    }
}

QStringList AxRelativeBlockTable::rowTexts(int i) const
{
    return i >= 0 && i < rowCount() ? rows_[static_cast<std::size_t>(i)] : QStringList();
}

// --- list ----------------------------------------------------------------------------------

AxRelativeBlockView::AxRelativeBlockView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), table_(new AxRelativeBlockTable(axp::Rect(0, 0, frame.width(), frame.height()), this))
{
    table_->onSelect = [this](int i) { selectRowIndex(i); };
    table_->onPrePage = [this] { scrollToPrePage(); };
    table_->onNextPage = [this] { scrollToNextPage(); };
}

AxRelativeBlockView::~AxRelativeBlockView()
{
    timer_.invalidate();
    C::removeNetworkListener(this);
}

void AxRelativeBlockView::viewDidDisplay()
{
    timer_.invalidate();
    timer_.start(kRefreshMs, true, [this] { sendRequest(); }, this);
}

void AxRelativeBlockView::viewDidDisappear()
{
    C::removeNetworkListener(this);
    waiting_ = false;
    timer_.invalidate();
}

void AxRelativeBlockView::sendRequest()
{
    if (!basicCodeInfo_)
        return;
    auto p = std::make_shared<AxQuoteCustomSort>(kAxQuoteSubSystemNo, kFunction);
    p->setBegin(static_cast<std::int16_t>(beginPosition_));
    p->setCount(static_cast<std::int16_t>(requestCount_ + 1));
    p->setSortOrder(1);
    p->addCodeInfo(AxCodeInfo(basicCodeInfo_->code(), static_cast<std::int16_t>(basicCodeInfo_->type())));
    for (int f : kBlockFields)
        p->addField(static_cast<std::int8_t>(f));
    AxNetEvent ev(std::move(p));
    ev.setSenderId(kSenderBlocks);
    // One page in flight: an older answer would land at the wrong rows.
    C::removeNetworkListener(this);
    askedBegin_ = beginPosition_;
    waiting_ = C::sendRequest(ev, this);
    if (beginPosition_ == 0) {
        rows_.clear();
        codes_.clear();
    }
}

bool AxRelativeBlockView::onNetResponse(AxNetEvent& e)
{
    if (e.getSenderId() == kSenderBlocks)
        waiting_ = false;
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0)
        return false;
    if (e.getSenderId() == kSenderBlocks) {
        responseForBlocks(axBodyOf(e));
    }
    return true;
}

void AxRelativeBlockView::responseForBlocks(const AxByteData& body)
{
    AxQuoteCustomSort p(AxFromStream{}, body, kFunction);
    const AxAnsCustomSort* a = p.getAnsCustomSortData();
    if (!a || !a->getSortData())
        return;
    const AxFieldGrid& grid = a->grid();
    receiveCount_ = static_cast<std::int64_t>(grid.size());
    // A refresh re-reads the page it asked for: its rows take the place of those it
    // had, not a second place after them.
    const std::size_t keep = static_cast<std::size_t>(std::max<std::int64_t>(0, askedBegin_));
    if (rows_.size() > keep) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(keep), rows_.end());
        codes_.erase(codes_.begin() + static_cast<std::ptrdiff_t>(std::min(keep, codes_.size())), codes_.end());
    }
    const std::size_t n = std::min<std::size_t>(grid.size(), static_cast<std::size_t>(requestCount_));
    for (std::size_t i = 0; i < n; ++i) {
        const AxFieldRowView row = grid.row(i);
        AxRelativeBlockRow r;
        r.blockName = row.displayText(113);
        r.blockCode = row.displayText(114);
        r.marketType = row.codeInfo().codeTypePattern();
        r.blockType = row.intValue(115);
        r.riseNumber = intText(row.intValue(94));
        r.fallNumber = intText(row.intValue(95));
        r.chengjiaoliang = stringWithAmountUnit(static_cast<double>(row.intValue(50) / 100));
        r.chengjiaoer = stringWithAmountUnit(row.doubleValue(51));
        r.zhangfu = axPercentText(row.doubleValue(112) * 100, 2);
        r.riseStockName = row.displayText(116);
        r.riseStockCode = row.displayText(108);
        r.riseRange = axPercentText(static_cast<double>(row.intValue(110)) / 10, 1);
        r.fallStockName = row.displayText(119);
        r.fallCode = row.displayText(109);
        r.fallRange = axPercentText(static_cast<double>(row.intValue(111)) / 10, 1);
        rows_.push_back(r);
        codes_.push_back(row.codeInfo());
    }
    if (beginPosition_ == 0)
        table_->setFrame(axp::Rect(0, 0, width(), height()));
    table_->setRows(rows_);
}

void AxRelativeBlockView::scrollToPrePage()
{
    beginPosition_ = 0;
    sendRequest();
}

void AxRelativeBlockView::scrollToNextPage()
{
    // A second pull before the page came would skip it.
    if (askedBegin_ != beginPosition_ || waiting_)
        return;
    beginPosition_ += requestCount_;
    sendRequest();
}

void AxRelativeBlockView::selectRowIndex(int i)
{
    if (i < 0 || i >= static_cast<int>(rows_.size()))
        return;
    const AxRelativeBlockRow& r = rows_[static_cast<std::size_t>(i)];
    const QVariantMap info{{QStringLiteral("blockName"), r.blockName}, {QStringLiteral("blockCode"), r.blockCode},
                           {QStringLiteral("marketType"), r.marketType}, {QStringLiteral("blockType"), static_cast<qlonglong>(r.blockType)}};
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("blockClassificationPage"),
                                                              QVariantMap{{QStringLiteral("blockinfo"), info}},
                                                              QStringLiteral("blockstocklist"));
    if (auto* root = qobject_cast<AxViewController*>(AxShellServices::rootController()); root && page)
        root->addPageToTop(page);
}

// --- page ----------------------------------------------------------------------------------

AxRelativeBlockPage::AxRelativeBlockPage(const axp::Rect& frame) : AxViewPage(frame)
{
    const axp::Screen& s = axp::Screen::main();
    relativeBlockview_ = new AxRelativeBlockView(axp::Rect(0, 0, s.width(), s.height() - 20 - 44), this);
}

AxRelativeBlockPage::~AxRelativeBlockPage()
{
    C::unregisterAutoPush(this);
    C::removeNetworkListener(this);
}

AxRelativeBlockPage* AxRelativeBlockPage::createRelativeBlockPage(const QVariant& params)
{
    const QVariant entry = params.toMap().value(QStringLiteral("codeInfo"));
    if (!axStockFromEntry(entry))
        return nullptr;
    const axp::Size page = axp::Screen::main().pageSize();
    auto* p = new AxRelativeBlockPage(axp::Rect(0, 0, page.width(), page.height()));
    p->setCodeList(QVariantList{entry}, 0);
    return p;
}

void AxRelativeBlockPage::setCodeList(const QVariantList& list, int index)
{
    if (list.isEmpty())
        return;
    switchCodeList_ = list;
    codeIndex_ = index >= 0 && index < list.size() ? index : 0;
    if (auto s = axStockFromEntry(list.at(codeIndex_)))
        setBasicInfo(s);
}

void AxRelativeBlockPage::setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& b)
{
    if (b && b != staticInfo_.basicInfoPtr()) {
        staticInfo_ = AxStockStaticInfo(b, nullptr);
        setTitle(b->name().isEmpty() ? b->code() : b->name() + QStringLiteral(" ") + b->code());
    }
    relativeBlockview_->setBasicCodeInfo(staticInfo_.basicInfoPtr());
}

void AxRelativeBlockPage::preCodePress()
{
    if (codeIndex_ > 0)
        codeChanged(switchCodeList_.at(--codeIndex_));
}

void AxRelativeBlockPage::nextCodePress()
{
    if (codeIndex_ + 1 < switchCodeList_.size())
        codeChanged(switchCodeList_.at(++codeIndex_));
}

void AxRelativeBlockPage::codeChanged(const QVariant& entry)
{
    auto s = axStockFromEntry(entry);
    if (!s)
        return;
    // Answers of the previous security must not land.
    C::removeNetworkListener(this);
    C::removeNetworkListener(relativeBlockview_);
    setBasicInfo(s);
    sendRequest();
}

void AxRelativeBlockPage::componentDidDisplay()
{
    sendRequest();
    if (!relativeBlockview_->isHidden())
        relativeBlockview_->viewDidDisplay();
}

void AxRelativeBlockPage::componentDidDisappear()
{
    if (!relativeBlockview_->isHidden())
        relativeBlockview_->viewDidDisappear();
}

void AxRelativeBlockPage::sendRequest()
{
    if (!staticInfo_.basicInfoPtr() || staticInfo_.basicInfo().code().isEmpty())
        return;
    sendFieldRequest();
    if (!relativeBlockview_->isHidden())
        relativeBlockview_->sendRequest();
}

void AxRelativeBlockPage::sendFieldRequest()
{
    AxNetEvent ev(axSnapshotRequest(staticInfo_.basicInfo(), std::nullopt, false));
    ev.setSenderId(kSenderField);
    C::sendRequest(ev, this);
}

bool AxRelativeBlockPage::onNetResponse(AxNetEvent& e)
{
    if (e.getSenderId() != kSenderField || e.getReturnCode() != 0 || e.getErrorNO() != 0)
        return true;
    AxQuoteFieldPacket p(AxFromStream{}, axBodyOf(e));
    if (!axFillFromFieldAnswer(p, staticInfo_))
        return true;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    setTitle(b.name().trimmed() + QStringLiteral(" ") + b.code());
    C::registerAutoPush(this);
    return true;
}

std::optional<QList<AxPushCode>> AxRelativeBlockPage::getAutoPushDataWithPushType(int pushType)
{
    if (!staticInfo_.basicInfoPtr())
        return std::nullopt;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    return axPushCodesOf(AxCodeInfo(b.code(), static_cast<std::int16_t>(b.type())), b.index(), pushType);
}

} // namespace ax

#include "MainFrame/framework/AxClassRegistry.h"

namespace ax {
AX_REGISTER_FACTORY(AxRelativeBlockPage, "createRelativeBlockPage:",
                    [](const QVariant& p) -> QObject* { return AxRelativeBlockPage::createRelativeBlockPage(p); });
} // namespace ax
