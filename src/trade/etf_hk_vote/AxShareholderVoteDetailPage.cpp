#include "trade/etf_hk_vote/AxShareholderVoteDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/etf_hk_vote/AxNetVotePackets.h"
#include "trade/etf_hk_vote/AxShareholderVoteListPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxShareholderVoteDetailPage, "createPage:", &AxShareholderVoteDetailPage::createPage);

namespace {

const char* const kVoteTitles[] = {"同意", "反对", "弃权"};
const QString kVoteIncompleteText = QStringLiteral("对不起，您有未完成的投票项.");

axp::Label* voteDetailLabel(axp::View* parent, qreal size, const QColor& colour)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextColor(colour);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

axp::View* voteDetailLine(axp::View* parent)
{
    auto* line = new axp::View(axp::Rect(), parent);
    QColor c = uiColor("#aeaeae");
    c.setAlphaF(0.5);
    line->setBackgroundColor(c);
    return line;
}

qreal voteTextHeight(const QString& text, qreal width)
{
    return axp::sizeOfText(text, axp::Font::systemFont(14), width, axp::LineBreakMode::WordWrap, 9000).height();
}

} // namespace

// ---- VoteActionView

VoteActionView::VoteActionView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    for (int i = 0; i < 3; ++i) {
        auto* b = new axp::Button(axp::Rect(), this);
        b->setTitle(QString::fromUtf8(kVoteTitles[i]));
        b->setTitleColor(Qt::black);
        b->titleLabel()->setFont(axp::Font::systemFont(14));
        b->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("vote_unselected")));
        b->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("vote_selected")), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { picked(i + 1); }, this);
        buttons_[i] = b;
    }
    setFrame(frame);
}

void VoteActionView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    const qreal w = frame.width() / 3;
    for (int i = 0; i < 3; ++i)
        buttons_[i]->setFrame(axp::Rect(i * w, 0, w, 30));
}

void VoteActionView::setVoteStatus(int status)
{
    voteStatus_ = status >= 0 && status <= 3 ? status : 0;
    for (int i = 0; i < 3; ++i)
        buttons_[i]->setSelected(voteStatus_ == i + 1);
}

void VoteActionView::picked(int status)
{
    if (status == voteStatus_)
        return;
    setVoteStatus(status);
    if (onVote_)
        onVote_(status);
}

// ---- AxShareholderVoteCell

AxShareholderVoteCell::AxShareholderVoteCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, QString::fromLatin1(kReuseId))
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    line_ = voteDetailLine(contentView());
    badge_ = voteDetailLabel(contentView(), 14, Qt::white);
    badge_->setBackgroundColor(uiColor("#d52f2f"));
    badge_->setTextAlignment(axp::TextAlignment::Center);
    text_ = voteDetailLabel(contentView(), 14, Qt::black);
    text_->setNumberOfLines(0);
    action_ = new VoteActionView(axp::Rect(), contentView());
    action_->setOnVote([this](int status) {
        if (onVote)
            onVote(indexPath, status);
    });
}

void AxShareholderVoteCell::setVoteOpTitle(const QString& badge)
{
    badge_->setText(badge);
    badge_->setHidden(badge.isEmpty());
}

void AxShareholderVoteCell::setVoteDetailText(const QString& text)
{
    text_->setText(text);
    const qreal W = axp::Screen::main().bounds().width();
    measured_ = voteTextHeight(text, W - 60);
    canExpand_ = measured_ > 44;
}

void AxShareholderVoteCell::layoutForCollapse(bool expanded)
{
    const qreal W = axp::Screen::main().bounds().width();
    if (!fold_) {
        fold_ = new axp::Button(axp::ButtonType::System, axp::Rect(), contentView());
        fold_->setTag(111);
        fold_->titleLabel()->setFont(axp::Font::systemFont(14));
        fold_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { collapseCell(); }, this);
    }
    isFold_ = !expanded;
    fold_->setHidden(false);
    fold_->setTitle(expanded ? QStringLiteral("收起") : QStringLiteral("全文"));
    text_->setHidden(false);
    const qreal h = expanded ? measured_ : 44;
    text_->setFrame(axp::Rect(50, 0, W - 60, h));
    fold_->setFrame(axp::Rect(50, h, 44, 22));
    action_->setFrame(axp::Rect(50, h + 22, W - 60, 44));
    line_->setFrame(axp::Rect(badge_->isHidden() ? 10 : 0, 0, W, 1));
    badge_->setFrame(axp::Rect(0, 10, 40, 22));
}

