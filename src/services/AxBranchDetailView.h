#pragma once
// The card of one branch (name, telephone, address, the support line) with a call
// button, a map button and, in the pop-up mode opened from the branch list, the switch
// that makes it the user's own branch; and the map page ("branchMapPage") that shows the
// branch as a pin.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/MapView.h"
#include "services/AxBranchData.h"

#include <QPointer>

namespace axp {
class Button;
class Switch;
}

namespace ax {

class AxBranchLookupView;

class BranchDetailView : public axp::View {
    Q_OBJECT
public:
    enum Mode { PopUp = 0, Embedded = 1 };
    static constexpr int kCallTag = 16, kMapTag = 17, kSwitchTag = 18;
    // Creates the card, adds it to `host` (the key window when null) and fades it in.
    static BranchDetailView* showBranchDetail(const BranchData& branch, int mode, axp::View* host);
    explicit BranchDetailView(const axp::Rect& frame);

    const BranchData& branchData() const { return branch_; }
    void setBranchData(const BranchData& b) { branch_ = b; setNeedsDisplay(); }
    int showMode() const { return mode_; }
    void setShowMode(int mode);
    // The card goes with the lookup view that opened it (a pop-up card lives on the window).
    void setLookupView(AxBranchLookupView* v);
    // The card's rectangle in the view.
    axp::Rect cardRect() const;
    axp::Control* control(int tag) const;
    void OnButtonClicked(axp::Control* control);
    void hideDetailView();
    static QString secWebSupport();

    void drawRect(QPainter& p, const axp::Rect& rect) override;
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    BranchData branch_;
    int mode_ = PopUp;
    QPointer<AxBranchLookupView> lookup_;
};

class AxAnnotation : public axp::Annotation {
public:
    axp::Coordinate coordinate() const override { return coordinate_; }
    QString title() const override { return title_; }
    QString subtitle() const override { return subtitle_; }
    // Centred on the coordinate, 0.0034 degrees each way.
    axp::CoordinateRegion region() const { return {coordinate_, {0.0034, 0.0034}}; }
    axp::Coordinate coordinate_;
    QString title_, subtitle_;
};

class BranchMapPage : public AxViewPage, public axp::MapViewDelegate {
    Q_OBJECT
public:
    static QObject* createBranchMapPage(const QVariant& param);
    BranchMapPage();
    ~BranchMapPage() override;
    void addAnnotation(const BranchData& branch);
    axp::PinAnnotationView* mapViewViewForAnnotation(axp::MapView* map, axp::Annotation* annotation) override;
    axp::MapView* mapView() const { return map_; }

private:
    axp::MapView* map_;
    QPointer<QObject> lookup_;
};

} // namespace ax
