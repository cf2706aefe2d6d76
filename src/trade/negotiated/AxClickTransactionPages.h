#pragma once
// Click deals ("点选成交") of the OTC quote system. The list ("clickTransactionPage") shows
// the market makers' quotes, buy ("MB") and sell ("MS"); a tapped quote opens the select
// page ("clickTransactionSelectPage"): the investors' quotes of the other side for the same
// product ("TS" against a maker buy, "TB" against a maker sell), one chosen with its check
// box and dealt with "点选确认" (13019 "NB4" / "NS4", the smaller of the two amounts, both
// agreement numbers), confirmed and sent through the one request lifecycle. Both pages
// fetch the holder account on the OTC quote system (13016) first, then the quotes (6177).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxRowChoice.h"

#include <memory>

namespace axp {
class Button;
}

namespace ax {

class AxPairedQueryList;

// The part both pages share: the holder account, then the titled quote query into the list.
class AxOtcQuoteQueryPage : public AxViewPage, public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    enum Sender { kHolderSender = 2000 };
    AxPairedQueryList* list() const { return list_; }
    const QString& stockAccount() const { return stockAccount_; }
    // One map per answer row: the row's columns by name.
    const QList<QMap<QString, QString>>& rowsByColumn() const { return rows_; }
    // The first shown value of a row (its security), "" outside the rows.
    QString shownCode(int row) const { return shown_.value(row).value(0); }

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation& op) override;

protected:
    AxOtcQuoteQueryPage(const axp::Rect& frame, int titleCount, qreal listBottomGap, qreal controlWidth);
    void sendTradeQueryRequest();
    virtual AxQueryParams queryParams() const = 0;
    virtual void didReload() {}
    virtual void layoutPage() {}

    QString fundAccount_, stockAccount_;

private:
    int titleCount_;
    qreal listBottomGap_;
    QList<QMap<QString, QString>> rows_;
    QList<QStringList> shown_;
    std::unique_ptr<AxTradeQueryOperation> op_;
    AxPairedQueryList* list_ = nullptr;
    axp::View* wait_ = nullptr;
    AxFormAnswers holder_; // the holder account asked on display
};

class AxClickTransactionPage : public AxOtcQuoteQueryPage {
    Q_OBJECT
public:
    static QObject* createClickTransactionPage(const QVariant& params);
    explicit AxClickTransactionPage(const axp::Rect& frame);
    // Opens the select page for a row of the latest answer.
    void openRow(int row);

protected:
    AxQueryParams queryParams() const override;
};

class AxClickTransactionSelectPage : public AxOtcQuoteQueryPage, public AxMoneyObserver {
    Q_OBJECT
public:
    static QObject* createClickTransactionSelectPage(const QVariant& params);
    AxClickTransactionSelectPage(const axp::Rect& frame, const QVariantMap& params);

    axp::Button* confirmButton() const { return confirmBtn_; }
    // Where the chosen quote stands in the list now, or -1.
    int chosenRow() const;
    // The check box of a row: chooses it, or unchooses the chosen one.
    void onCheckBoxClick(int row);
    void confirmButtonPressed();
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

protected:
    AxQueryParams queryParams() const override;
    void didReload() override;
    void layoutPage() override;

private:
    QStringList agreementNumbers() const;
    QString transType_, makerAmount_, makerAgreementNum_, stockCode_;
    // The chosen investor quote, by its agreement number: a reload keeps it wherever it
    // stands then, and drops it once it is no longer listed.
    AxRowChoice chosen_;
    axp::Button* confirmBtn_ = nullptr;
};

} // namespace ax