void AxShareholderVoteCell::layoutForUncollapse()
{
    const qreal W = axp::Screen::main().bounds().width();
    if (fold_)
        fold_->setHidden(true);
    text_->setHidden(false);
    text_->setFrame(axp::Rect(50, 0, W - 60, 44));
    action_->setFrame(axp::Rect(50, 44, W - 60, 44));
    line_->setFrame(axp::Rect(badge_->isHidden() ? 10 : 0, 0, W, 1));
    badge_->setFrame(axp::Rect(0, 10, 40, 22));
}

void AxShareholderVoteCell::layoutForAllSelect()
{
    const qreal W = axp::Screen::main().bounds().width();
    text_->setHidden(true);
    setVoteOpTitle(QStringLiteral("全部"));
    if (fold_)
        fold_->setHidden(true);
    action_->setFrame(axp::Rect(50, 10, W - 60, 44));
    line_->setFrame(axp::Rect(0, 0, W, 1));
    badge_->setFrame(axp::Rect(0, 10, 40, 22));
}

void AxShareholderVoteCell::collapseCell()
{
    const bool expand = fold_->titleForState(axp::ControlStateNormal) == QLatin1String("全文");
    layoutForCollapse(expand);
    if (onFold)
        onFold(isFold_, indexPath);
}

// ---- AxShareholderVoteEditCell

AxShareholderVoteEditCell::AxShareholderVoteEditCell()
    : axp::TableViewCell(axp::TableViewCellStyle::Default, QString::fromLatin1(kReuseId)),
      filter_(AxTypingRule::of(AxTypingKind::WholeAmount))
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    line_ = voteDetailLine(contentView());
    badge_ = voteDetailLabel(contentView(), 14, Qt::white);
    badge_->setBackgroundColor(uiColor("#d52f2f"));
    badge_->setTextAlignment(axp::TextAlignment::Center);
    title_ = voteDetailLabel(contentView(), 14, Qt::black);
    title_->setNumberOfLines(0);
    title_->setAdjustsFontSizeToFitWidth(true);
    name_ = voteDetailLabel(contentView(), 12, Qt::black);
    name_->setNumberOfLines(0);
    name_->setTextAlignment(axp::TextAlignment::Center);
    name_->setAdjustsFontSizeToFitWidth(true);
    field_ = new axp::TextField(axp::Rect(), contentView());
    field_->setObjectName(QStringLiteral("voteAmountField"));
    field_->setCornerRadius(3);
    field_->setBorderWidth(1);
    field_->setBorderColor(uiColor("#afaeae"));
    field_->setBackgroundColor(uiColor("#f9f9f9"));
    field_->setNumberInput(0);
    field_->setDelegate(this);
    field_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        echo_->setText(field_->text());
        if (onEdit)
            onEdit(indexPath, field_->text());
    }, this);
    echo_ = voteDetailLabel(contentView(), 14, uiColor("#d52f2f"));
    echo_->setTextAlignment(axp::TextAlignment::Right);
}

void AxShareholderVoteEditCell::setOpTitle(const QString& badge) { badge_->setText(badge); }
void AxShareholderVoteEditCell::setTitle(const QString& title) { title_->setText(title); }
void AxShareholderVoteEditCell::setName(const QString& name) { name_->setText(name); }
void AxShareholderVoteEditCell::setEcho(const QString& echo) { echo_->setText(echo); }

void AxShareholderVoteEditCell::setVoteResult(const QString& amount)
{
    field_->setText(amount);
    echo_->setText(amount);
}

void AxShareholderVoteEditCell::layoutForOpTitle()
{
    const qreal W = axp::Screen::main().bounds().width();
    for (axp::View* v : std::initializer_list<axp::View*>{title_, badge_, line_})
        v->setHidden(false);
    for (axp::View* v : std::initializer_list<axp::View*>{name_, field_, echo_})
        v->setHidden(true);
    title_->setFrame(axp::Rect(50, 0, W - 60, 44));
    badge_->setFrame(axp::Rect(0, 10, 40, 22));
    line_->setFrame(axp::Rect(0, 0, W, 1));
}

