#include "quote/selfstock/AxSearchView.h"

#include <utility>

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/selfstock/AxHotKeyActions.h"
#include "quote/selfstock/AxSelfStockStore.h"

namespace ax {

namespace {

axp::Label* label(axp::View* parent, const axp::Rect& r, qreal size, const QColor& c,
                  axp::TextAlignment a = axp::TextAlignment::Left)
{
    auto* l = new axp::Label(r, parent);
    l->setFont(AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextColor(c);
    l->setTextAlignment(a);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

std::int16_t signedType(std::int32_t t) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(t & 0xFFFF)); }

// One result row: code, name, the market mark, and the add button or the mark "自选".
class AxSearchStockCell final : public axp::TableViewCell {
public:
    static QString identifier() { return QStringLiteral("CellForSearch"); }
    explicit AxSearchStockCell(qreal width) : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
    {
        axp::View* c = contentView();
        code = label(c, axp::Rect(24, 8, 90, 28), 15, uiColor("#222222"));
        name = label(c, axp::Rect(140, 8, 112, 28), 15, uiColor("#333333"));
        name->setFont(AxConfigrationHelpers::systemFontOfSize(15, QStringLiteral("bold")));
        flag = label(c, axp::Rect(0, 16, 24, 12), 9, Qt::white, axp::TextAlignment::Center);
        flag->setHidden(true);
        add = new axp::Button(axp::Rect(width - 55, 0, 54, 44), c);
        add->setTitle(QStringLiteral("+"));
        add->setTitleColor(uiColor("#f24957"));
        mark = label(c, axp::Rect(width / 320 * 250, 8, 60, 28), 15, uiColor("#CCCCCC"), axp::TextAlignment::Right);
        mark->setText(QStringLiteral("自选"));
    }
    void show(const AxSearchResult& r, bool held)
    {
        if (const auto* k = std::get_if<AxHotKey>(&r)) {
            code->setText(k->code);
            name->setText(k->name);
            add->setHidden(true);
            mark->setHidden(true);
            flag->setHidden(true);
            return;
        }
        const auto& s = std::get<AxSearchCodeInfo>(r);
        code->setText(s.code);
        name->setText(s.name);
        const bool hideBoth = s.type == 0x3203;
        add->setHidden(hideBoth || held);
        mark->setHidden(hideBoth || !held);
        flag->setHidden(!s.isHkStock() && !s.isIndex());
        flag->setText(s.isHkStock() ? QStringLiteral("港") : QStringLiteral("指"));
        flag->setBackgroundColor(s.isHkStock() ? uiColor("#3a7bd5") : uiColor("#f29c1f"));
    }
    axp::Label *code = nullptr, *name = nullptr, *flag = nullptr, *mark = nullptr;
    axp::Button* add = nullptr;
};

} // namespace

// ====================================================================== history

AxSearchLastBrowser::AxSearchLastBrowser(const axp::Rect& frame) : axp::View(frame)
{
    setBackgroundColor(Qt::white);
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setRowHeight(48);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

AxSearchLastBrowser::~AxSearchLastBrowser()
{
    answers_.dropAll();
    AxNetworkController::removeNetworkListener(this);
}

QString AxSearchLastBrowser::browseKey()
{
    QStringList codes;
    for (const AxCodeInfo& c : AxSelfStockStore::lastBrowseStocks())
        codes << c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
    return codes.join(QLatin1Char(','));
}

void AxSearchLastBrowser::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxSearchLastBrowser::reloadHistoryData()
{
    const QList<AxCodeInfo>& list = AxSelfStockStore::lastBrowseStocks();
    if (list.isEmpty()) {
        answers_.drop(kSenderId);
        removeFromSuperview();
        return;
    }
    auto packet = std::make_shared<AxQuoteCustomSort>();
    for (const AxCodeInfo& c : list)
        packet->addCodeInfo(c);
    packet->setBegin(0);
    packet->setCount(20);
    packet->addField(1);
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    // A reload still out is dropped: this one names the list as it is now.
    answers_.send(event, kSenderId, browseKey());
}

bool AxSearchLastBrowser::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    // Rows only for the history as it is now (a cleared one has none to name).
    if (event.getSenderId() != kSenderId || !answers_.takeFor(event, browseKey()))
        return false;
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0 || !body)
        return false;
    AxQuoteCustomSort answer(AxFromStream{}, *body);
    QList<QVariantMap> rows;
    if (const AxAnsCustomSort* data = answer.getAnsCustomSortData(); data && data->getSortData())
        for (const AxQurnSortData& d : *data->getSortData()) {
            const QString name = d.fieldBean.text(1).value_or(QString()).trimmed();
            const AxCodeInfo code = d.fieldBean.codeInfo();
            if (name.isEmpty() || code.getCode().isEmpty())
                continue;
            rows.append({{QStringLiteral("codeName"), name},
                         {QStringLiteral("code"), code.getCode()},
                         {QStringLiteral("codeType"), int(code.getCodeType())}});
        }
    if (rows.isEmpty()) {
        removeFromSuperview();
        return true;
    }
    histroyDataArray_ = rows;
    table_->reloadData();
    return true;
}

