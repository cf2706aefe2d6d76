#pragma once
// The one-key batch purchase ("oneKeyPurchasePage", title "批量申购"): the day's new
// stocks handed over as "array", each row with a tick box and an amount field. Half a
// second after every display the counter is asked the buyable amount of each row at its
// issue price (301), one row after another, each answer (or failure) starting the next;
// a row with issue price 0 is passed over. The amounts fall back to those maxima. The
// button checks that a row is ticked and every ticked row has an amount, shows the
// confirmation "申购确认" of the ticked rows and, on "确定", sends one batch order (1731)
// whose batch_entrust_info holds one entry per ticked row; the answer's rows are reported
// in one message, success and failure lines mixed as the counter answered them.
//
// Amounts and ticks are kept by subscription code, so a row never inherits another
// stock's figures. A ticked row whose market has no stockholder account stops the flow
// with a message instead of sending an entry without an account.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
#include "platform/ui/TableView.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxSubscribeModel.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <QMap>
#include <QPointer>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxOneKeyAlertView;

class AxOneKeyPurchasePage : public AxViewPage,
                             public axp::TableViewDataSource,
                             public axp::TableViewDelegate,
                             public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kFirstRowSender = 301;
    static constexpr int kBatchSender = 1731;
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
    void oneKeyPurchase();
    // The batch text of the rows ticked with amounts, in list order.
    QString batchEntrustInfo() const;

    const QList<AxSubscribeModel>& dataArray() const { return dataArray_; }
    QString volumeOf(const QString& code) const { return volumes_.value(code); }
    bool isTicked(const QString& code) const { return ticked_.value(code); }
    void setVolume(const QString& code, const QString& volume) { volumes_[code] = volume; }
    void setTicked(const QString& code, bool on);
    axp::Button* confirmButton() const { return confirmButton_; }
    axp::TableView* tableView() const { return table_; }
    AxOneKeyAlertView* alertView() const { return alertView_; }
    int senderId() const { return senderId_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    void delayTime();
    void sendAvailableBuyRequest(int senderId);
    void advance();
    void responseForOneKeyPurchase(AxNetEvent& event);
    QList<const AxSubscribeModel*> selectedRows(QString* problem) const;
    void showConfirmation();

    QList<AxSubscribeModel> dataArray_;
    QMap<QString, QString> volumes_; // subscription code -> amount text
    QMap<QString, bool> ticked_;     // subscription code -> ticked
    int senderId_ = 0;
    bool batchPending_ = false;
    axp::Timer delay_;
    axp::TableView* table_;
    axp::Button* confirmButton_;
    AxCheckBoxWidgets* allBox_;
    QPointer<AxOneKeyAlertView> alertView_;
    AxDigitsOnlyFilter digitsOnly_;
};

// "申购确认": one line per ticked row (name over code, price over amount), "取消" and
// "确定"; "确定" calls the page's oneKeyPurchase. The view removes itself on either.
class AxOneKeyAlertView : public axp::View {
    Q_OBJECT
public:
    AxOneKeyAlertView(const axp::Rect& frame, const QList<QStringList>& rows, AxOneKeyPurchasePage* page);
    const QList<QStringList>& dataArray() const { return rows_; }
    void btnClicked(int tag);
    axp::Button* okButton() const { return ok_; }
    axp::Button* cancelButton() const { return cancel_; }

private:
    QList<QStringList> rows_;
    QPointer<AxOneKeyPurchasePage> page_;
    axp::Button* ok_;
    axp::Button* cancel_;
};

} // namespace ax
