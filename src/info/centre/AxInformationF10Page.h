#pragma once
// The company profile ("informationF10Page", title "F10"): the security's chapter index
// from the access server (104/501) in the column strip, and the chosen chapter's text,
// a piece of a server file given by path, offset and length (104/502). Answers are
// matched to their requests: only the latest chapter request's text is shown, a new index
// fills the strip anew, and what leaving the page dropped (the index, the chosen
// chapter's text) is asked again when the page is shown.
#include "MainFrame/framework/AxViewPage.h"
#include "info/centre/AxInformationSecondMenu.h"
#include "network/AxNetworkListener.h"

#include <QPointer>
#include <memory>

namespace axp {
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxStockBasicInfo;

struct AxF10IndexItem {
    qint64 indexNo = 0;
    QString indexTitle, indexFilePath;
    qint64 indexOffset = 0, indexLength = 0;
    QString indexDatetime, indexAuthor, indexInfoType;
};

// The chapter text: a scroll view with one label.
class AxInformationF10DetailView : public axp::ScrollView {
    Q_OBJECT
public:
    explicit AxInformationF10DetailView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    void showContent(const QString& text);
    axp::Label* contentLabel() const { return contentLabel_; }

private:
    axp::Label* contentLabel_;
};

class AxInformationF10View : public axp::View {
    Q_OBJECT
public:
    using axp::View::View;
    void setItemContent(const QString& text);
    AxInformationF10DetailView* detailView() const { return detailView_; }

private:
    QPointer<AxInformationF10DetailView> detailView_;
};

class AxInformationF10Page : public AxViewPage, public AxInformationSecondMenuDelegate {
    Q_OBJECT
public:
    static constexpr int kSenderIndex = 100, kSenderContent = 101;
    static QObject* createInformationF10Page(const QVariant& param);
    AxInformationF10Page();
    ~AxInformationF10Page() override;

    void setStockModel(const std::shared_ptr<AxStockBasicInfo>& stock);
    void getF10Index();
    void getF10Content(const AxF10IndexItem& chapter);
    bool onNetResponse(AxNetEvent& event) override;
    void onSecondMenuItemPressed(int index) override;
    void sendRequest() override;
    void componentDidDisplay() override { sendRequest(); }
    void componentDidDisappear() override;
    // The root frames view pages: the content follows the frame.
    void setFrame(const axp::Rect& frame) override;
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;

    AxInformationSecondMenu* secondMenu() const { return secondMenu_; }
    AxInformationF10View* informationView() const { return informationView_; }
    const QList<AxF10IndexItem>& chapters() const { return secondMenuItemArray_; }
    int selectedSecondMenu() const { return selectedSecondMenu_; }

private:
    void responseF10Index(AxNetEvent& event);
    void responseF10Content(AxNetEvent& event);
    QPointer<AxInformationSecondMenu> secondMenu_;
    QPointer<AxInformationF10View> informationView_;
    QList<AxF10IndexItem> secondMenuItemArray_;
    int selectedSecondMenu_ = -1;
    int shownChapter_ = -1;   // the chapter whose text is on screen
    int contentChapter_ = -1; // the chapter the pending text request is for
    int indexEventId_ = -1, contentEventId_ = -1;
    bool indexAnswered_ = false;
    std::shared_ptr<AxStockBasicInfo> stockModel_;
};

} // namespace ax