void AxSearchLastBrowser::removeBrowseStocks()
{
    // A reload that is out would bring the cleared rows back.
    answers_.drop(kSenderId);
    AxSelfStockStore::removeAllLastBrowseStocks();
    histroyDataArray_.clear();
    table_->reloadData();
    removeFromSuperview();
}

int AxSearchLastBrowser::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    return histroyDataArray_.isEmpty() ? 0 : int(histroyDataArray_.size()) + 1;
}

axp::View* AxSearchLastBrowser::tableViewViewForHeaderInSection(axp::TableView* t, int)
{
    auto* l = new axp::Label(axp::Rect(0, 1, t->frame().width(), 21));
    l->setBackgroundColor(QColor(228, 232, 233));
    l->setTextColor(QColor(75, 75, 75));
    l->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    l->setText(QStringLiteral("    以下为历史查询记录"));
    return l;
}

axp::TableViewCell* AxSearchLastBrowser::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const qreal w = t->frame().width();
    if (p.row == histroyDataArray_.size()) {
        auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("removecellBtn"));
        auto* b = new axp::Button(axp::Rect(0, 1, w - 20, 43), cell->contentView());
        b->setTitle(QStringLiteral("清除记录"));
        b->setTitleColor(uiColor("#CCCCCC"));
        b->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Right);
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { removeBrowseStocks(); }, this);
        return cell;
    }
    const QVariantMap& row = histroyDataArray_[p.row];
    auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("CellIdentifier"));
    axp::View* c = cell->contentView();
    // Readable as the results are: the history is for tapping again.
    label(c, axp::Rect(30, 8, 90, 28), 15, uiColor("#222222"))->setText(row.value(QStringLiteral("code")).toString());
    label(c, axp::Rect(140, 8, 112, 28), 15, uiColor("#333333"))->setText(row.value(QStringLiteral("codeName")).toString());
    const QString code = row.value(QStringLiteral("code")).toString();
    const auto type = static_cast<std::int16_t>(row.value(QStringLiteral("codeType")).toInt());
    AxSearchLastBrowserDelegate* d = delegate_.get();
    const bool held = d && d->searchLastBrowserCheckIsAddedCode(this, code, type);
    if (held) {
        label(c, axp::Rect(w / 320 * 250, 8, 60, 28), 15, uiColor("#CCCCCC"), axp::TextAlignment::Right)
            ->setText(QStringLiteral("自选"));
    } else {
        auto* add = new axp::Button(axp::Rect(w - 55, 0, 54, 44), c);
        add->setTitle(QStringLiteral("+"));
        add->setTitleColor(uiColor("#f24957"));
        add->addTarget(
            axp::ControlEventTouchUpInside,
            [this, code, type](axp::Control*) {
                if (AxSearchLastBrowserDelegate* d = delegate_.get())
                    if (d->searchLastBrowserAddMyStockCode(this, code, type))
                        table_->reloadData();
            },
            this);
    }
    return cell;
}

