#include "home/settings/AxHomeSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxHomeSettingPage, "createAxHomeSettingPage:", &AxHomeSettingPage::createAxHomeSettingPage);
extern const bool kAxHomeSettingPageRegistered = true;

AxHomeSettingCell::AxHomeSettingCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Subtitle, reuseIdentifier)
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    // The picture's resource is named with the blank.
    auto* picture = new axp::ImageView(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_search_ position")), contentView());
    picture->setFrame(axp::Rect(-25, 7, 30, 30));
    const auto label = [this](const axp::Rect& r, axp::TextAlignment align) {
        auto* l = new axp::Label(r, contentView());
        l->setFont(axp::Font::systemFont(14));
        l->setTextAlignment(align);
        l->setBackgroundColor(Qt::transparent);
        return l;
    };
    nameLabel_ = label(axp::Rect(10, 0, 80, 44), axp::TextAlignment::Left);
    codeLabel_ = label(axp::Rect(90, 0, 80, 44), axp::TextAlignment::Right);
}

void AxHomeSettingCell::setCellInfo(const QString& name, const QString& code)
{
    nameLabel_->setText(name);
    codeLabel_->setText(code);
}

QObject* AxHomeSettingPage::createAxHomeSettingPage(const QVariant& param)
{
    if (param.typeId() != QMetaType::QVariantMap) return nullptr;
    auto* page = new AxHomeSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), param.toMap());
    page->setTitle(QStringLiteral("首页设置"));
    return page;
}

AxHomeSettingPage::AxHomeSettingPage(const axp::Rect& frame, const QVariantMap& params) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    strip_ = qobject_cast<AxPageSwitchWidgets*>(params.value(QStringLiteral("homeindexs")).value<QObject*>());
    hasCodeInfos_ = params.contains(QStringLiteral("homeindexCodeinfos"));
    codeInfos_ = params.value(QStringLiteral("homeindexCodeinfos")).toList();
    const axp::Rect screen = axp::Screen::main().bounds();
    table_ = new axp::TableView(axp::Rect(0, 0, screen.width(), screen.height() - 64), axp::TableViewStyle::Plain, this);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

AxHomeSettingPage::~AxHomeSettingPage()
{
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

QList<AxExponentScrollWidgets*> AxHomeSettingPage::tiles() const
{
    QList<AxExponentScrollWidgets*> out;
    if (!strip_) return out;
    for (const auto& v : strip_->views())
        if (auto* t = qobject_cast<AxExponentScrollWidgets*>(v.data())) out.append(t);
    return out;
}

int AxHomeSettingPage::tableViewNumberOfRowsInSection(axp::TableView*, int) { return int(tiles().size()); }

axp::TableViewCell* AxHomeSettingPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const auto all = tiles();
    if (p.row >= all.size()) {
        axp::TableViewCell* blank = t->dequeueReusableCellWithIdentifier(QStringLiteral("homesettingCell"));
        return blank ? blank : new axp::TableViewCell(axp::TableViewCellStyle::Subtitle, QStringLiteral("homesettingCell"));
    }
    auto* cell = qobject_cast<AxHomeSettingCell*>(t->dequeueReusableCellWithIdentifier(QStringLiteral("homeindexscell")));
    if (!cell)
        cell = new AxHomeSettingCell(QStringLiteral("homeindexscell"));
    cell->setCellInfo(all[p.row]->exponentName()->text(), all[p.row]->code());
    return cell;
}

void AxHomeSettingPage::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (p.row >= tiles().size()) return;
    currentRow_ = p.row;
    AxViewController::sharedManager().displaySearchViewWithDelegate(this);
    t->deselectRowAtIndexPath(p, false);
}

void AxHomeSettingPage::userSelectedRowWithInfo(std::int32_t type, const QString& code, const QString& name)
{
    const QString key = keyOf(type, code);
    const auto all = tiles();
    for (AxExponentScrollWidgets* t : all)
        if (keyOf(t->type(), t->code()) == key) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("添加替换失败，栏目已经存在！"));
            return;
        }
    if (currentRow_ < 0 || currentRow_ >= all.size()) return;
    all[currentRow_]->setCode(code, type, name);
    table_->reloadData();
    if (hasCodeInfos_ && currentRow_ < codeInfos_.size())
        codeInfos_[currentRow_] = QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("code"), code}, {QStringLiteral("type"), type}};
}

void AxHomeSettingPage::moveRow(int from, int to)
{
    if (!strip_) return;
    strip_->moveView(from, to);
    if (hasCodeInfos_ && from >= 0 && to >= 0 && from < codeInfos_.size() && to < codeInfos_.size()) codeInfos_.move(from, to);
    table_->reloadData();
}

} // namespace ax
