#include "trade/entrust/AxStockPositionView.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "trade/entrust/AxQueryDisplay.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

namespace {

QColor hex(const char* text) { return QColor(QString::fromLatin1(text)); }

const QString kCellId = QStringLiteral("trade_position_cell");
const QString kMenuCellId = QStringLiteral("trade_position_menu_cell");
constexpr int kLabelTagBase = 100;
constexpr int kRowHeight = 44;

struct MenuItem {
    const char* title;
    const char* icon;
    Qt::GlobalColor color;
};
constexpr MenuItem kMenu[] = {
    {"买入", "ax_trade_position_buy", Qt::red},
    {"卖出", "ax_trade_position_sell", Qt::darkGreen},
    {"详情", "ax_trade_position_detail", Qt::black},
    {"行情", "ax_trade_position_market", Qt::black},
};

bool isContractList(int functionId) { return functionId == 9019 || functionId == 28520 || functionId == 9056; }

double pageWidth() { return axp::Screen::main().width(); }

} // namespace

AxStockPositionView::AxStockPositionView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : QColor(Qt::white));
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setBounces(false);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    answers_.declare(kListSender, [this] { return listKey(); });
    answers_.declare(kQuoteSearchSender, [this] { return AxFormKey{{AxFormKey::Code, stockCode_}}; });
}

AxFormKey AxStockPositionView::listKey() const
{
    QStringList params;
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        params << it.key() + QLatin1Char('=') + it.value();
    return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                     {AxFormKey::Mode, QStringLiteral("%1/%2").arg(subSystemID_).arg(fuctionID_)},
                     {AxFormKey::List, params.join(QLatin1Char('&'))}};
}

QString AxStockPositionView::identityOf(const AxPositionRowData& row)
{
    return row.exchangType + QLatin1Char('|') + row.stockAccount + QLatin1Char('|') + row.codeValue;
}

AxStockPositionView::~AxStockPositionView() { removeNetworkListener(); }

void AxStockPositionView::removeNetworkListener()
{
    AxNetworkController::removeNetworkListener(this);
    answers_.forgetAsked();
}

void AxStockPositionView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    const double hh = header_ ? header_->height() : 0;
    table_->setFrame(axp::Rect(0, hh, frame.width(), frame.height() - hh));
}

void AxStockPositionView::pageWillShow()
{
    sendRequest();
    if (followsWhileShown_)
        follow_.start(this);
}

void AxStockPositionView::pageWillDisappear()
{
    follow_.stop();
    removeNetworkListener();
}

void AxStockPositionView::sendRequest()
{
    quietAsk_ = false;
    // The generic list query, as the query pages send it; the view's conditions after it.
    AxTitledQuery::Conditions conditions;
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        conditions << qMakePair(it.key(), it.value());
    AxNetEvent ev = AxTitledQuery::event(subSystemID_, fuctionID_, AxTradeConfigration::sharedManager().usermodels(),
                                         conditions);
    answers_.send(ev, kListSender, this);
}

bool AxStockPositionView::onNetResponse(AxNetEvent& event)
{
    // Only the latest ask of each query, while it is still the list's (or the row's) own.
    const bool ours = answers_.owns(event);
    if (!answers_.take(event))
        return ours;
    if (event.getSenderId() == kQuoteSearchSender)
        quoteAnswer(event);
    else
        listAnswer(event);
    return true;
}

void AxStockPositionView::listAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    const bool hasBody = body && body->getDatalen() > 0;
    if (const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event); !v.success) {
        // The rows stay as they were: a refusal is no empty account. The counter's words
        // are shown; a transport failure, which has none, changes nothing.
        if (!v.transportFailure && event.getFunctionId() == fuctionID_ && !quietAsk_)
            AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("查询失败") : v.errorInfo);
        if (AxStockPositionDelegate* d = delegate_.get())
            d->positionQueryDidFail();
    } else if (event.getFunctionId() == fuctionID_ && hasBody) {
        std::unique_ptr<AxTablePacket> answer = AxTablePacket::initWithStream(*body);
        model_.loadDataFromPacket(*answer, fuctionID_, subSystemID_);
        colourColumn_ = -1;
        if (!fieldNameForShowColor_.isEmpty()) {
            const std::vector<int>& idx = model_.shortIdxArray();
            for (size_t i = 0; i < idx.size(); ++i)
                if (model_.columnNames().value(idx[i]) == fieldNameForShowColor_) {
                    colourColumn_ = std::int64_t(i);
                    break;
                }
        }
        keepMenu();
        if (AxStockPositionDelegate* d = delegate_.get())
            d->getReturnPacket(*answer);
    }
    resetSubviewLayout();
    table_->reloadData();
}

void AxStockPositionView::keepMenu()
{
    if (menuRow_ < 0)
        return;
    QStringList ids;
    for (int i = 0; i < model_.count(); ++i)
        ids << identityOf(*model_.rowDataOfRow(i));
    const int at = menuChoice_.reconcile(ids);
    menuRow_ = at < 0 ? -1 : at + 1;
}

