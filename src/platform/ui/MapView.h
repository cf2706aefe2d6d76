#pragma once
// A map view without a map service: it keeps the region shown and the annotations placed
// on it, asks its delegate for each annotation's view (a pin with a callout), and draws a
// plain grid of the region with every pin where its coordinate falls and the callouts of
// the selected pins. Nothing is fetched; the grid's lines are every tenth of the span.
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace axp {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

enum class MapType { Standard = 0, Satellite = 1, Hybrid = 2 };
enum class PinColor { Red = 0, Green = 1, Purple = 2 };

// What a map shows at a coordinate.
class Annotation {
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
    // The user's own position (the map's default view serves it).
    virtual bool isUserLocation() const { return false; }
};

// The view of one annotation: a pin whose callout shows its annotation's title and
// subtitle while it is selected.
class PinAnnotationView : public View {
    Q_OBJECT
public:
    PinAnnotationView(Annotation* annotation, const QString& reuseIdentifier);
    QString reuseIdentifier() const { return reuseId_; }
    Annotation* annotation() const { return annotation_; }
    void setAnnotation(Annotation* a) { annotation_ = a; }
    PinColor pinColor() const { return color_; }
    void setPinColor(PinColor c) { color_ = c; }
    bool animatesDrop() const { return drop_; }
    void setAnimatesDrop(bool on) { drop_ = on; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool canShowCallout() const { return callout_; }
    void setCanShowCallout(bool on) { callout_ = on; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    Annotation* annotation_;
    QString reuseId_;
    PinColor color_ = PinColor::Red;
    bool drop_ = false, enabled_ = true, callout_ = false, selected_ = false;
};

class MapView;

class MapViewDelegate : public virtual Observed {
public:
    // nullptr: the map's default view (none for an ordinary annotation).
    virtual PinAnnotationView* mapViewViewForAnnotation(MapView* map, Annotation* annotation)
    {
        (void)map, (void)annotation;
        return nullptr;
    }
};

class MapView : public View {
    Q_OBJECT
public:
    explicit MapView(const Rect& frame = Rect(), View* superview = nullptr);
    ~MapView() override;

    MapType mapType() const { return type_; }
    void setMapType(MapType t) { type_ = t; }
    bool isMultipleTouchEnabled() const { return multiTouch_; }
    void setMultipleTouchEnabled(bool on) { multiTouch_ = on; }
    bool isScrollEnabled() const { return scroll_; }
    void setScrollEnabled(bool on) { scroll_ = on; }
    bool isZoomEnabled() const { return zoom_; }
    void setZoomEnabled(bool on) { zoom_ = on; }
    MapViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(MapViewDelegate* d) { delegate_ = d; }

    CoordinateRegion region() const { return region_; }
    void setRegion(const CoordinateRegion& region, bool animated = false);
    // The map keeps the annotation (owned) and asks its delegate for the view.
    void addAnnotation(std::unique_ptr<Annotation> annotation);
    std::vector<Annotation*> annotations() const;
    // The view shown for `annotation` (null when the map gives it none).
    PinAnnotationView* viewForAnnotation(const Annotation* annotation) const;
    // A reusable view with `identifier` that no annotation shows any more, or null.
    PinAnnotationView* dequeueReusableAnnotationViewWithIdentifier(const QString& identifier);
    void selectAnnotation(const Annotation* annotation, bool animated = false);
    // Where `c` lies in the map's bounds for the region shown.
    Point pointForCoordinate(const Coordinate& c) const;

    void layoutSubviews() override;
    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    struct Placed {
        std::unique_ptr<Annotation> annotation;
        QPointer<PinAnnotationView> view;
    };
    MapType type_ = MapType::Standard;
    bool multiTouch_ = false, scroll_ = true, zoom_ = true;
    CoordinateRegion region_;
    std::vector<Placed> placed_;
    WeakRef<MapViewDelegate> delegate_;
};

} // namespace axp
