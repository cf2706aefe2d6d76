// A form page of 12 labelled text fields with the stock keyboard shown in the
// keyboard area, laid out and rendered at scale 2 through the view tree, beside
// the reference: the same labels, field boxes, texts and keyboard (its
// background and key pictures) painted straight into an image with QPainter.
// One run measures both; "ratio" is view-tree time over direct time.
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Sandbox.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "widgets/keyboards/AxDefineKeyboardView.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/textfield/AxTextField.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace axp;

namespace {

constexpr int kFields = 12;
QString caption(int i) { return QStringLiteral("字段%1").arg(i + 1); }
QString value(int i) { return QStringLiteral("6000%1").arg(i, 2, 10, QLatin1Char('0')); }
Rect labelRect(int i) { return Rect(10, 26 + i * 27, 70, 24); }
Rect fieldRect(int i) { return Rect(85, 26 + i * 27, 225, 24); }

struct Form {
    Window window;
    QList<ax::AxTextField*> fields;
    Form() {
        window.makeKeyAndVisible();
        for (int i = 0; i < kFields; ++i) {
            auto* l = new Label(labelRect(i), &window);
            l->setText(caption(i));
            l->setFont(Font::systemFont(14));
            auto* f = new ax::AxTextField(fieldRect(i), &window);
            f->setBorderStyle(TextBorderStyle::RoundedRect);
            f->setFont(Font::systemFont(14));
            f->setText(value(i));
            fields << f;
        }
        fields.first()->becomeFirstResponder();
    }
    void layoutAndRender() {
        // A new layout each time: the fields are placed again, as a rotation or a
        // shown keyboard would do.
        for (int i = 0; i < kFields; ++i) fields[i]->setFrame(fieldRect(i).translated(0, 0.5 * (i % 2)));
        window.layoutIfNeeded();
        QImage img = renderToImage(&window, 2.0);
        benchmark::DoNotOptimize(img.constBits());
    }
};

struct Direct {
    QList<std::pair<Rect, QString>> keys; // frames and titles of the keyboard
    Image background, keyNormal, keyFunction;
    Direct() {
        ax::AxDefineKeyboardView kb(Rect(0, 0, 320, 216), nullptr, QStringLiteral("stockv2"));
        for (auto* k : kb.keys()) keys.append({k->frame(), k->titleForState(ControlStateNormal)});
        background = ax::AxConfigrationHelpers::getImgFile(QStringLiteral("keyboardbak"));
        keyNormal = ax::AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_normal"));
        keyFunction = ax::AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_normal_e"));
    }
    void paint() const {
        QImage img(640, 1136, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(2.0);
        QPainter p(&img);
        p.fillRect(QRectF(0, 0, 320, 568), Qt::white);
        const QFont font = Font::systemFont(14), keyFont = Font::systemFont(15);
        p.setFont(font);
        for (int i = 0; i < kFields; ++i) {
            p.setPen(Qt::black);
            p.drawText(labelRect(i), Qt::AlignVCenter | Qt::AlignLeft, caption(i));
            p.setPen(QPen(QColor(204, 204, 204), 1));
            p.drawRoundedRect(fieldRect(i).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.setPen(Qt::black);
            p.drawText(fieldRect(i).adjusted(7, 0, -7, 0), Qt::AlignVCenter | Qt::AlignLeft, value(i));
        }
        p.translate(0, 568 - 216);
        background.drawInRect(p, Rect(0, 0, 320, 216));
        p.setFont(keyFont);
        for (const auto& [r, title] : keys) {
            (title.size() > 1 ? keyFunction : keyNormal).drawInRect(p, r);
            p.drawText(r, Qt::AlignCenter, title);
        }
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
};

void BM_FormWithKeyboard(benchmark::State& state) {
    QTemporaryDir data;
    Sandbox::setup(QStringLiteral(AX_BENCH_BUNDLE_DIR), data.path());
    ax::AxConfigration::sharedManager().loadConfigData();
    ax::axInstallKeyboards();
    Form form;
    Direct direct;
    using Clock = std::chrono::steady_clock;
    double views = 0, painter = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        form.layoutAndRender();
        const auto t1 = Clock::now();
        direct.paint();
        const auto t2 = Clock::now();
        views += std::chrono::duration<double, std::milli>(t1 - t0).count();
        painter += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["views_ms"] = views / n;
    state.counters["direct_ms"] = painter / n;
    state.counters["ratio"] = painter > 0 ? views / painter : 0;
}
BENCHMARK(BM_FormWithKeyboard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
