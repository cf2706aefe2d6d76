#pragma once
// A hybrid web page shown inside another page (the edition web homes place one or more
// in their scroll areas): the same bridge and links as the hybrid pages, the product
// list request (a server error shows as an alert, the page gets no answer), and the
// ways from the web home into fund trading, stock trading, the leveraged functions and
// account opening. Not a page: its owner gives it a start page and a frame.
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "hybrid/pages/HybridPageActions.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/View.h"

#include <memory>

namespace ax {

class HyBirdBaseView : public axp::View, public HybridHost, public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kProductSenderId = 720011;

    explicit HyBirdBaseView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~HyBirdBaseView() override;

    QString targetName;
    HybridBridgeMainViewController* hybridController() const { return hybridController_.get(); }
    Client2HybridDelegate* delegate() const { return hybridController_.get(); }

    // An absolute or "./" path; the web folder is the package itself. Nothing for empty.
    void setStartPage(const QString& path);
    void setFrame(const axp::Rect& frame) override;
    void adjustForContentSize(const axp::Size& size);
    bool defaultBackEvent();

    bool performHostOperation(const QString& operation, const QVariant& arg) override;
    std::optional<bool> hostShouldStartLoad(const QUrl& url) override;
    bool onNetResponse(AxNetEvent& event) override;

    void requestHomeWebData(const QVariant& args);
    void openFundTrade(const QVariant& options);
    void redirectTrade(const QVariant& object);
    void redirectZijin(const QVariant& object);
    void redirectOnlineOpenAccount(const QVariant& object);

private:
    std::unique_ptr<HybridBridgeMainViewController> hybridController_;
    std::unique_ptr<HybridPageActions> actions_;
    HybridPageActions::Operations operations_;
};

} // namespace ax
