#pragma once
// The item detail page of news-style lists ("informationDetailPageEx", title
// "消息中心"): title, date and content of one item, and previous and next through all
// items of the list it was opened from, fetching each item's content.
#include "MainFrame/framework/AxViewPage.h"
#include "info/messages/AxMessageDetailModel.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxInformationDetailPageEx : public AxViewPage {
    Q_OBJECT
public:
    static constexpr int kTagPrevious = 1001, kTagNext = 1002;

    // Parameters: "dataSource" = the tapped item, "dataArray" = the list's sections
    // (lists of item dictionaries).
    static QObject* createInformationDetailPageEx(const QVariant& param);
    // The "dataArray" of the parameters as sections of items.
    static QList<AxInfoSection> sectionsOfParam(const QVariantMap& param);
    AxInformationDetailPageEx(const axp::Rect& frame, std::unique_ptr<AxInformationDetailModelEx> model);
    ~AxInformationDetailPageEx() override;

    void setFrame(const axp::Rect& frame) override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    void reloadContentView();
    AxInformationDetailModelEx& model() { return *model_; }

private:
    std::unique_ptr<AxInformationDetailModelEx> model_;
    QPointer<axp::ScrollView> scroll_;
    QPointer<axp::Label> title_, date_, content_;
    QPointer<axp::Button> prev_, next_;
};

} // namespace ax
