#include "info/news/AxStockInformationDetailPageEx.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxStockInformationDetailPageEx, "createPage:", &AxStockInformationDetailPageEx::createPage);
extern const bool kAxStockInformationDetailPageExRegistered = true;

QObject* AxStockInformationDetailPageEx::createPage(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    const QVariantList path = p.value(QStringLiteral("indexPath")).toList();
    const int section = path.size() == 2 ? path[0].toInt() : -1;
    const int row = path.size() == 2 ? path[1].toInt() : -1;
    auto model = std::make_unique<AxStockInformationDetailModelEx>(
        AxInformationTitleCellDataEx::fromItem(p.value(QStringLiteral("dataSource")).toMap()), sectionsOfParam(p), section,
        row);
    auto* page = new AxStockInformationDetailPageEx(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                                    std::move(model));
    page->setTitle(QStringLiteral("资讯"));
    return page;
}

void AxStockInformationDetailModelEx::requestData()
{
    if (flat_.isEmpty())
        return;
    source_ = flat_[current_ - 1];
    auto p = std::make_shared<AxQurnStockInfoContentPacket>();
    if (!source_.serialNO.isEmpty())
        p->setSerialNo(source_.serialNO);
    if (!source_.group.isEmpty())
        p->setGroup(source_.group);
    if (!source_.filepath.isEmpty())
        p->setFilepath(source_.filepath);
    AxNetEvent event(p);
    pendingId_ = event.getEventID();
    AxNetworkController::sendRequest(event, this);
}

bool AxStockInformationDetailModelEx::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != pendingId_)
        return false;
    if (event.getErrorNO() != 0) {
        emit changed(); // the item without its text
        return false;
    }
    if (const AxByteData* body = event.getMessageBody()) {
        AxQurnStockInfoContentPacket answer(AxFromStream{}, *body);
        if (std::optional<QString> c = answer.getContent())
            source_.content = *c;
    }
    if (current_ >= 1 && current_ <= flat_.size())
        flat_[current_ - 1].content = source_.content;
    emit changed();
    return true;
}

} // namespace ax