void AxShareholderVoteEditCell::layoutForOnlyEdit()
{
    const qreal A = axp::Screen::main().bounds().width() - 60;
    for (axp::View* v : std::initializer_list<axp::View*>{name_, field_, echo_})
        v->setHidden(false);
    for (axp::View* v : std::initializer_list<axp::View*>{title_, badge_, line_})
        v->setHidden(true);
    name_->setFrame(axp::Rect(50, 0, A / 4 + 10, 40));
    field_->setFrame(axp::Rect(50 + A / 4 + 10, 5, A / 2, 30));
    echo_->setFrame(axp::Rect(50 + A * 3 / 4 + 10, 0, A / 4 - 10, 40));
    echo_->setTextAlignment(axp::TextAlignment::Right);
}

void AxShareholderVoteEditCell::layoutForLastCell()
{
    const qreal W = axp::Screen::main().bounds().width();
    for (axp::View* v : std::initializer_list<axp::View*>{title_, badge_, name_, field_})
        v->setHidden(true);
    echo_->setHidden(false);
    line_->setHidden(false);
    echo_->setFrame(axp::Rect(W / 2, 0, W / 2, 40));
    echo_->setTextAlignment(axp::TextAlignment::Center);
    line_->setFrame(axp::Rect(0, 0, W, 1));
}

void AxShareholderVoteEditCell::textFieldDidBeginEditing(axp::TextField*)
{
    if (onBeginEdit)
        onBeginEdit(indexPath);
}

bool AxShareholderVoteEditCell::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                         const QString& replacement)
{
    // The whole resulting text must be a whole number: a paste "12ab" is refused.
    return filter_.shouldChange(f, range, replacement);
}

bool AxShareholderVoteEditCell::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return false;
}

// ---- VoteDetailHeaderView

VoteDetailHeaderView::VoteDetailHeaderView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
    const qreal W = frame.width();
    title_ = voteDetailLabel(this, 18, Qt::black);
    title_->setFont(axp::Font::boldSystemFont(18));
    title_->setNumberOfLines(0);
    title_->setFrame(axp::Rect(10, 0, W - 20, 50));
    code_ = new axp::Button(axp::Rect(10, 50, 140, 30), this);
    code_->setObjectName(QStringLiteral("voteCodeButton"));
    code_->setBorderWidth(1);
    code_->setBorderColor(uiColor("#aeaeae"));
    code_->setTitleColor(uiColor("#808080"));
    code_->titleLabel()->setFont(axp::Font::systemFont(12));
    code_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("down_arrow")));
    code_->setTitleEdgeInsets(axp::EdgeInsets{0, 0, 0, 30});
    code_->setImageEdgeInsets(axp::EdgeInsets{0, 110, 0, 0});
    code_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        if (switchStockCode)
            switchStockCode();
    }, this);
    date_ = voteDetailLabel(this, 12, uiColor("#808080"));
    date_->setTextAlignment(axp::TextAlignment::Right);
    date_->setFrame(axp::Rect(160, 50, W - 180, 30));
    auto* line = voteDetailLine(this);
    line->setFrame(axp::Rect(0, 84, W, 1));
}

void VoteDetailHeaderView::setupTitle(const QString& title, const QString& date, const QString& code)
{
    title_->setText(title);
    const bool noDate = date.trimmed().isEmpty() || date.trimmed() == QLatin1String("至");
    date_->setHidden(noDate);
    date_->setText(noDate ? QString() : date);
    code_->setTitle(code.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(QStringLiteral("投票代码"), code));
}

// ---- AxShareholderVoteDetailPage

QObject* AxShareholderVoteDetailPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxShareholderVoteDetailPage(axp::Rect(0, 0, s.width(), s.height()));
    const QVariant model = params.toMap().value(QStringLiteral("model"));
    if (model.canConvert<std::shared_ptr<AxShareholderVoteListModel>>())
        page->setListModel(model.value<std::shared_ptr<AxShareholderVoteListModel>>());
    return page;
}