QString AxStockPositionView::returnAvailableSellWithCode(const QString& code) const
{
    for (int i = 0; i < model_.count(); ++i)
        if (model_.rowDataOfRow(i)->codeValue == code)
            return model_.rowDataOfRow(i)->availableSell;
    return QString();
}

void AxStockPositionView::resetSubviewLayout()
{
    const double W = width(), H = height();
    if (!header_) {
        header_ = new axp::View(axp::Rect(0, 0, W, 22), this);
        header_->setBackgroundColor(hex("#cdcdcd"));
    }
    for (axp::Label* l : headerLabels_)
        l->removeFromSuperview();
    qDeleteAll(headerLabels_);
    headerLabels_.clear();
    const QStringList& T = model_.shortTitleArray();
    if (T.isEmpty()) {
        header_->setFrame(axp::Rect(0, 0, W, 0));
        table_->setFrame(axp::Rect(0, 0, W, H));
        return;
    }
    const double c = (W - 10) / 4;
    QStringList texts;
    for (int k = 0; k < 4 && 2 * k < T.size(); ++k)
        texts << (2 * k + 1 < T.size() ? T[2 * k] + QLatin1Char('/') + T[2 * k + 1] : T[2 * k]);
    // One font for every column: 15, else 12 when a title is too wide, else two lines.
    double fontSize = 15, height = 22;
    for (const QString& t : texts) {
        if (axp::sizeOfText(t, axp::Font::systemFont(15), 999, axp::LineBreakMode::Clip).width() <= c)
            continue;
        fontSize = 12;
        if (axp::sizeOfText(t, axp::Font::systemFont(12), 999, axp::LineBreakMode::Clip).width() > c) {
            height = 44;
            break;
        }
    }
    for (int k = 0; k < texts.size(); ++k) {
        auto* l = new axp::Label(axp::Rect(c * k + 5, 0, c, height), header_);
        l->setBackgroundColor(Qt::transparent);
        l->setTextColor(hex("#383838"));
        l->setFont(axp::Font::systemFont(fontSize));
        l->setTextAlignment(k == 0 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
        QString text = texts[k];
        if (height > 22) {
            l->setNumberOfLines(2);
            text.replace(QLatin1Char('/'), QStringLiteral("/\n"));
        }
        l->setText(text);
        headerLabels_ << l;
    }
    header_->setFrame(axp::Rect(0, 0, W, height));
    table_->setFrame(axp::Rect(0, height, W, H - height));
}

int AxStockPositionView::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    return model_.count() + (menuRow_ >= 0 ? 1 : 0);
}

QColor AxStockPositionView::gainLossColor(const AxPositionRowData& row)
{
    if (!row.hasGainLoss)
        return Qt::black;
    return row.gainLoss.toDouble() < 0 ? hex("#006800") : hex("#c70100");
}

axp::TableViewCell* AxStockPositionView::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    if (menuRow_ >= 0 && path.row == menuRow_)
        return cellOfMenu(table);
    const double w = pageWidth();
    auto* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kCellId);
        cell->setBackgroundColor(hex("#F3F3F4"));
        cell->contentView()->setBackgroundColor(Qt::transparent);
        const double e = (w - 10) / 4;
        for (int i = 0; i < 8; ++i) {
            const int k = i / 2, line = i % 2;
            auto* l = new axp::Label(axp::Rect(5 + k * e, 2 + 22 * line, e - 2, 25 - 7 * line), cell->contentView());
            l->setTag(kLabelTagBase + i);
            l->setBackgroundColor(Qt::transparent);
            l->setFont(axp::Font::systemFont(line == 0 ? 15 : 12));
            l->setAdjustsFontSizeToFitWidth(true);
            l->setMinimumScaleFactor(0.6);
            l->setTextAlignment(k == 0 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
        }
        cell->contentView()->addSubview(AxSysConfig::separateView(axp::Rect(0, 43, w, 1), hex("#bcbcc1"), 1));
    }
    const int modelRow = menuRow_ >= 0 && path.row > menuRow_ ? path.row - 1 : path.row;
    const AxPositionRowData* row = model_.readDataWithRow(modelRow);
    const std::vector<int>& idx = model_.shortIdxArray();
    for (int i = 0; i < 8; ++i) {
        auto* l = static_cast<axp::Label*>(cell->contentView()->viewWithTag(kLabelTagBase + i));
        if (!l)
            continue;
        // A code is shown by its name; the row keeps the counter's value for what it is used for.
        l->setText(row && i < int(idx.size())
                       ? AxQueryDisplay::name(subSystemID_, model_.columnNames().value(idx[i]), row->valueOfColumn(idx[i]))
                       : QString());
        if (row && i == colourColumn_)
            l->setTextColor(gainLossColor(*row));
        else
            l->setTextColor(i % 2 == 0 ? hex("#383838") : hex("#828282"));
    }
    return cell;
}

