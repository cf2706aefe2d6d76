#pragma once
// Shows the last crash record ("LastExceptionLog.txt") and hands it to the mail
// application, addressed to the setting `developer_mail`. Registered as
// "AxExceptionLogPage" with the selector "createPage:"; the component registry
// names it "exceptionlogpage".
#include "MainFrame/framework/AxViewPage.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxExceptionLogPage : public AxViewPage {
    Q_OBJECT
public:
    // Reads the crash file and builds the display: nothing but the background when
    // the file is missing or empty.
    explicit AxExceptionLogPage(const axp::Rect& frame);

    // A new page titled "查看日志"; the parameter is ignored.
    static QObject* createPage(const QVariant& param);

    QString fileContent() const { return fileContent_; }
    // The address the send button opens (mailto with subject and body).
    QString mailURL() const;
    // Opens mailURL() with the system; nothing is sent by the application.
    void onClickSend();

    void setFrame(const axp::Rect& frame) override;
    void startPageScrollEvent() override;
    void stopPageScrollEvent() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxExceptionLogPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    QString fileContent_;
    QPointer<axp::ScrollView> contentView_;
    QPointer<axp::Label> label_;
    QPointer<axp::Button> submitbn_;
};

} // namespace ax