AxShareholderVoteDetailPage::AxShareholderVoteDetailPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("网络投票"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(Qt::white);
    const qreal W = frame.width();
    header_ = new VoteDetailHeaderView(axp::Rect(0, 0, W, 85), this);
    header_->switchStockCode = [this] { switchStockCode(); };
    const qreal tableHeight = std::max<qreal>(0, frame.height() - 44 - 85 - 60);
    table_ = new axp::TableView(axp::Rect(0, 85, W, tableHeight), axp::TableViewStyle::Plain, this);
    table_->setObjectName(QStringLiteral("shareholderVoteMotions"));
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setAllowsSelection(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
    auto* footer = new axp::View(axp::Rect(0, 85 + tableHeight, W, 60), this);
    footer->setBackgroundColor(uiColor("#f7f7f7"));
    auto* line = voteDetailLine(footer);
    line->setFrame(axp::Rect(0, 0, W, 1));
    submit_ = new axp::Button(axp::Rect(10, 10, W - 20, 40), footer);
    submit_->setBackgroundColor(uiColor("#d52f2f"));
    submit_->setTitle(QStringLiteral("提交"));
    submit_->setTitleColor(uiColor("#ffffff"));
    submit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitVoteResult(); }, this);

    // The motions belong to the account and the meeting asked; the code's exchange to the
    // code shown (another code takes it off and withdraws an open confirmation).
    gate_.on(kMotionSender,
             [this] {
                 return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                                  {AxFormKey::Contract, meetingAsked_}};
             },
             [this](AxTablePacket& a) { responseForNetMeetingMotion(a); }, QStringLiteral("查询失败"));
    gate_.on(kCodeSender, [this] { return AxFormKey{{AxFormKey::Code, currentVoteCode_}}; },
             [this](AxTablePacket& a) { responseQurnStockExQuery(a); }, QStringLiteral("查询失败"))
        .clears([this] { exchangeType_.clear(); });
}

AxShareholderVoteDetailPage::~AxShareholderVoteDetailPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

void AxShareholderVoteDetailPage::componentDidDisplay() { sendNetMeetingMotionPacket(); }

void AxShareholderVoteDetailPage::componentDidDisappear()
{
    endEditing(true);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxShareholderVoteDetailPage::sendNetMeetingMotionPacket()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxNetMeetingMotionPacket>();
    meetingAsked_ = listModel_ ? listModel_->meettingSeq : QString();
    p->setMeetingSeq(meetingAsked_);
    record->setLoginInfoToPacket(*p);
    AxNetEvent ev(p);
    ev.setSenderId(kMotionSender);
    gate_.send(ev, kMotionSender, this);
}

// Only the answers of the queries asked through the gate, each while its key holds.
bool AxShareholderVoteDetailPage::onNetResponse(AxNetEvent& event) { return gate_.dispatch(event); }

void AxShareholderVoteDetailPage::responseQurnStockExQuery(AxTablePacket& a)
{
    // The row of the code asked (a lookup may list others that begin with it), else the first.
    QString exchange;
    for (int r = 1; r < a.getRowCount(); ++r) {
        a.locateRow(r);
        const QString ex = a.getStringValue(QStringLiteral("exchange_type")).value_or(QString()).trimmed();
        if (r == 1)
            exchange = ex;
        if (a.getStringValue(QStringLiteral("stock_code")).value_or(QString()).trimmed() == currentVoteCode_) {
            exchange = ex;
            break;
        }
    }
    exchangeType_ = exchange;
}

void AxShareholderVoteDetailPage::responseForNetMeetingMotion(AxTablePacket& p)
{
    voteDic_.clear();
    codes_.clear();
    const auto column = [&p](const char* name) { return p.getStringValue(QString::fromLatin1(name)).value_or(QString()); };
    for (int r = 1; r < p.getRowCount(); ++r) {
        p.locateRow(r);
        AxShareholderVoteModel m;
        m.stockCode = column("en_refcode");
        m.voteInfo = column("vote_info");
        m.voteMotion = column("vote_motion");
        m.voteType = column("vote_type");
        m.meetingSeq = column("meeting_seq");
        m.meetingName = column("meeting_name");
        if (!voteDic_.count(m.stockCode))
            codes_ << m.stockCode;
        voteDic_[m.stockCode] << m;
    }
    currentChoiceArray_.clear();
    currentEditArray_.clear();
    if (codes_.isEmpty()) {
        currentVoteCode_.clear();
        gate_.refresh();
        header_->setupTitle(QString(), QString(), QString());
        table_->reloadData();
        return;
    }
    // The code with the most motions; the first of equal ones.
    QString best = codes_.first();
    for (const QString& c : codes_)
        if (voteDic_[c].size() > voteDic_[best].size())
            best = c;
    currentVoteCode_ = best;
    refreshPageWithStockCode(best);
}

