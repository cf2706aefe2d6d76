#pragma once
// "我的岱舟策" (component "qelvmyGoldinfopage"): the member's club products (710114), one
// section each with its level, validity and application state; a card user may switch
// to the customer login, and "退出" leaves the club session.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxQELVMyGoldInfoPage : public AxViewPage, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSender = 710114;
    static QObject* createPage(const QVariant& param);
    AxQELVMyGoldInfoPage();
    ~AxQELVMyGoldInfoPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    void sendMyClubRequest();
    void changeTradeUserLoginBtnClick();
    void logoutBtn();
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    static QString levelName(const QString& productId);

    axp::Label* nameLabel() const { return name_; }
    axp::Button* switchButton() const { return switch_; }
    // The sections the latest answer laid out (value labels: level, validity, status).
    struct Section {
        bool service = false;
        axp::Label* level = nullptr;
        axp::Label* validity = nullptr;
        axp::Label* status = nullptr;
    };
    const QList<Section>& sections() const { return sections_; }

private:
    qreal addSection(qreal p, bool service, Section* out);
    void leaveClub();
    axp::ScrollView* scroll_;
    axp::Label* name_;
    axp::Button* switch_;
    QList<axp::View*> sectionViews_;
    QList<Section> sections_;
    int eventId_ = -1;
    AxFormAnswers asked_; // the member's products, keyed by the customer asked for
    AxFormAnswers::Ticket ticket_ = 0;
    QPointer<axp::AlertView> leave_;
};

} // namespace ax
