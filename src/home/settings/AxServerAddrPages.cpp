#include "home/settings/AxServerAddrPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Timer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxServerAddrSettingPage, "createPage:", &AxServerAddrSettingPage::createPage);
AX_REGISTER_FACTORY(AxServerAddrEditPage, "createPage:", &AxServerAddrEditPage::createPage);
extern const bool kAxServerAddrPagesRegistered = true;

namespace {
const QString kTitle = QStringLiteral("宝宝提醒");

axp::Label* label(const QString& text, const axp::Rect& r, axp::View* parent)
{
    auto* l = new axp::Label(r, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(15));
    l->setBackgroundColor(Qt::transparent);
    return l;
}
} // namespace

namespace serveraddr {
QStringList readList(const QString& key)
{
    QStringList out;
    for (const QString& p : AxConfigration::readConfigWithKey(key).toString().split(QLatin1Char(';')))
        if (!p.isEmpty()) out.append(p);
    return out;
}
void writeList(const QString& key, const QStringList& entries)
{
    AxConfigration::writeConfigWithKey(key, entries.join(QLatin1Char(';')));
}
QString nameOf(const QString& entry) { return entry.split(QLatin1Char(':')).value(2); }
} // namespace serveraddr

// --- setting page ------------------------------------------------------------------------------------

QObject* AxServerAddrSettingPage::createPage(const QVariant&)
{
    auto* page = new AxServerAddrSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("服务器设置"));
    return page;
}

AxServerAddrSettingPage::AxServerAddrSettingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    const qreal W = frame.width();
    setBackgroundColor(uiColor("#f0eff4"));
    label(QStringLiteral("优化使用以下配置"), axp::Rect(20, 20, W / 2, 21), this);
    checkBox_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(W - 61, 10, 41, 41), this);
    checkBox_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_jy_btn_off")), axp::ControlStateNormal);
    checkBox_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_jy_btn_on")), axp::ControlStateSelected);
    checkBox_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { checkBoxBtnPressUp(); }, this);
    (new axp::View(axp::Rect(20, 56, W - 40, 0.5), this))->setBackgroundColor(uiColor("#e6e6e6"));
    label(QStringLiteral("交易服务器地址"), axp::Rect(20, 71, W - 40, 21), this);
    label(QStringLiteral("行情服务器地址"), axp::Rect(20, 153, W - 40, 21), this);
    // The fields never take the keyboard: a touch opens the list of their side.
    auto field = [&](qreal y, int tag) {
        auto* f = new axp::Button(axp::ButtonType::Custom, axp::Rect(20, y, W - 40, 35), this);
        f->setTag(tag);
        f->setCornerRadius(3);
        f->setBorderWidth(1);
        f->setBorderColor(uiColor("#e2e2e2"));
        f->setTitleColor(Qt::black, axp::ControlStateNormal);
        f->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
        f->titleLabel()->setFont(axp::Font::systemFont(14));
        f->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { showPickerViewWithTag(tag); }, this);
        auto* drop = new axp::Button(axp::ButtonType::Custom, axp::Rect(W - 75, 0, 35, 35), f);
        drop->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_fs_drop_down")), axp::ControlStateNormal);
        drop->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { showPickerViewWithTag(tag); }, this);
        return f;
    };
    tradeField_ = field(105, 1);
    quoteField_ = field(187, 2);
    (new axp::View(axp::Rect(20, 235, W - 40, 0.5), this))->setBackgroundColor(uiColor("#e6e6e6"));
    auto* ok = new axp::Button(axp::ButtonType::Custom, axp::Rect(20, 250, W - 40, 40), this);
    ok->setBackgroundColor(uiColor("#357afa"));
    ok->setTitle(QStringLiteral("确 定"), axp::ControlStateNormal);
    ok->setTitleColor(Qt::white, axp::ControlStateNormal);
    ok->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmBtnPressUp(); }, this);
}

void AxServerAddrSettingPage::take(QStringList& list, int& index, const QString& chosen, axp::Button* field)
{
    index = -1;
    if (!chosen.isEmpty()) {
        index = int(list.indexOf(chosen));
        if (index < 0) {
            // A chosen entry no longer in the lists is still offered.
            list.append(chosen);
            index = int(list.size()) - 1;
        }
    }
    if (index < 0 && !list.isEmpty()) index = 0;
    field->setTitle(index >= 0 ? serveraddr::nameOf(list[index]) : QString(), axp::ControlStateNormal);
}

void AxServerAddrSettingPage::loadDataFromConfig()
{
    checkBox_->setSelected(configText("site_is_use_set") == QLatin1String("1"));
    tradeList_ = serveraddr::readList(QStringLiteral("site_ssl_list")) + serveraddr::readList(QStringLiteral("site_trade"));
    quoteList_ = serveraddr::readList(QStringLiteral("site_tcp_list")) + serveraddr::readList(QStringLiteral("site_market"));
    take(tradeList_, tradeIndex_, configText("site_ssl_set"), tradeField_);
    take(quoteList_, quoteIndex_, configText("site_tcp_set"), quoteField_);
}