void AxSearchLastBrowser::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, false);
    AxSearchLastBrowserDelegate* d = delegate_.get();
    if (p.row >= histroyDataArray_.size() || !d)
        return;
    if (!d->searchLastBrowserWithParams(this, histroyDataArray_[p.row]))
        return;
    auto& root = AxViewController::sharedManager();
    if (root.currentMenuID() == 515 || root.currentMenuID() == 16)
        root.reloadMenuAtSelected(23);
}

// ====================================================================== search view

class AxSearchView::Listener final : public QObject, public AxMessageHandleDelegate {
public:
    explicit Listener(AxSearchView& v) : view_(v)
    {
        for (int e : {4002, 4001, 4003})
            AxMessageCenter::registerListener(this, std::uint64_t(e));
    }
    ~Listener() override { AxMessageCenter::cancelAllEventsWithListener(this); }
    bool handleMessage(AxMessage& m) override { return view_.handleMessage(m); }

private:
    AxSearchView& view_;
};

// The field's delegate (the return key).
class AxSearchView::FieldDelegate final : public axp::TextFieldDelegate {
public:
    explicit FieldDelegate(AxSearchView& v) : view_(v) {}
    bool textFieldShouldReturn(axp::TextField* f) override { return view_.textFieldShouldReturn(f); }

private:
    AxSearchView& view_;
};

AxSearchView::AxSearchView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), fieldDelegate_(std::make_unique<FieldDelegate>(*this))
{
    setObjectName(QStringLiteral("searchView"));
    setBackgroundColor(Qt::white);
    const qreal w = frame.width();
    bar_ = new axp::View(axp::Rect(0, 0, w, 44), this);
    bar_->setBackgroundColor(uiColor("#c8161d"));
    label(bar_, axp::Rect(0, 0, w, 44), 18, Qt::white, axp::TextAlignment::Center)->setText(QStringLiteral("搜索"));
    auto* cancel = new axp::Button(axp::Rect(w - 60, 7, 50, 31), bar_);
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleColor(Qt::white);
    cancel->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { backButtonPressed(); }, this);
    auto* strip = new axp::View(axp::Rect(0, 44, w, 44), this);
    strip->setBackgroundColor(uiColor("#eeeeee"));
    field_ = new AxTextField(axp::Rect(18, 49, w - 28, 34), this);
    field_->setPlaceholder(QStringLiteral("请输入股票代码/简拼"));
    field_->setBackgroundColor(Qt::white);
    field_->setDelegate(fieldDelegate_.get());
    field_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { textFieldTextChanged(); }, this);
    table_ = new axp::TableView(axp::Rect(0, 88, w, frame.height() - 88), axp::TableViewStyle::Plain, this);
    table_->setRowHeight(kRowHeight);
    table_->setDataSource(this);
    table_->setDelegate(this);
    noResultIcon_ = label(this, axp::Rect(w * 0.5 - 38, w / 320 * 100, 15, 15), 11, Qt::white, axp::TextAlignment::Center);
    static_cast<axp::Label*>(noResultIcon_)->setText(QStringLiteral("i"));
    noResultIcon_->setBackgroundColor(uiColor("#999999"));
    noResultIcon_->setHidden(true);
    // As tall as its font and wide enough for its words, beside the mark.
    noResultText_ = label(this, axp::Rect(w * 0.5 - 20, w / 320 * 100 - 3, 100, 21), 15, uiColor("#999999"));
    noResultText_->setText(QStringLiteral("无匹配结果"));
    noResultText_->setHidden(true);
    listener_ = std::make_unique<Listener>(*this);
    requestType_ = AxConfigrationHelpers::getSearchViewType();
    service_ = std::make_unique<AxCodeSearchService>();
    service_->setDelegate(this, this);
    service_->setHaveHotKeyResult(true);
}

AxSearchView::~AxSearchView()
{
    listener_.reset();
    // The history list is a child only while it is shown.
    if (history_ && !history_->parent())
        delete history_.data();
}

