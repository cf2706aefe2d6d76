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
    AxFormKey queryKey(int senderId) const override;
    AxPageContainer* container_;
    QList<AxTableViewFour*> tables_;
    // The rounds of "理财": the funds asked after its products belong to one.
    int round_ = 0;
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
    AxFormKey queryKey(int senderId) const override;
    QMap<QString, QString> terms_;
    int round_ = 0; // as the supermarket's
};

} // namespace ax