QStringList AxShareholderVoteDetailPage::voteCodes() const { return codes_; }

void AxShareholderVoteDetailPage::storeShown()
{
    if (currentVoteCode_.isEmpty() || !voteDic_.count(currentVoteCode_))
        return;
    QList<AxShareholderVoteModel>& all = voteDic_[currentVoteCode_];
    for (AxShareholderVoteModel& m : all) {
        for (const AxShareholderVoteModel& c : currentChoiceArray_)
            if (c.voteMotion == m.voteMotion && c.voteType == m.voteType)
                m.voteStatus = c.voteStatus;
        for (const AxShareholderVoteModel& c : currentEditArray_)
            if (c.voteMotion == m.voteMotion && c.voteType == m.voteType)
                m.voteResult = c.voteResult;
    }
}

void AxShareholderVoteDetailPage::refreshPageWithStockCode(const QString& code)
{
    if (!voteDic_.count(code))
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    storeShown();
    if (code != currentVoteCode_)
        allVoteStatus_ = 0;
    currentVoteCode_ = code;
    QList<AxShareholderVoteModel> motions = voteDic_[code];
    if (listModel_ && !motions.isEmpty())
        listModel_->meettingSeq = motions.first().meetingSeq;
    const QString name = listModel_ ? listModel_->meettingName : (motions.isEmpty() ? QString() : motions.first().meetingName);
    const QString date = listModel_ && !(listModel_->beginDate.isEmpty() && listModel_->endDate.isEmpty())
                             ? QStringLiteral("%1 至 %2").arg(listModel_->beginDate, listModel_->endDate)
                             : QString();
    header_->setupTitle(name, date, code);
    // Another code: its own exchange is asked; what the last one's lookup gave goes.
    gate_.refresh();
    exchangeType_.clear();
    sendQurnStockExQuery(code);
    AxShareholderVoteRules::sortByMotion(motions);
    currentChoiceArray_.clear();
    currentEditArray_.clear();
    for (const AxShareholderVoteModel& m : motions)
        (m.isOrdinary() ? currentChoiceArray_ : currentEditArray_) << m;
    sum_ = AxShareholderVoteRules::sum(currentEditArray_);
    table_->reloadData();
}

void AxShareholderVoteDetailPage::sendQurnStockExQuery(const QString& code)
{
    auto p = std::make_shared<AxQurnStockExQuery>();
    p->setCount(10);
    p->setCode(code);
    AxNetEvent ev(p);
    ev.setSenderId(kCodeSender);
    gate_.send(ev, kCodeSender, this);
}

bool AxShareholderVoteDetailPage::isLastChoiceCell(const axp::IndexPath& p) const
{
    return p.section == 1 && p.row != 0 && p.row == currentChoiceArray_.size();
}

bool AxShareholderVoteDetailPage::isLastEditCell(const axp::IndexPath& p) const
{
    return p.section == 0 && p.row != 0 && p.row == currentEditArray_.size();
}

int AxShareholderVoteDetailPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    const auto& list = section == 0 ? currentEditArray_ : currentChoiceArray_;
    return list.isEmpty() ? 0 : int(list.size()) + 1;
}

