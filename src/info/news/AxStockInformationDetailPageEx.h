#pragma once
// The detail page of a stock news item ("资讯"): the item's text fetched from the mobile
// access server (104/208, by serial number, group and file path), and previous and next
// through the list it was opened from. A failed query shows the item without its text.
#include "info/messages/AxInformationDetailPageEx.h"
#include "info/messages/AxMessageDetailModel.h"

namespace ax {

class AxStockInformationDetailModelEx : public AxInformationDetailModelEx {
    Q_OBJECT
public:
    using AxInformationDetailModelEx::AxInformationDetailModelEx;
    void requestData() override;
    bool onNetResponse(AxNetEvent& event) override;
};

class AxStockInformationDetailPageEx : public AxInformationDetailPageEx {
    Q_OBJECT
public:
    // Parameters: "dataSource" the tapped item, "dataArray" the list's sections,
    // "indexPath" the item's section and row.
    static QObject* createPage(const QVariant& param);
    using AxInformationDetailPageEx::AxInformationDetailPageEx;
};

} // namespace ax
