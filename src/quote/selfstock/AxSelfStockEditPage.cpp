#include "quote/selfstock/AxSelfStockEditPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockSync.h"
#include "quote/selfstock/AxSelfStockTableView.h"

namespace ax {

AX_REGISTER_FACTORY(AxSelfStockEditPage, "createSelfStockEditPage:", &AxSelfStockEditPage::createSelfStockEditPage);

namespace {

constexpr qreal kHeader = 35, kBar = 49;

} // namespace

const QString& AxSelfStockEditPage::uploadQuestion()
{
    static const QString q = QStringLiteral("确定上传自选股到服务器？服务器自选股将被覆盖。");
    return q;
}

const QString& AxSelfStockEditPage::downloadQuestion()
{
    static const QString q = QStringLiteral("确定下载自选股到本地？本地自选股将被覆盖。");
    return q;
}

QObject* AxSelfStockEditPage::createSelfStockEditPage(const QVariant&)
{
    return new AxSelfStockEditPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxSelfStockEditPage::AxSelfStockEditPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("编辑自选"));
    setNavigationStatus(2);
    setMenuStatus(2);
    setBackgroundColor(Qt::white);
    header_ = new axp::View(axp::Rect(0, 0, frame.width(), kHeader), this);
    header_->setBackgroundColor(uiColor("#f6f6f8"));
    const struct { const char* t; axp::TextAlignment a; } heads[] = {
        {"股票名称", axp::TextAlignment::Left}, {"置顶", axp::TextAlignment::Center}, {"排序", axp::TextAlignment::Right}};
    const qreal w = (frame.width() - 60) / 3;
    for (int i = 0; i < 3; ++i) {
        auto* l = new axp::Label(axp::Rect(50 + i * w - (i == 0 ? 38 : 0), 0, w, kHeader), header_);
        l->setText(QString::fromUtf8(heads[i].t));
        l->setTextAlignment(heads[i].a);
        l->setFont(AxConfigrationHelpers::systemFontOfSize(12));
        l->setTextColor(uiColor("#676769"));
        l->setBackgroundColor(Qt::transparent);
    }
    table_ = new AxSelfStockTableView(axp::Rect(0, kHeader, frame.width(), frame.height() - kHeader - kBar), false,
                                      true, this);
    bar_ = new axp::View(axp::Rect(0, frame.height() - kBar, frame.width(), kBar), this);
    bar_->setBackgroundColor(Qt::white);
    auto make = [this](const QString& title, qreal cx, std::function<void()> action) {
        auto* b = new axp::Button(axp::Rect(cx - 40, 0, 80, kBar), bar_);
        b->setTitle(title);
        b->setTitleColor(Qt::black);
        b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, this);
        return b;
    };
    upload_ = make(QStringLiteral("上传自选"), frame.width() / 4, [this] { uploadMyStockClick(); });
    download_ = make(QStringLiteral("下载自选"), frame.width() * 3 / 4, [this] { downloadMyStockClick(); });
    bool cultural = false;
    try {
        cultural = AxRequirementsConfig::sharedManager().getAppType() == AxRequirementsConfig::AppTypeCultural;
    } catch (...) {
    }
    upload_->setHidden(cultural);
    download_->setHidden(cultural);
}

AxSelfStockEditPage::~AxSelfStockEditPage() { AxNetworkController::removeNetworkListener(this); }

bool AxSelfStockEditPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || AxViewPage::respondsTo(sel);
}

void AxSelfStockEditPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!table_)
        return;
    header_->setFrame(axp::Rect(0, 0, frame.width(), kHeader));
    table_->setFrame(axp::Rect(0, kHeader, frame.width(), frame.height() - kHeader - kBar));
    bar_->setFrame(axp::Rect(0, frame.height() - kBar, frame.width(), kBar));
}

void AxSelfStockEditPage::componentDidDisplay() { table_->viewDidDisplay(); }

bool AxSelfStockEditPage::checkIsContinue()
{
    if (AxSysConfig::isRegActive())
        return true;
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("activepage"), QVariant(),
                                                                  QStringLiteral("activepage")))
        AxViewController::sharedManager().addPageToTop(page);
    return false;
}

void AxSelfStockEditPage::menuBarClickedWithMenuID(int menuId)
{
    if (menuId != kMenuUpload && menuId != kMenuDownload)
        return;
    if (!checkIsContinue())
        return;
    auto* alert = new axp::AlertView(QStringLiteral("提示"), menuId == kMenuUpload ? uploadQuestion() : downloadQuestion(),
                                     this, QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
    alert->show();
}

void AxSelfStockEditPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) { sync_.sendChosen(alert->message(), index, this); }
void AxSelfStockEditPage::uploadSelfStocks() { sync_.send(AxSelfStockSyncFlight::Kind::Upload, this); }
void AxSelfStockEditPage::downloadSelfStocks() { sync_.send(AxSelfStockSyncFlight::Kind::Download, this); }

// The edit page tells both outcomes in a message box (the self-stock page shows a done
// one in the banner).
bool AxSelfStockEditPage::onNetResponse(AxNetEvent& event)
{
    const AxSelfStockSyncFlight::Kind kind = sync_.take(event);
    if (kind == AxSelfStockSyncFlight::Kind::Upload) {
        const bool ok = AxSelfStockSync::isUploadSuccess(event);
        AxConfigrationHelpers::MessageBox(ok ? QStringLiteral("上传自选完成") : QStringLiteral("上传自选失败"));
        return ok;
    }
    if (kind == AxSelfStockSyncFlight::Kind::Download) {
        const auto list = AxSelfStockSync::readDownload(event);
        if (list)
            AxSelfStockStore::setMyStock(*list); // every table reloads through 4003
        AxConfigrationHelpers::MessageBox(list ? QStringLiteral("下载自选完成") : QStringLiteral("下载自选失败"));
        return bool(list);
    }
    return false;
}

} // namespace ax
