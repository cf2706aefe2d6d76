#include "trade/etf_hk_vote/AxShareholderVoteListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/etf_hk_vote/AxNetVotePackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"

namespace ax {

AX_REGISTER_FACTORY(AxShareholderVoteListPage, "createPage:", &AxShareholderVoteListPage::createPage);

namespace {

constexpr int kVoteListSender = 7804;
constexpr int kVoteListWithAccountSender = 7806;

axp::Label* voteListLabel(axp::View* parent, qreal size, const char* colour)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextColor(uiColor(colour));
    l->setBackgroundColor(Qt::transparent);
    return l;
}

} // namespace

AxShareholderListCell::AxShareholderListCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, QString::fromLatin1(kReuseId))
{
    name_ = voteListLabel(contentView(), 15, "#333333");
    name_->setNumberOfLines(0);
    code_ = voteListLabel(contentView(), 12, "#808080");
    date_ = voteListLabel(contentView(), 12, "#808080");
    date_->setTextAlignment(axp::TextAlignment::Right);
    voted_ = voteListLabel(contentView(), 15, "#ffffff");
    voted_->setTextAlignment(axp::TextAlignment::Center);
    voted_->setText(QStringLiteral("未投票"));
    voted_->setBackgroundColor(uiColor("#e35d5d"));
}

void AxShareholderListCell::layoutSubviews()
{
    axp::TableViewCell::layoutSubviews();
    const qreal W = bounds().width();
    name_->setFrame(axp::Rect(14, 0, 0.75 * W, 50));
    code_->setFrame(axp::Rect(14, 50, 100, 30));
    date_->setFrame(axp::Rect(W - 190, 50, 180, 30));
    const qreal left = 14 + 0.75 * W + 10;
    voted_->setFrame(axp::Rect(left, 10, std::max<qreal>(0, W - 10 - left), 30));
}

void AxShareholderListCell::setShareholderMeetingName(const QString& t) { name_->setText(t); }
void AxShareholderListCell::setStockCodeAndName(const QString& t) { code_->setText(t); }
void AxShareholderListCell::setVoteDate(const QString& t) { date_->setText(t); }

void AxShareholderListCell::setIsVoted(bool voted)
{
    voted_->setHidden(false);
    isVoted_ = voted;
    voted_->setText(voted ? QStringLiteral("已投票") : QStringLiteral("未投票"));
    voted_->setBackgroundColor(uiColor(voted ? "#a5a5a5" : "#e35d5d"));
}

void AxShareholderListCell::hideVotedLabel() { voted_->setHidden(true); }

QObject* AxShareholderVoteListPage::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxShareholderVoteListPage(axp::Rect(0, 0, s.width(), s.height()));
    page->sendRequest();
    return page;
}

AxShareholderVoteListPage::AxShareholderVoteListPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("网络投票"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor("#ffffff"));
    const QString type = AxConfigration::readConfigWithKey(QStringLiteral("trade_net_vote_type")).toString().trimmed();
    voteType_ = type.isEmpty() ? QStringLiteral("0") : type;
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height() - 44), axp::TableViewStyle::Plain, this);
    table_->setObjectName(QStringLiteral("shareholderVoteList"));
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::SingleLine);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

AxShareholderVoteListPage::~AxShareholderVoteListPage() { AxNetworkController::removeNetworkListener(this); }

void AxShareholderVoteListPage::componentDidDisplay()
{
    // The first display follows the creation's request; later ones ask again (a vote
    // made on the vote page changes the meeting's state).
    static const char* const kAsked = "voteListAsked";
    if (property(kAsked).toBool())
        sendRequest();
    setProperty(kAsked, true);
}

void AxShareholderVoteListPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxShareholderVoteListPage::sendRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    std::shared_ptr<AxTablePacket> p;
    int sender = kVoteListSender;
    if (voteType_ == QLatin1String("0")) {
        auto list = std::make_shared<AxNetMeetingListPacket>();
        list->setPositionStr(QStringLiteral("0"));
        list->setRequestNum(QStringLiteral("1000"));
        p = list;
    } else {
        auto list = std::make_shared<AxNetMeetingListWithStockAccountPacket>();
        list->setPositionStr(QStringLiteral("0"));
        list->setRequestNum(QStringLiteral("1000"));
        p = list;
        sender = kVoteListWithAccountSender;
    }
    record->setLoginInfoToPacket(*p);
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    if (!answers_.declared(sender))
        answers_.declare(sender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(ev, sender, this);
}

bool AxShareholderVoteListPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest answer, for the account logged in.
    if (!answers_.take(event))
        return true;
    const int sender = event.getSenderId();
    if (sender != kVoteListSender && sender != kVoteListWithAccountSender)
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        AxFormAnswers::showFailure(v, QStringLiteral("查询失败"));
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    requestData_.clear();
    // One meeting row of either list; the list per stock account adds the stock's name and
    // the vote state.
    const auto read = [this](auto& p) {
        for (int r = 1; r < p.getRowCount(); ++r) {
            p.locateRow(r);
            auto m = std::make_shared<AxShareholderVoteListModel>();
            m->meettingName = p.getMeetingName().value_or(QString());
            m->meettingSeq = p.getMeetingSeq().value_or(QString());
            m->stockCode = p.getStockCode().value_or(QString());
            m->beginDate = p.getBeginDate().value_or(QString());
            m->endDate = p.getEndDate().value_or(QString());
            m->companyCode = p.getCompanyCode().value_or(QString());
            m->companyName = p.getCompanyName().value_or(QString());
            if constexpr (requires { p.getDealStatus(); }) {
                m->stockName = p.getStockName().value_or(QString());
                m->isVoted = p.getDealStatus().value_or(QString()) == QLatin1String("0");
            }
            requestData_ << m;
        }
    };
    if (body && body->getDatalen() > 0) {
        if (sender == kVoteListSender)
            read(*AxNetMeetingListPacket::initWithStream(*body));
        else
            read(*AxNetMeetingListWithStockAccountPacket::initWithStream(*body));
    }
    table_->reloadData();
    return true;
}

axp::TableViewCell* AxShareholderVoteListPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    auto* cell = qobject_cast<AxShareholderListCell*>(
        table->dequeueReusableCellWithIdentifier(QString::fromLatin1(AxShareholderListCell::kReuseId)));
    if (!cell)
        cell = new AxShareholderListCell();
    const AxShareholderVoteListModel& m = *requestData_.at(path.row);
    cell->setShareholderMeetingName(m.meettingName);
    cell->setStockCodeAndName(QStringLiteral("%1 %2").arg(m.companyCode, m.companyName));
    cell->setVoteDate(QStringLiteral("%1 至 %2").arg(m.beginDate, m.endDate));
    if (voteType_ == QLatin1String("0"))
        cell->hideVotedLabel();
    else
        cell->setIsVoted(m.isVoted);
    return cell;
}

void AxShareholderVoteListPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= requestData_.size())
        return;
    const QString id = QStringLiteral("shareholderVoteDetailPage");
    const QVariantMap params{{QStringLiteral("model"), QVariant::fromValue(requestData_.at(path.row))}};
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, params, id))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

} // namespace ax
