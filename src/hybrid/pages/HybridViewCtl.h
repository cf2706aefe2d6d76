#pragma once
// The ordinary hybrid page and the creators of the hybrid pages that ship in the
// package ("./hoyb/IOS/..."), of the local information page "infoPage" and of the
// information variant of the hybrid home. Its scripts can lay the market signal panel
// (the bright view: a fixed text, a period switch and the signal chart) over the page.
#include "hybrid/pages/AxSCFXBView.h"
#include "hybrid/pages/HybridBasePage.h"
#include "widgets/segment/AxSegmentViews.h"

namespace ax {

class HybridViewCtl : public HybridBasePage, public AxSimpleSegmentDelegate {
    Q_OBJECT
public:
    explicit HybridViewCtl(const QString& startPage);
    ~HybridViewCtl() override;

    static QObject* createHybridPage(const QVariant& params);
    static QObject* createWeiboPage(const QVariant& params);
    static QObject* createWeatherPage(const QVariant& params);
    static QObject* createTovuOptimization(const QVariant& params);
    static QObject* createTovuLiangYanKanPan(const QVariant& params);
    static QObject* createIndexInfoPage(const QVariant& params);
    static QObject* createDataPage(const QVariant& params);
    static QObject* createResearchPage(const QVariant& params);
    static QObject* createAgencyPage(const QVariant& params);
    static QObject* createCaoPanPage(const QVariant& params);
    static QObject* createInfoPage(const QVariant& params);

    void showBrightView(const QVariant& object);
    void hideBrightView();
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    std::optional<bool> defaultBackEvent() override;

    axp::View* brightView() const { return brightView_; }
    AxSCFXBView* kLineView() const { return kLineView_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    bool brightIsShow() const { return brightIsShow_; }

private:
    axp::View* brightView_ = nullptr; // a child of the page, hidden while off screen
    AxSCFXBView* kLineView_ = nullptr;
    AxSimpleSegmentView* segment_ = nullptr;
    bool brightIsShow_ = false;
};

} // namespace ax
