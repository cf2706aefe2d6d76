#pragma once
// System alerts with extras: AxInformView shows a bold title and a right-aligned
// subtitle above its message; AxAlertviewWithParam carries a dictionary of
// parameters that the page reads back in its alert callback.
#include "platform/ui/AlertView.h"

#include <QPointer>
#include <QVariantMap>

namespace ax {

class AxInformView : public axp::AlertView {
    Q_OBJECT
public:
    AxInformView(const QString& title, const QString& subTitle, const QString& content, const QString& cancelTitle);
    // Makes one, shows it and lets the window keep it.
    static AxInformView* createInformWithTitle(const QString& title, const QString& subTitle, const QString& content,
                                               const QString& cancelTitle);
    // Each ignores an empty text.
    void setTitleStr(const QString& title);
    void setSubTitleStr(const QString& subTitle);
    void setContent(const QString& content);
    void setCancelTitle(const QString& cancelTitle);
    // Leaves room above the message for the title and subtitle and places them.
    void dealWithAttribute();
    axp::Label* titleLabelView() const { return titleLabelView_; }
    axp::Label* subTitleLabelView() const { return subTitleLabelView_; }

private:
    QPointer<axp::Label> titleLabelView_;
    QPointer<axp::Label> subTitleLabelView_;
};

class AxAlertviewWithParam : public axp::AlertView {
    Q_OBJECT
public:
    using axp::AlertView::AlertView;
    QVariantMap& params() { return params_; }
    void setParams(const QVariantMap& p) { params_ = p; }

private:
    QVariantMap params_;
};

} // namespace ax