void AxServerAddrSettingPage::showPickerViewWithTag(int tag)
{
    const QStringList& list = tag == 1 ? tradeList_ : quoteList_;
    if (list.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无可选择的地址。"), kTitle);
        return;
    }
    if (!picker_) {
        picker_ = new AxNewPickerView(bounds(), this);
        picker_->setBackgroundColor(Qt::transparent);
        picker_->setIsBanDelete(true);
        picker_->setDelegate(this);
    }
    picker_->setTag(tag);
    QStringList names;
    for (const QString& e : list) names.append(serveraddr::nameOf(e));
    picker_->setSearchResults(names);
    axp::Button* field = tag == 1 ? tradeField_ : quoteField_;
    picker_->showInView(this, axp::Rect(field->left(), field->bottom(), field->width(), std::min<qreal>(35.0 * list.size(), 105)),
                        tag == 1 ? tradeIndex_ : quoteIndex_, true);
}

void AxServerAddrSettingPage::userSelectedRow(qint64 row)
{
    if (!picker_) return;
    const bool trade = picker_->tag() == 1;
    QStringList& list = trade ? tradeList_ : quoteList_;
    if (row >= 0 && row < list.size()) {
        (trade ? tradeIndex_ : quoteIndex_) = int(row);
        (trade ? tradeField_ : quoteField_)->setTitle(serveraddr::nameOf(list[row]), axp::ControlStateNormal);
    }
    picker_->dismiss(true);
}

void AxServerAddrSettingPage::checkBoxBtnPressUp()
{
    if (checkBox_->isSelected()) {
        checkBox_->setSelected(false);
        return;
    }
    if (!tradeText().isEmpty() && !quoteText().isEmpty()) checkBox_->setSelected(true);
    else AxConfigrationHelpers::MessageBox(QStringLiteral("请先选定好交易地址和行情地址。"), kTitle);
}

bool AxServerAddrSettingPage::confirmBtnPressUp()
{
    bool wrote = false, flagChanged = false, addressWritten = false;
    const QString flag = checkBox_->isSelected() ? QStringLiteral("1") : QStringLiteral("0");
    if (flag != configText("site_is_use_set")) {
        AxConfigration::writeConfigWithKey(QStringLiteral("site_is_use_set"), flag);
        wrote = flagChanged = true;
    }
    if (tradeIndex_ >= 0 && tradeIndex_ < tradeList_.size() && tradeList_[tradeIndex_] != configText("site_ssl_set")) {
        AxConfigration::writeConfigWithKey(QStringLiteral("site_ssl_set"), tradeList_[tradeIndex_]);
        wrote = addressWritten = true;
    }
    if (quoteIndex_ >= 0 && quoteIndex_ < quoteList_.size() && quoteList_[quoteIndex_] != configText("site_tcp_set")) {
        AxConfigration::writeConfigWithKey(QStringLiteral("site_tcp_set"), quoteList_[quoteIndex_]);
        wrote = addressWritten = true;
    }
    if (!wrote) return false;
    AxConfigration::sharedManager().saveFileDic();
    if (flagChanged || (checkBox_->isSelected() && addressWritten)) {
        AxViewController::sharedManager().redoSplash();
        return true;
    }
    return false;
}

// --- edit page -------------------------------------------------------------------------

QObject* AxServerAddrEditPage::createPage(const QVariant&)
{
    auto* page = new AxServerAddrEditPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("增删服务器地址"));
    return page;
}

AxServerAddrEditPage::AxServerAddrEditPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#f0eff4"));
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height() - 44), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setDataSource(this);
    table_->setDelegate(this);
    fieldLink_ = std::make_unique<FieldLink>(this);
}

AxServerAddrEditPage::~AxServerAddrEditPage()
{
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

void AxServerAddrEditPage::loadDataFromConfig()
{
    quotePresets_ = serveraddr::readList(QStringLiteral("site_tcp_list"));
    tradePresets_ = serveraddr::readList(QStringLiteral("site_ssl_list"));
    quoteAdded_ = serveraddr::readList(QStringLiteral("site_market"));
    tradeAdded_ = serveraddr::readList(QStringLiteral("site_trade"));
    table_->reloadData();
}

void AxServerAddrEditPage::saveDataToConfig()
{
    serveraddr::writeList(QStringLiteral("site_tcp_list"), quotePresets_);
    serveraddr::writeList(QStringLiteral("site_ssl_list"), tradePresets_);
    serveraddr::writeList(QStringLiteral("site_market"), quoteAdded_);
    serveraddr::writeList(QStringLiteral("site_trade"), tradeAdded_);
    AxConfigration::sharedManager().saveFileDic();
}

QStringList AxServerAddrEditPage::entries(int section) const
{
    return section == 0 ? quotePresets_ + quoteAdded_ : tradePresets_ + tradeAdded_;
}

bool AxServerAddrEditPage::addAddress(int section, const QString& name, const QString& ip, const QString& port)
{
    auto bad = [](const QString& s) { return s.isEmpty() || s.contains(QLatin1Char(':')) || s.contains(QLatin1Char(';')); };
    if (bad(name) || bad(ip) || bad(port)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("输入的地址名称、IP和端口都不能为空，并且都不能包含:或者;等字符。"), kTitle);
        return false;
    }
    (section == 0 ? quoteAdded_ : tradeAdded_).append(QStringLiteral("%1:%2:%3").arg(ip, port, name));
    table_->reloadData();
    return true;
}

