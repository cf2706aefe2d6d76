#pragma once
// The product detail pages a mall row opens, each with the row's model under
// "fundMarketListItemModel": "fudDetailPageOne" (wealth-management and calendar products,
// 721002), "fudDetailPageTwo" (funds, 720003), "fudDetailPageThree" (financing products,
// 720017) and "mltFinanceProductPage" (bank and service products, 729002). Each display
// asks the product server again and each answer refills the page in place (text blocks
// are matched by title). Pages One, Two and the multi-finance page end in a buy button
// that hands the product to the order page through the trade session's
// directToTradePage (which logs in first when needed); a product neither in subscription
// nor open shows its status on a disabled button.
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Label.h"
#include "trade/otc/mall/AxMallPage.h"
#include "widgets/grid/AxItemViews.h"

namespace ax {

// The brief block of key figures: rows one to three, and four and five with `isShowMore`.
class AxfundBriefView : public axp::View {
    Q_OBJECT
public:
    explicit AxfundBriefView(bool isShowMore, axp::View* superview = nullptr);
    bool isShowMore() const { return isShowMore_; }
    axp::Label *leftOne, *rightOne, *leftTwo, *rightTwo, *leftThree, *rightThree;
    axp::Label *leftFour = nullptr, *rightFour = nullptr, *leftFive = nullptr, *rightFive = nullptr;

private:
    bool isShowMore_;
};

// The variant that always has the extra rows.
class AxfundBriefViewTwo : public AxfundBriefView {
    Q_OBJECT
public:
    explicit AxfundBriefViewTwo(axp::View* superview = nullptr) : AxfundBriefView(true, superview) {}
};

class AxFundDetailPage : public AxMallPage {
    Q_OBJECT
public:
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override { sendDetailRequest(); }
    void setData(const AxFundMarketListItemModel& model);
    const AxFundMarketListItemModel& dataModel() const { return model_; }
    // Adds a text block, or replaces the text of the block of that title.
    void addItemViewTitle(const QString& title, const QString& value);
    const QList<AxItemView*>& itemViews() const { return blocks_; }
    axp::Button* buyButton() const { return buy_; }
    axp::ScrollView* scrollView() const { return scroll_; }
    AxNavigateTitleView* titleView() const { return titleView_; }
    void confirmButtonPressed();
    void gotoFundTradePage(const QString& component);
    bool onNetResponse(AxNetEvent& event) override;

protected:
    AxFundDetailPage(const QString& targetName, int functionId, bool buyButton);
    virtual void sendDetailRequest();
    virtual void handleDetail(const QMap<QString, QString>& row) = 0;
    virtual void layoutBlocks() = 0;
    // Title, background and enabled state of the buy button by the model's status.
    void setUpBuyButton();
    // Name over code in the title view.
    void showTitle();
    // The bottom of the stacked text blocks from `top`, laid out one below the other.
    double stackBlocks(double top);
    // The order page the buy button opens now ("" for none): by status, "0" the
    // subscription and "1" the purchase page.
    virtual QString buyPage() const;
    virtual QString fundPrice() const { return QString(); }

    int functionId_;
    AxFundMarketListItemModel model_;
    axp::ScrollView* scroll_;
    QList<AxItemView*> blocks_;
    axp::Button* buy_ = nullptr;
    AxNavigateTitleView* titleView_ = nullptr;
};

class AxFundDetailPageOne : public AxFundDetailPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxFundDetailPageOne();
    AxfundBriefView* brief() const { return brief_; }
    AxTitleAndTableView* table() const { return table_; }
    void presetCaptions();

protected:
    void handleDetail(const QMap<QString, QString>& row) override;
    void layoutBlocks() override;
    // A wealth-management product is ordered on the securities-product page, not the fund's.
    QString buyPage() const override;

private:
    AxfundBriefView* brief_ = nullptr;
    AxTitleAndTableView* table_;
};

class AxFundDetailPageTwo : public AxFundDetailPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxFundDetailPageTwo();
    AxfundBriefViewTwo* brief() const { return brief_; }
    AxItemTableView* table() const { return table_; }

protected:
    void handleDetail(const QMap<QString, QString>& row) override;
    void layoutBlocks() override;

private:
    AxfundBriefViewTwo* brief_;
    AxOneTitleView* strip_;
    AxItemTableView* table_;
};

class AxFundDetailPageThree : public AxFundDetailPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxFundDetailPageThree();

protected:
    void handleDetail(const QMap<QString, QString>& row) override;
    void layoutBlocks() override;
};

// The six key facts of a bank or service product: row 0 the headline.
class AxMltFinanceContentView : public axp::View {
    Q_OBJECT
public:
    explicit AxMltFinanceContentView(axp::View* superview = nullptr);
    // Rows of (caption, value); the block's height follows.
    void fillData(const QList<QPair<QString, QString>>& rows);
    const QList<QPair<QString, QString>>& rows() const { return rows_; }

private:
    QList<QPair<QString, QString>> rows_;
};

class AxFundDetailMltFinancePage : public AxFundDetailPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxFundDetailMltFinancePage();
    // 0 bank product (before any answer too), 1 service product.
    int productKind() const { return kind_; }
    AxMltFinanceContentView* content() const { return content_; }
    axp::Label* introduction() const { return introduction_; }

protected:
    void sendDetailRequest() override;
    void handleDetail(const QMap<QString, QString>& row) override;
    void layoutBlocks() override;
    QString buyPage() const override;
    QString fundPrice() const override { return model_.profitPerMillion; }

private:
    AxMltFinanceContentView* content_;
    axp::Label* caption_;
    axp::Label* introduction_; // read-only, sized to its text
    int kind_ = 0;
};

} // namespace ax
