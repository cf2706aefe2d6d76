#pragma once
// One information item of the club edition (component "informationscrolldetailpage",
// "详情"): title, date, summary, and the full text (20524) or, for an item with
// attachments, the attachment list (730012) and the button "查看附件", which opens the
// attachment page with the download address built from the setting
// "info_attachments_download_adds" (each value percent-escaped on its own).
#include "MainFrame/framework/AxViewPage.h"
#include "info/edition/AxInformationTitleContentCell.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
class View;
} // namespace axp

namespace ax {

class AxInformationScrollDetailPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxInformationScrollDetailPage(const AxInformationTitleContentCellData& data);
    bool respondsTo(AxSel sel) const override;
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void buttonClick();

    // The address "<base>?file_path=…&real_file_name=…&atattch_ext=…".
    static QString attachmentAddress(const QString& base, const QString& path, const QString& name, const QString& ext);

    const AxInformationTitleContentCellData& data() const { return data_; }
    QString webUrl() const { return webUrl_; }
    bool isAtatch() const { return isAtatch_; }
    axp::Label* titleLabel() const { return title_; }
    axp::Label* dateLabel() const { return date_; }
    axp::Label* summaryLabel() const { return summaryInfo_; }
    axp::Label* contentLabel() const { return contentInfo_; }
    axp::Button* atachButton() const { return atachButton_; }
    axp::ScrollView* contentScrollView() const { return contentScrollView_; }

private:
    void pageLayout();
    AxInformationTitleContentCellData data_;
    axp::Label* title_;
    axp::Label* date_;
    axp::View* separatorLine_;
    axp::ScrollView* contentScrollView_;
    axp::View* summaryView_;
    axp::Label* summaryPic_;
    axp::Label* summaryInfo_;
    axp::Label* contentInfo_;
    QPointer<axp::Button> atachButton_;
    bool isAtatch_ = false;
    QString webUrl_;
    int eventId_ = -1;
};

} // namespace ax