void AxServerAddrEditPage::deleteRow(int section, int row)
{
    QStringList& presets = section == 0 ? quotePresets_ : tradePresets_;
    QStringList& added = section == 0 ? quoteAdded_ : tradeAdded_;
    if (row < 0) return;
    if (row < presets.size()) presets.removeAt(row);
    else if (row - presets.size() < added.size()) added.removeAt(row - presets.size());
    table_->reloadData();
}

// A row: name, IP and port fields and, at its right end, "删除" for an entry or "添加"
// for the empty row that takes a new address (its port field's return key adds too).
axp::TableViewCell* AxServerAddrEditPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("CellIdfrForSiteEdit"));
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("CellIdfrForSiteEdit"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(uiColor("#f9f9f9"));
    }
    axp::View* content = cell->contentView();
    for (int tag : {kNameTag, kIpTag, kPortTag, kActionTag})
        if (axp::View* old = content->viewWithTag(tag)) delete old;
    content->setTag(p.section);
    const qreal u = (t->width() - 60) / 13;
    const QStringList all = entries(p.section);
    const bool entryRow = p.row >= all.size();
    const QStringList f = entryRow ? QStringList() : all[p.row].split(QLatin1Char(':'));
    const struct { int tag; qreal x, w; const char* placeholder; QString text; } fields[] = {
        {kNameTag, 0, 5 * u, "地址名称", f.value(2)},
        {kIpTag, 5 * u + 5, 6 * u, "地址IP", f.value(0)},
        {kPortTag, 11 * u + 10, 2 * u, "端口", f.value(1)},
    };
    for (const auto& d : fields) {
        auto* field = new axp::TextField(axp::Rect(d.x, 8, d.w, 28), content);
        field->setTag(d.tag);
        field->setPlaceholder(QString::fromUtf8(d.placeholder));
        field->setText(d.text);
        field->setCornerRadius(3);
        field->setBorderWidth(1);
        field->setBorderColor(uiColor("#e2e2e2"));
        field->setFont(axp::Font::systemFont(14));
        field->setAdjustsFontSizeToFitWidth(true);
        field->setMinimumFontSize(8);
        field->setBackgroundColor(Qt::transparent);
        field->setEnabled(entryRow);
        field->setDelegate(fieldLink_.get());
    }
    auto* action = new axp::Button(axp::ButtonType::Custom, axp::Rect(13 * u + 15, 8, t->width() - 13 * u - 20, 28), content);
    action->setTag(kActionTag);
    action->setTitle(entryRow ? QStringLiteral("添加") : QStringLiteral("删除"), axp::ControlStateNormal);
    action->setTitleColor(Qt::white, axp::ControlStateNormal);
    action->titleLabel()->setFont(axp::Font::systemFont(13));
    action->setBackgroundColor(entryRow ? uiColor("#357afa") : uiColor("#c23640"));
    action->setCornerRadius(3);
    const int section = p.section, row = p.row;
    action->addTarget(axp::ControlEventTouchUpInside, [this, section, row, entryRow, content = QPointer<axp::View>(content)](axp::Control*) {
        // Either change rebuilds the rows, this button included: after the tap's call.
        axp::after(0, this, [this, section, row, entryRow, content] {
            if (!entryRow) deleteRow(section, row);
            else if (content) addAddressFromRow(section, content);
        });
    }, this);
    return cell;
}

bool AxServerAddrEditPage::addAddressFromRow(int section, axp::View* content)
{
    auto text = [content](int tag) {
        auto* f = qobject_cast<axp::TextField*>(content->viewWithTag(tag));
        return f ? f->text() : QString();
    };
    return addAddress(section, text(kNameTag), text(kIpTag), text(kPortTag));
}

bool AxServerAddrEditPage::FieldLink::textFieldShouldReturn(axp::TextField* field)
{
    axp::View* content = field->superview();
    if (!content || !page_) return true;
    if (field->tag() == kPortTag) {
        field->resignFirstResponder();
        axp::after(0, page_, [page = page_, content = QPointer<axp::View>(content)] {
            if (page && content) page->addAddressFromRow(content->tag(), content);
        });
        return true;
    }
    if (auto* next = qobject_cast<axp::TextField*>(content->viewWithTag(field->tag() + 1))) next->becomeFirstResponder();
    return true;
}

axp::View* AxServerAddrEditPage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    auto* v = new axp::View(axp::Rect(0, 0, width(), 50));
    v->setBackgroundColor(uiColor("#f0eff4"));
    label(section == 0 ? QStringLiteral(" 行情服务器地址") : QStringLiteral(" 交易服务器地址"), axp::Rect(15, 5, 200, 44), v);
    return v;
}

} // namespace ax
