#pragma once
// One news item: its title, date and text, the text fetched by the item's serial number
// each time the page is shown, from one of three servers chosen by the component name:
// "informationDetailPage" (information server, 20524), "stockinformationDetailPage"
// (access server, 104/208) and "zortinformationDetailPage" (product server, 730015).
// Also the attachment page "infomationatatchdetailpage", which hands a web address
// (http or https only) to the system and closes at once.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"

#include <QPointer>

namespace axp {
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxInformationDetailPage : public AxViewPage {
    Q_OBJECT
public:
    enum Type { Information = 0, Stock = 1, ZORT = 2 };
    static constexpr int kTagTitle = 10001, kTagDate = 10002, kTagContent = 10003;
    static QObject* createInformationDetailPage(const QVariant& param);
    static QObject* createStockInformationDetailPage(const QVariant& param);
    static QObject* createZORTInformationDetailPage(const QVariant& param);
    AxInformationDetailPage(Type type, const QVariantMap& params);
    ~AxInformationDetailPage() override;

    void sendRequest() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    // The root frames view pages: the content follows the frame.
    void setFrame(const axp::Rect& frame) override;
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;
    bool onNetResponse(AxNetEvent& event) override;
    void reloadContentView();

    Type type() const { return type_; }
    QString serialNO() const { return serialNO_; }
    QString date() const { return date_; }
    QString contentTitle() const { return contentTitle_; }
    QString url() const { return url_; }
    QString vcFilePath() const { return vcFilePath_; }
    QString content() const { return content_; }
    axp::ScrollView* contentView() const { return contentView_; }

private:
    Type type_;
    QString serialNO_, vcFilePath_, url_, date_, contentTitle_, content_;
    int fontSize_ = 0;
    int eventId_ = -1;
    QPointer<axp::ScrollView> contentView_;
};

class AxInfomationAtatchDetailPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxInfomationAtatchDetailPage(const QString& webUrl);
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override;
    QString webUrl() const { return webUrl_; }
    // Only web addresses leave the application.
    static bool isWebAddress(const QString& url);

private:
    QString webUrl_;
};

} // namespace ax