axp::TableViewCell* AxStockPositionView::cellOfMenu(axp::TableView* table)
{
    if (auto* cell = table->dequeueReusableCellWithIdentifier(kMenuCellId))
        return cell;
    auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kMenuCellId);
    cell->setBackgroundColor(hex("#F3F3F4"));
    cell->contentView()->setBackgroundColor(Qt::transparent);
    const double iw = (pageWidth() - 2) / 4;
    for (int i = 0; i < 4; ++i) {
        auto* item = new axp::Control(axp::Rect(i * (iw + 1), 0, iw, kRowHeight), cell->contentView());
        item->setTag(i);
        auto* icon = new axp::ImageView(AxConfigrationHelpers::getImgFile(QString::fromLatin1(kMenu[i].icon)), item);
        icon->setFrame(axp::Rect((iw - 24) / 2, 2, 24, 24));
        auto* title = new axp::Label(axp::Rect(10, 28, iw - 20, 14), item);
        title->setBackgroundColor(Qt::transparent);
        title->setFont(axp::Font::systemFont(12));
        title->setTextAlignment(axp::TextAlignment::Center);
        title->setTextColor(QColor(kMenu[i].color));
        title->setText(QString::fromUtf8(kMenu[i].title));
        item->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { menuItemTouched(i); }, this);
    }
    return cell;
}

void AxStockPositionView::menuItemTouched(int tag)
{
    const AxPositionRowData* found = model_.readDataWithRow(int(menuRow_ - 1));
    if (!found)
        return;
    const AxPositionRowData row = *found; // the delegate may reload the list
    AxStockPositionDelegate* d = delegate_.get();
    switch (tag) {
    case 0:
    case 1:
        if (d)
            d->userClickMenuActionTypeData(tag, row);
        break;
    case 2:
        if (d)
            d->userSelectedRowData(row);
        break;
    default:
        quoteAction(row);
        break;
    }
}

void AxStockPositionView::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    if (!canSelectRow_)
        return;
    const std::int64_t r = path.row;
    if (canShowMenuOfRow_) {
        const std::int64_t m = menuRow_;
        if (r == m - 1)
            menuRow_ = -1;
        else if (m == -1 || r < m)
            menuRow_ = r + 1;
        else if (r > m)
            menuRow_ = r;
        else
            return;
        // The menu is its position's: a list asked again finds it by that position.
        if (const AxPositionRowData* under = menuRow_ >= 0 ? model_.rowDataOfRow(int(menuRow_ - 1)) : nullptr)
            menuChoice_.choose(identityOf(*under));
        else
            menuChoice_.clear();
        table->reloadData();
        if (menuRow_ >= 0)
            table->scrollToRowAtIndexPath(axp::IndexPath{0, int(menuRow_)}, axp::TableViewScrollPosition::None, true);
        return;
    }
    const AxPositionRowData* found = model_.rowDataOfRow(path.row);
    if (!found)
        return;
    const AxPositionRowData row = *found;
    AxStockPositionDelegate* d = delegate_.get();
    if (!d)
        return;
    if (isContractList(fuctionID_)) {
        d->userSelectedContract(row);
        return;
    }
    d->userSelectedCode(row.codeValue);
    if (!delegate_.get())
        return;
    d->userSelectedRowData(row);
    if (!delegate_.get())
        return;
    std::optional<QString> account;
    if (!row.exchangType.isEmpty()) {
        const QString name = AxStockAccountModel::exchangeTypeToName(row.exchangType);
        if (!name.isEmpty() && !row.stockAccount.isEmpty())
            account = name + QLatin1Char('-') + row.stockAccount;
    } else {
        account = row.stockAccount;
    }
    d->userSetStockAccountChicangClicked(account, true);
}

void AxStockPositionView::quoteAction(const AxPositionRowData& row)
{
    stockCode_ = row.codeValue;
    auto query = std::make_shared<AxQurnStockExQuery>();
    query->setType(AxRequirementsConfig::sharedManager().getAppType() == 3 ? 256 : 0);
    query->setCount(20);
    query->setCode(row.codeValue);
    AxNetEvent ev(query);
    ev.setSenderId(kQuoteSearchSender);
    answers_.send(ev, kQuoteSearchSender, this);
}

void AxStockPositionView::quoteAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0 || !body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxQurnStockExQuery> answer = AxQurnStockExQuery::initWithStream(*body);
    answer->beforeFirst();
    while (answer->nextRow()) {
        if (answer->getStockCode().value_or(QString()) != stockCode_)
            continue;
        const AxCodeInfo code(stockCode_, static_cast<std::int16_t>(answer->getStockType()));
        AxSelfStockStore::addLastBrowseStock(code);
        AxViewController::sharedManager().reloadMenuAtSelected(23);
        AxQuoteRows::openCompositePage({code}, 0);
        return;
    }
}

void AxStockPositionView::updateLastPrice(const QString& code, const QString& exchangeType, const QString& price)
{
    if (model_.updatePriceForCode(code, exchangeType, price) > 0)
        table_->reloadData();
}

} // namespace ax
