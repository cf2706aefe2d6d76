#pragma once
// One row of the older query result lists: up to six texts in three columns of two lines,
// coloured for buy or sell, and at most one action button at the right. Which button a
// row gets depends on the query's function id, the target name of the page that asked and
// the row's values (an ordered rule table, first match decides); the button confirms and
// then sends the row action (AxQueryRowActions, through the request lifecycle, with the
// request made of the row when tapped), runs a business operation of another business, or
// opens an order page.
#include "trade/query/AxTableCellContentDTO.h"

#include "platform/ui/AlertView.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace axp {
class Label;
}

namespace ax {

class CellButton;
struct AxResultCellDispatch;

// What the button rules read of a row.
struct AxResultCellContext {
    int funId = 0;
    int subSysNo = 0;
    QString targetName;
    QVariantMap params;
    bool wjsFlow = false;
    int counterType = 0;
};

struct AxResultButton {
    // Where the button sits: at B; the cancel button at W − 55 when B lies beyond the page;
    // the reservation buttons at B − 8, 55 wide; the contract buttons at W − 55 for five
    // columns or fewer; the signing button centred right of the last column.
    enum class Place { Standard, Cancel, Reservation, Narrow, Signing };
    QString title;
    QString action; // the cell's action, e.g. "entrustWithdrawAction"
    Place place = Place::Standard;
    double fontSize = 14;
    bool operator==(const AxResultButton&) const = default;
};

class AxTradeSearchTableCell : public AxTradeSearchBaseTableCell, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    // Operations that belong to businesses built after the query lists (fund order cancel,
    // quoted-repo and cash-product pop-ups, futures cancel): they register here by name
    // and get the row's parameters; an unregistered one does nothing.
    using BusinessAction = std::function<void(QVariantMap& params, const QString& title)>;
    static void setBusinessAction(const QString& name, BusinessAction action);

    explicit AxTradeSearchTableCell(const QString& reuseIdentifier = QString());
    ~AxTradeSearchTableCell() override;

    void setFunId(std::int32_t v) { funId_ = v; }
    void setSubSysNo(std::int32_t v) { subSysNo_ = v; }
    void setWjsFlow(bool on) { wjsFlow_ = on; }
    bool wjsFlow() const { return wjsFlow_; }
    // The page whose list holds the row (not owned): it queries again after the row's
    // action when it is a query page.
    void setOwner(QObject* owner) { owner_ = owner; }

    // Lays the row out and adds its button; true on every path (a count of 0 builds
    // nothing).
    bool buildSearchTableCell(const AxTableCellContentDTO& dto, int count);

    // The rules, as the cell applies them.
    static std::optional<AxResultButton> chooseButton(const AxResultCellContext& c);
    static bool cancelGateShows(const AxResultCellContext& c);
    static QColor rowColor(int funId, const QVariantMap& params);
    // The confirmation of entrustWithdrawAction / jumpEntrustPage: title, message, buttons.
    struct Confirmation {
        QString title, message;
        QStringList buttons;
        QMap<QString, QString> figures; // of the row, beside the request's columns
    };
    Confirmation confirmationFor(bool closePosition) const;

    // The built row.
    const QList<axp::Label*>& labels() const { return labels_; }
    CellButton* button() const { return button_; }
    const QString& targetName() const { return targetName_; }
    QVariantMap& params() { return *params_; }
    axp::AlertView* currentAlert() const { return av_; }

    // Button actions (each takes the pressed button).
    void jumpEntrustPage(CellButton* b);
    void entrustWithdrawAction(CellButton* b);
    void onEtfSubcribeRedeemQueryRevoke(CellButton* b);
    void signElectronContract(CellButton* b);
    void businessAction(CellButton* b, const QString& name);
    void openPage(CellButton* b, const QString& action);

    void willPresentAlertView(axp::AlertView* alert) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

private:
    void runAction(const QString& action, CellButton* b);
    // The row a confirmed action of `d` sends, and its confirmation through the request
    // lifecycle, made of the row as it stands when tapped.
    QVariantMap rowOf(const AxResultCellDispatch& d);
    void confirmRowAction(const AxResultCellDispatch& d, const Confirmation& c);
    void showConfirmation(const Confirmation& c, int tag);
    void actOnConfirmation();
    void buildTableCellFor653(const AxTableCellContentDTO& dto, qreal x);
    void aimRefreshAtOwner();
    // The list (its table) that shows this row; the cell itself outside one.
    const void* listOfRow() const;

    QString entrustNo_, contractCode_, volume_, fundCode_, fundCompany_, entrustPrice_, entrustNum_;
    QString exchangeType_, stockCode_, fundCompanyNum_, allotNum_, allotDate_, targetName_;
    // What the row shows, by the list's titles (the cancel question names the order by it).
    QStringList shownTitles_, shown_;
    std::int32_t funId_ = 0;
    std::int32_t subSysNo_ = 0;
    bool wjsFlow_ = false;
    std::shared_ptr<QVariantMap> params_ = std::make_shared<QVariantMap>();
    QPointer<axp::AlertView> av_;
    QPointer<QObject> owner_;
    QList<axp::Label*> labels_;
    CellButton* button_ = nullptr;
};

} // namespace ax