axp::TableViewCell* AxShareholderVoteDetailPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    if (path.section == 0) {
        auto* cell = qobject_cast<AxShareholderVoteEditCell*>(
            table->dequeueReusableCellWithIdentifier(QString::fromLatin1(AxShareholderVoteEditCell::kReuseId)));
        if (!cell)
            cell = new AxShareholderVoteEditCell();
        cell->indexPath = path;
        cell->onBeginEdit = [](const axp::IndexPath&) {};
        cell->onEdit = [this](const axp::IndexPath& p, const QString& text) { editVoteResult(p, text); };
        if (isLastEditCell(path)) {
            cell->layoutForLastCell();
            cell->setEcho(QStringLiteral("已投: %1 ").arg(sum_));
            return cell;
        }
        const AxShareholderVoteModel& m = currentEditArray_.at(path.row);
        cell->setVoteResult(m.voteResult.value_or(QString()));
        if (AxShareholderVoteRules::isGroupTitle(m.voteMotion)) {
            cell->setTitle(m.voteInfo);
            cell->setOpTitle(QStringLiteral("%1.").arg(AxShareholderVoteRules::mainNumber(m.voteMotion)));
            cell->layoutForOpTitle();
        } else {
            cell->setName(m.voteInfo);
            cell->layoutForOnlyEdit();
        }
        return cell;
    }
    auto* cell = qobject_cast<AxShareholderVoteCell*>(
        table->dequeueReusableCellWithIdentifier(QString::fromLatin1(AxShareholderVoteCell::kReuseId)));
    if (!cell)
        cell = new AxShareholderVoteCell();
    cell->indexPath = path;
    cell->onVote = [this](const axp::IndexPath& p, int status) { voteAtIndexPath(p, status); };
    cell->onFold = [this](bool folded, const axp::IndexPath& p) { foldCell(folded, p); };
    if (isLastChoiceCell(path)) {
        cell->layoutForAllSelect();
        cell->setVoteStatus(allVoteStatus_);
        return cell;
    }
    const AxShareholderVoteModel& m = currentChoiceArray_.at(path.row);
    cell->setVoteStatus(m.voteStatus);
    if (AxShareholderVoteRules::isGroupTitle(m.voteMotion)) {
        cell->setVoteOpTitle(QStringLiteral("%1.").arg(AxShareholderVoteRules::mainNumber(m.voteMotion)));
        cell->setVoteDetailText(m.voteInfo);
    } else {
        cell->setVoteOpTitle(QString());
        cell->setVoteDetailText(QStringLiteral("%1 %2").arg(m.voteMotion, m.voteInfo));
    }
    if (cell->canExpand())
        cell->layoutForCollapse(foldIndexPathArray_.contains(path));
    else
        cell->layoutForUncollapse();
    return cell;
}

qreal AxShareholderVoteDetailPage::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    if (path.section == 0) {
        if (!isLastEditCell(path) && path.row < currentEditArray_.size() &&
            AxShareholderVoteRules::isGroupTitle(currentEditArray_.at(path.row).voteMotion))
            return AxShareholderVoteEditCell::getOpTitleCellHeight();
        return AxShareholderVoteEditCell::getOnlyEditCellHeight();
    }
    if (isLastChoiceCell(path))
        return AxShareholderVoteCell::getAllSelectCellHeight();
    if (path.row >= currentChoiceArray_.size())
        return 0;
    const AxShareholderVoteModel& m = currentChoiceArray_.at(path.row);
    const QString text = AxShareholderVoteRules::isGroupTitle(m.voteMotion) ? m.voteInfo
                                                                              : QStringLiteral("%1 %2").arg(m.voteMotion, m.voteInfo);
    const qreal measured = voteTextHeight(text, axp::Screen::main().bounds().width() - 60);
    if (foldIndexPathArray_.contains(path))
        return measured + 30 + 22;
    return measured > 44 ? AxShareholderVoteCell::getCanExpandCellHeight() : AxShareholderVoteCell::getCanntExpandCellHeight();
}

void AxShareholderVoteDetailPage::voteAtIndexPath(const axp::IndexPath& path, int status)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (isLastChoiceCell(path)) {
        allVoteStatus_ = status;
        AxShareholderVoteRules::chooseAll(currentChoiceArray_, status);
    } else {
        AxShareholderVoteRules::choose(currentChoiceArray_, path.row, status);
        allVoteStatus_ = 0;
    }
    storeShown();
    table_->reloadData();
}

void AxShareholderVoteDetailPage::foldCell(bool folded, const axp::IndexPath& path)
{
    if (folded)
        foldIndexPathArray_.removeAll(path);
    else if (!foldIndexPathArray_.contains(path))
        foldIndexPathArray_ << path;
    table_->reloadData();
}

void AxShareholderVoteDetailPage::editVoteResult(const axp::IndexPath& path, const QString& amount)
{
    if (path.row < 0 || path.row >= currentEditArray_.size())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    currentEditArray_[path.row].voteResult = amount;
    storeShown();
    sum_ = AxShareholderVoteRules::sum(currentEditArray_);
    if (auto* total = qobject_cast<AxShareholderVoteEditCell*>(
            table_->cellForRowAtIndexPath({0, int(currentEditArray_.size())})))
        total->setEcho(QStringLiteral("已投: %1 ").arg(sum_));
}

