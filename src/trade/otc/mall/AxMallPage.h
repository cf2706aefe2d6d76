#pragma once
// What the product-mall pages share: sending a product-server request (system 115: no
// token, the plain link; a stamped request carries the client number only), judging an
// answer by event and body with the server's text shown in "提示" on a failure, reading
// an answer's rows, building the sectioned tables, and opening a page by component name
// with a row's model.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxTablePacket.h"
#include "trade/otc/mall/AxTableViewFour.h"
#include "widgets/form/AxFormAnswers.h"

#include <functional>
#include <memory>

namespace ax {

class AxMallPage : public AxViewPage, public AxTableViewFourDelegate {
    Q_OBJECT
public:
    // The information page stays the root's: its view leaves this page first.
    ~AxMallPage() override;
    QString targetName() const { return targetName_; }

    // Sends `packet` with `senderId` (stamped with the logged-in account's client number
    // when `stamp`) as the page's query `senderId` (answers()); the event id, or -1 when it
    // could not go.
    int send(const std::shared_ptr<AxTablePacket>& packet, int senderId, bool stamp = false);
    // Whether the answer succeeded (event and dataset); a failure's text is shown.
    static bool judged(const AxNetEvent& answer);
    // Calls `row` once per answer row, in order; the rows' count.
    static int forEachRow(const AxNetEvent& answer, const std::function<void(const AxRowColumn&)>& row);
    // The first answer row's columns (a detail answer).
    static QMap<QString, QString> firstRow(const AxNetEvent& answer);
    // Opens `component` with the model under "fundMarketListItemModel" (and `extra`).
    static void openWithModel(const QString& component, const AxFundMarketListItemModel& model,
                              const QVariantMap& extra = {});
    // The detail page of a row of the standard, mode-2 and list pages.
    static QString detailPageOf(const AxFundMarketListItemModel& model);

    // The two cell kinds of the mall's rows.
    static AxMarketCardCell* fundCell(const AxFundMarketListItemModel& model, double width, double height);
    static AxMarketCardCell* productCell(const AxFundMarketListItemModel& model, int type);

protected:
    explicit AxMallPage(const QString& targetName, const axp::Rect& frame);
    // A table set up as the mall pages set theirs: sort on, this page as its delegate,
    // separators, bar type 2 in "#f3f3f3" and "#868686".
    AxTableViewFour* makeTable(const axp::Rect& frame, axp::View* parent, double barHeight, double headerHeight,
                               double rowHeight, bool pullDown, bool pullUp);
    // The navigation title's two segments: the products and the information page.
    void makeSegmentTitle(const QString& second);
    void segmentChanged(int index);
    QObject* informationPage() const { return information_; }
    // The page's queries, one per sender id: an answer counts only for the latest request of
    // its query while queryKey() still gives what it gave when asked.
    AxFormAnswers& answers() { return answers_; }
    // The inputs the answers of query `senderId` belong to: the customer logged in, and what
    // a page adds.
    virtual AxFormKey queryKey(int senderId) const;

    QString targetName_;

private:
    QPointer<QObject> information_;
    AxFormAnswers answers_;
};

} // namespace ax