void AxSearchView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (!table_)
        return;
    table_->setFrame(axp::Rect(0, 88, frame.width(), frame.height() - 88));
    if (history_)
        history_->setFrame(axp::Rect(0, 88, frame.width(), frame.height() - 88));
}

void AxSearchView::willMoveToWindow(axp::Window* window)
{
    if (window)
        didShow();
    else
        field_->resignFirstResponder();
}

void AxSearchView::didShow()
{
    // The field empties without its typing steps: the service is told, so that the
    // answer to the text typed before never fills the list under the empty field.
    service_->stopSearch();
    std::optional<Left> left = std::exchange(left_, std::nullopt);
    if (left && AxViewController::sharedManager().isSearchShownAgain() && !left->text.isEmpty()) {
        // Back from the stock a result opened: the results as they were, without the keyboard
        // over them (a tap on the field brings it).
        field_->setText(left->text);
        refreshControlsWithIsNoSearch(false);
        searchResultWithArray(left->results);
        return;
    }
    field_->setText(QString());
    results_.clear();
    table_->reloadData();
    axp::after(10, this, [this] { field_->becomeFirstResponder(); });
    refreshControlsWithIsNoSearch(true);
}

bool AxSearchView::noResultShown() const { return !noResultText_->isHidden(); }

void AxSearchView::textFieldTextChanged()
{
    service_->setSearchMarketType(static_cast<std::int32_t>(requestType_));
    service_->searchWithText(field_->text());
    if (!service_->searchText().isEmpty()) {
        // Asked for this text now: neither the last text's rows nor its "无匹配结果" are
        // this one's; the list stays empty until its own answer.
        results_.clear();
        noResultIcon_->setHidden(true);
        noResultText_->setHidden(true);
        table_->setHidden(false);
        setBackgroundColor(Qt::white);
        table_->reloadData();
    }
    refreshControlsWithIsNoSearch(field_->text().isEmpty());
    if (AxConfigrationHelpers::isLoadBalance()) {
        QString command = AxConfigration::readConfigWithKey(QStringLiteral("server_address_setting_command")).toString();
        if (command.isEmpty())
            command = QStringLiteral(".qtwom");
        if (field_->text() == command)
            if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("serveraddreditpage"), QVariant(),
                                                                          QStringLiteral("serveraddreditpage")))
                AxViewController::sharedManager().addPageToTop(page);
    }
}

void AxSearchView::refreshControlsWithIsNoSearch(bool empty)
{
    const bool made = !history_;
    if (made) {
        history_ = new AxSearchLastBrowser(axp::Rect(0, 88, frame().width(), frame().height() - 88));
        history_->setDelegate(this);
    }
    if (empty) {
        addSubview(history_);
        history_->reloadHistoryData();
    } else {
        if (!made && history_->superview())
            history_->removeFromSuperview();
    }
}

bool AxSearchView::textFieldShouldReturn(axp::TextField*)
{
    AxViewController::sharedManager().dismissSearchView();
    if (field_->text().startsWith(QLatin1String(".help.site")))
        service_->toolForSearchServerSite(field_->text());
    bflag_ = false;
    return true;
}

void AxSearchView::backButtonPressed()
{
    AxViewController::sharedManager().dismissSearchView();
    bflag_ = false;
}

void AxSearchView::searchResultWithArray(const QList<AxSearchResult>& results)
{
    results_ = results;
    const bool any = !results.isEmpty();
    noResultIcon_->setHidden(any);
    noResultText_->setHidden(any);
    table_->setHidden(!any);
    setBackgroundColor(any ? Qt::white : uiColor("#eeeeee"));
    table_->reloadData();
}

void AxSearchView::cleanSearchField() { field_->setText(QString()); }

bool AxSearchView::handleMessage(AxMessage& message)
{
    if (message.sender() == this) {
        bflag_ = false;
        return false;
    }
    const auto n = message.number();
    if (n >= 4001 && n <= 4003) {
        bflag_ = true;
        table_->reloadData();
        return true;
    }
    return false;
}

