#pragma once
// The certification pages of a logged-in account: the function list, the last-login
// information, the reserved message (65032) with its notice overlay, and the dynamic
// token synchronisation (65091). They read the current session record; only the
// reserved message writes back to it.
#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeCredentialServices.h"

#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
}

namespace ax {

// Shared look of the rows: captions, values, fields and the two buttons by base line.
class AxCentralizedCertBase : public AxViewPage, public axp::TextFieldDelegate {
public:
    explicit AxCentralizedCertBase(const axp::Rect& frame);
    bool textFieldShouldReturn(axp::TextField* field) override;

protected:
    axp::Label* captionAt(qreal y, const QString& text, qreal width = 120);
    axp::Label* valueAt(qreal y, const QString& text, qreal x = 132, qreal width = 170);
    axp::TextField* fieldAt(qreal y, const QString& placeholder, qreal x = 132, qreal width = 170);
    axp::Button* buttonAt(qreal y, int tag, const QString& title);
    void endEditing();
};

class AxCentralizedCertPage : public AxViewPage {
public:
    static QObject* createCentralizedCertList(const QVariant& param);
    explicit AxCentralizedCertPage(const axp::Rect& frame);
    void setFrame(const axp::Rect& frame) override;
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    QString targetName() const { return QStringLiteral("centralizedCertList"); }
    // The functions offered to the current account, grouped as the configuration has them.
    static QList<QList<AxFuncObject::Ptr>> listContent();
    AxFuncitonListView* listView() const { return listView_; }

private:
    AxFuncitonListView* listView_ = nullptr;
};

class AxCentralizedCertFeedback : public AxCentralizedCertBase {
public:
    static QObject* createCentralizedCertComponent(const QVariant& param);
    explicit AxCentralizedCertFeedback(const axp::Rect& frame);
};

class AxCentralizedCertPreserveInfo : public AxCentralizedCertBase {
public:
    static QObject* createCentralizedCertComponent(const QVariant& param);
    explicit AxCentralizedCertPreserveInfo(const axp::Rect& frame);
    ~AxCentralizedCertPreserveInfo() override;
    void resetFrame();
    void onButtonTouched(int tag);
    void sendChangePreserveInfo();
    axp::TextField* field() const { return tfPrev_; }
    axp::Label* currentLabel() const { return lbPrev_; }

private:
    class Answers;
    std::unique_ptr<Answers> answers_;
    std::unique_ptr<AxCentralizedCertService> service_;
    axp::Label* lb1_ = nullptr;
    axp::Label* lbPrev_ = nullptr;
    axp::Label* lb2_ = nullptr;
    axp::TextField* tfPrev_ = nullptr;
    axp::Button* ok_ = nullptr;
    axp::Button* help_ = nullptr;
};

class AxCentralizedCertDynamicPwdSync : public AxCentralizedCertBase {
public:
    static QObject* createCentralizedCertComponent(const QVariant& param);
    explicit AxCentralizedCertDynamicPwdSync(const axp::Rect& frame);
    ~AxCentralizedCertDynamicPwdSync() override;
    // The message for the first empty field, empty when all three are filled.
    QString checkInputValid() const;
    void resetInput();
    void onButtonTouched(int tag);
    void sendSyncDynamicPwd();

private:
    class Answers;
    std::unique_ptr<Answers> answers_;
    std::unique_ptr<AxCentralizedCertService> service_;
    axp::TextField* tfTokenId_ = nullptr;
    axp::TextField* tfDynPwd1_ = nullptr;
    axp::TextField* tfDynPwd2_ = nullptr;
};

// The notice overlay: the text of "trade_safe_info", one label per paragraph.
class AxInstructionView : public axp::View {
    Q_OBJECT
public:
    explicit AxInstructionView(const axp::Rect& frame = axp::Rect());
    // Carriage returns become line feeds, runs of three and then pairs of line feeds
    // become one; the pieces between line feeds, trimmed of spaces and tabs.
    static QStringList preDealWithInfo(const QString& text);
    void displayContent();
    void backButtonPressed();
    axp::ScrollView* scrollView() const { return scrollView_; }

private:
    axp::ScrollView* scrollView_ = nullptr;
};

} // namespace ax
