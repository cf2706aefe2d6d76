#pragma once
// The one-key batch purchase ("oneKeyPurchasePage", title "批量申购"): the day's new
// stocks in subscription handed over as "array" (rows whose subscription ended are left
// out), in the new-stock list view with its one-key rows: a tick box and an amount field. Half a second after every display
// the counter is asked the buyable amount of each row at its issue price (301), one row
// after another through an answer gate, each answer (or failure) starting the next; a row
// with issue price 0 is passed over. An amount the customer has not typed falls back to
// that maximum; a typed one is never overwritten by a late answer. The steppers move by
// the lot (1000 shares in Shanghai, 500 in Shenzhen) up to the maximum. The button checks
// that a row is ticked and every ticked row has an amount of whole lots within its
// maximum, builds the batch order (1731, one batch_entrust_info entry per ticked row)
// and shows "申购确认" drawn from that very order, every entry of it; on "确定" the
// request lifecycle sends it, once. A tick or an amount changed under the confirmation
// closes it. The answer's rows are reported in one message, success and failure lines
// mixed as the counter answered them.
//
// Amounts and ticks are kept by subscription code, so a row never inherits another
// stock's figures. A ticked row whose market has no stockholder account stops the flow
// with a message instead of sending an entry without an account.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
#include "platform/ui/TableView.h"
#include "trade/newstock/AxNewStockInfoView.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxSubscribeModel.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <QMap>
#include <QSet>
#include <QPointer>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxOneKeyAlertView;

// What the "申购确认" view calls on "确定".
class AxOneKeyAlertViewDelegate : public virtual axp::Observed {
public:
    virtual ~AxOneKeyAlertViewDelegate() = default;
    virtual void oneKeyPurchase() = 0;
};

class AxOneKeyPurchasePage : public AxViewPage,
                             public AxMoneyObserver,
                             public AxOneKeyAlertViewDelegate,
                             public AxNewStockInfoViewDelegate {
    Q_OBJECT
public:
    static constexpr int kFirstRowSender = 301;
    static constexpr axp::Millis kChainDelay = 500;

    static QObject* createOneKeyPurchasePage(const QVariant& params);
    AxOneKeyPurchasePage(const axp::Rect& frame, const QList<AxSubscribeModel>& rows);
    ~AxOneKeyPurchasePage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOneKeyPurchasePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    void confirmButtonClicked();
    // "确定" of the confirmation: the batch order it showed goes out.
    void oneKeyPurchase() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The batch text of the rows ticked with amounts, in list order.
    QString batchEntrustInfo() const;
    // The rows of a batch text: exchange, account, code, price, amount of each entry.
    static QList<QStringList> entriesOf(const QString& batchInfo);
    // The buyable maximum of a row's 301 answer (-1 while unknown).
    long long maximumOf(const QString& code) const { return maxima_.value(code, -1); }
    // The lot of a row's market.
    long long lotOf(const AxSubscribeModel& m) const;
    // The amount typed (true) or the maximum taken over (false).
    bool isTyped(const QString& code) const { return typed_.contains(code); }

    const QList<AxSubscribeModel>& dataArray() const { return dataArray_; }
    QString volumeOf(const QString& code) const { return infoView_->volumeOf(code); }
    bool isTicked(const QString& code) const { return infoView_->isTicked(code); }
    // The customer's amount of a row (a typed or stepped one: no late maximum replaces it).
    void setVolume(const QString& code, const QString& volume);
    // The stepped amount of a row: whole lots, never below 0 or above its maximum.
    long long steppedVolume(const QString& code, bool up) const override;
    void setTicked(const QString& code, bool on);
    // The list view's edits: an amount typed or stepped, a box ticked.
    void saveVolume(const QString& code, const QString& volume) override { setVolume(code, volume); }
    void saveIsPurchase(const QString& code, bool ticked) override;
    axp::Button* confirmButton() const { return confirmButton_; }
    AxNewStockInfoView* infoView() const { return infoView_; }
    axp::TableView* tableView() const { return infoView_->tableView(); }
    AxOneKeyAlertView* alertView() const { return alertView_; }
    int senderId() const { return senderId_; }

private:
    void delayTime();
    void sendAvailableBuyRequest(int senderId);
    void advance();
    void responseForOneKeyPurchase(AxNetEvent& event);
    QList<const AxSubscribeModel*> selectedRows(QString* problem) const;
    void showConfirmation();
    void closeConfirmation();

    QList<AxSubscribeModel> dataArray_;
    QMap<QString, long long> maxima_; // subscription code -> buyable maximum (301)
    QSet<QString> typed_;            // codes whose amount the customer set
    QStringList sentCodes_;          // the codes of the batch on its way
    int senderId_ = 0;
    AxAnswerGate gate_;
    std::uint64_t round_ = 0; // the round of maxima asked
    // The batch order the open confirmation shows, sent on its "确定".
    std::unique_ptr<AxMoneyRequest> pending_;
    axp::Timer delay_;
    AxNewStockInfoView* infoView_;
    axp::Button* confirmButton_;
    QPointer<AxOneKeyAlertView> alertView_;
};

// "申购确认": one line per entry of the batch order (name over code, price over amount),
// scrolling when they do not fit, "取消" and "确定"; "确定" calls the delegate's
// oneKeyPurchase. The view removes itself on either.
class AxOneKeyAlertView : public axp::View {
    Q_OBJECT
public:
    // `rows`: name, code, price, amount of every entry of the order; scrolls when they are
    // more than the view holds.
    AxOneKeyAlertView(const axp::Rect& frame, const QList<QStringList>& rows, AxOneKeyAlertViewDelegate* delegate);
    const QList<QStringList>& dataArray() const { return rows_; }
    void btnClicked(int tag);
    axp::Button* okButton() const { return ok_; }
    axp::Button* cancelButton() const { return cancel_; }

    // The rows laid out (every one of dataArray()).
    int shownRows() const { return shown_; }

private:
    QList<QStringList> rows_;
    axp::WeakRef<AxOneKeyAlertViewDelegate> delegate_;
    int shown_ = 0;
    axp::Button* ok_;
    axp::Button* cancel_;
};

} // namespace ax