void AxShareholderVoteDetailPage::switchStockCode()
{
    if (codes_.isEmpty() || sheet_)
        return;
    endEditing(true);
    sheet_ = AxPickerViewSheet::showOneColumn(codes_, std::max<int>(0, int(codes_.indexOf(currentVoteCode_))),
                                              QStringLiteral("投票代码"), this);
}

bool AxShareholderVoteDetailPage::onSheetDidDone()
{
    if (!sheet_)
        return true;
    auto* picker = qobject_cast<AxPickerView*>(sheet_->currentView());
    const int row = picker ? int(picker->currentrow()) : -1;
    if (row >= 0 && row < codes_.size())
        refreshPageWithStockCode(codes_.at(row));
    return true;
}

void AxShareholderVoteDetailPage::submitVoteResult()
{
    endEditing(true);
    if (currentVoteCode_.isEmpty() || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const AxVoteBatch batch = AxShareholderVoteRules::batch(currentChoiceArray_, currentEditArray_);
    if (!batch.complete) {
        AxConfigrationHelpers::MessageBox(kVoteIncompleteText);
        return;
    }
    // The vote's stockholder account is the code's exchange's: wait for the lookup of the
    // code shown.
    if (exchangeType_.isEmpty() || !gate_.current(kCodeSender)) {
        sendQurnStockExQuery(currentVoteCode_);
        AxConfigrationHelpers::MessageBox(QStringLiteral("正在获取投票代码的市场，请稍后再提交"));
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    QString seq = listModel_ ? listModel_->meettingSeq : QString();
    if (seq.isEmpty() && !voteDic_[currentVoteCode_].isEmpty())
        seq = voteDic_[currentVoteCode_].first().meetingSeq;
    auto p = std::make_shared<AxNetMeetingVotePacket>();
    record->setLoginInfoToPacket(*p);
    p->setBatchInfo(batch.batch);
    p->setMeetingSeq(seq);
    p->setStockCode(currentVoteCode_);
    p->setExchangeType(exchangeType_);
    const AxStockAccountModel* account = record->accountModelWithExchangeType(exchangeType_);
    p->setStockAccount(account ? account->stockAccount : QString());
    // The ballot the request carries, in words: one motion a line; kept with the request as
    // the words of its batch column.
    const QStringList ballot = AxShareholderVoteRules::describe(batch.batch, currentEditArray_);
    AxMoneyContext context;
    context.security = currentVoteCode_;
    context.shown.insert(QStringLiteral("batch_info"), ballot.join(QLatin1Char('\n')));
    gate_.stamp(context);
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    request->setSenderId(kVoteSender);
    // The request's code, market and account, then its ballot.
    const QString market = AxStockAccountModel::exchangeTypeToName(request->value(QStringLiteral("exchange_type")));
    if (!market.isEmpty())
        request->context().shown.insert(QStringLiteral("exchange_type"), market);
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("投票确认");
    confirmation.message = QStringLiteral("投票代码:%1\r交易市场:%2\r股东账号:%3\r投票内容:\r%4")
                               .arg(request->value(QStringLiteral("stock_code")),
                                    market.isEmpty() ? request->value(QStringLiteral("exchange_type")) : market,
                                    request->value(QStringLiteral("stock_account")), ballot.join(QLatin1Char('\r')));
    gate_.confirm(std::move(request), std::move(confirmation));
}

bool AxShareholderVoteDetailPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (o.placed()) {
        // Voted, or found voted once the records were asked: the ballot goes, so that the
        // same vote is not sent again unseen.
        for (AxShareholderVoteModel& m : currentChoiceArray_)
            m.voteStatus = 0;
        for (AxShareholderVoteModel& m : currentEditArray_)
            m.voteResult.reset();
        allVoteStatus_ = 0;
        sum_ = AxShareholderVoteRules::sum(currentEditArray_);
        storeShown();
        table_->reloadData();
    }
    if (isHidden() || !window())
        return false;
    QString text = AxMoneyLifecycle::noticeText(o);
    if (o.placed() && o.answer && !o.resolved) {
        o.answer->locateRow(1);
        text = o.answer->getStringValue(QStringLiteral("error_result")).value_or(QString());
        if (text.trimmed().isEmpty())
            text = QStringLiteral("投票已提交");
    }
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
