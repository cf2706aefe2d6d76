#pragma once
// The product malls the bottom menu's "1-50" opens (by "products_mall_mode"):
// AxFinanceSupermarketPage, the standard mall ("financesupermarketpage"): "产品日历" (ten
// calendar products), "投资" ("理财" over "基金", three each, with "更多") and "融资" (three
// financing products); AxSupermarketPageForGAVQ, the mode-2 mall ("supermarketPageForGAVQ"):
// "投资" ("资管" over "基金") and "多金融" ("银行理财" over "服务产品"), reloaded on every
// display. The navigation title switches either page to the information page and back.
//
// Each tab's table shows only the answer of its latest request: an answer to a request
// that a later one replaced is dropped, so a slow answer never brings back old rows.
#include "trade/otc/mall/AxMallPage.h"
#include "widgets/container/AxPageContainer.h"

namespace ax {

class AxFinanceSupermarketPage : public AxMallPage, public AxPageContainerDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxFinanceSupermarketPage();
    bool respondsTo(AxSel sel) const override;

    void sendRequest() override; // the three tabs' requests
    void sendQueryProdCalendar();
    void sendQueryFinancials();
    void sendQueryFunds();
    void sendQueryProdDesc();
    bool onNetResponse(AxNetEvent& event) override;

    void changePage(std::uint64_t index) override;
    void tableCellSelectData(const AxFundMarketListItemModel& model) override;
    void refreshData() override;

    AxPageContainer* container() const { return container_; }
    AxTableViewFour* table(int tab) const { return tables_.value(tab); }

private:
    AxPageContainer* container_;
    QList<AxTableViewFour*> tables_;
    // The latest request's event of each list: 720018, 721001, 720001, 720016.
    QMap<int, int> latest_;
};

class AxSupermarketPageForGAVQ : public AxMallPage, public AxPageContainerDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxSupermarketPageForGAVQ();
    bool respondsTo(AxSel sel) const override;

    void componentDidDisplay() override { sendRequest(); }
    void componentDidDisappear() override;
    void sendRequest() override;
    void sendQueryFinancials();
    void sendQueryFunds();
    void sendMultiFinanceProductQuery(const QString& kind, int senderId);
    bool onNetResponse(AxNetEvent& event) override;

    void changePage(std::uint64_t) override {}
    void tableCellSelectData(const AxFundMarketListItemModel& model) override;

    AxTableViewFour* table(int tab) const { return tables_.value(tab); }

private:
    AxPageContainer* container_;
    QList<AxTableViewFour*> tables_;
    QMap<QString, QString> terms_;
    QMap<int, int> latest_;
};

} // namespace ax