axp::TableViewCell* AxSearchView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    auto* cell = static_cast<AxSearchStockCell*>(t->dequeueReusableCellWithIdentifier(AxSearchStockCell::identifier()));
    if (!cell) {
        cell = new AxSearchStockCell(t->frame().width());
        cell->add->addTarget(
            axp::ControlEventTouchUpInside,
            [this, cell](axp::Control*) {
                if (const auto path = table_->indexPathForCell(cell))
                    addResultToMyStocks(path->row);
            },
            this);
    }
    const AxSearchResult& r = results_[p.row];
    bool held = false;
    if (const auto* s = std::get_if<AxSearchCodeInfo>(&r))
        held = AxSelfStockStore::isMyStockContainCode(s->code, signedType(s->type));
    cell->show(r, held);
    return cell;
}

bool AxSearchView::addResultToMyStocks(int row)
{
    if (row < 0 || row >= results_.size())
        return false;
    const auto* s = std::get_if<AxSearchCodeInfo>(&results_[row]);
    if (!s || !AxSelfStockStore::addMyStock(AxCodeInfo(s->code, signedType(s->type))))
        return false;
    // The text typed stays with the results it found: the customer may add another of them.
    table_->reloadData();
    return true;
}

void AxSearchView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) { chooseResult(p.row); }

void AxSearchView::chooseResult(int row)
{
    if (row < 0 || row >= results_.size())
        return;
    const AxSearchResult chosen = results_[row];
    const Left left{field_->text(), results_};
    auto& root = AxViewController::sharedManager();
    root.dismissSearchView();
    service_->stopSearch();
    field_->setText(QString());
    results_.clear();
    table_->reloadData();
    if (const auto* s = std::get_if<AxSearchCodeInfo>(&chosen)) {
        const AxCodeInfo code(s->code, signedType(s->type));
        AxSelfStockStore::addLastBrowseStock(code);
        left_ = left;
        openStock(code);
        return;
    }
    // A hot key: its action from the fixed table; an unknown target does nothing.
    const auto& key = std::get<AxHotKey>(chosen);
    if (AxHotKeyActions::actionNamed(key.target))
        AxHotKeyActions::run(key.target);
}

bool AxSearchView::searchLastBrowserCheckIsAddedCode(AxSearchLastBrowser*, const QString& code, std::int16_t type)
{
    return AxSelfStockStore::isMyStockContainCode(code, type);
}

bool AxSearchView::searchLastBrowserAddMyStockCode(AxSearchLastBrowser*, const QString& code, std::int16_t type)
{
    return AxSelfStockStore::addMyStock(AxCodeInfo(code, type));
}

bool AxSearchView::searchLastBrowserWithParams(AxSearchLastBrowser* view, const QVariantMap& row)
{
    searchLastBrowserDidSelectAtCode(view, row.value(QStringLiteral("code")).toString(),
                                     static_cast<std::int16_t>(row.value(QStringLiteral("codeType")).toInt()));
    return true;
}

void AxSearchView::searchLastBrowserDidSelectAtCode(AxSearchLastBrowser*, const QString& code, std::int16_t type)
{
    left_.reset(); // back shows the history again
    openStock(AxCodeInfo(code, type));
}

void AxSearchView::openStock(const AxCodeInfo& code)
{
    auto& root = AxViewController::sharedManager();
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("compositepage"),
                                                              AxQuoteRows::compositeParams({code}, 0),
                                                              QStringLiteral("compositepage"));
    if (!page)
        return;
    root.markOpenedFromSearch(page);
    if (root.currentMenuID() == 515 || root.currentMenuID() == 16) {
        root.addPageToTopOfEntry(page, 23);
        return;
    }
    AxMessage m;
    m.setNumber(2003);
    m.setSender(this);
    m.params().insert(QStringLiteral("targetpage"), AxMessage::objectValue(page));
    AxMessageCenter::sendMessage(m);
}

} // namespace ax
