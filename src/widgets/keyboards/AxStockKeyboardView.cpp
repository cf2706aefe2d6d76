#include "widgets/keyboards/AxStockKeyboardView.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ax {

namespace {
axp::Image img(const QString& name) { return AxConfigrationHelpers::getImgFile(name); }

void setBackgrounds(axp::Button* b, const QString& normal, const QString& highlighted) {
    b->setBackgroundImage(img(normal), axp::ControlStateNormal);
    b->setBackgroundImage(img(highlighted), axp::ControlStateHighlighted);
}
} // namespace

// ---------------------------------------------------------------- stock keypad

AxStockKeyboardView::AxStockKeyboardView(const axp::Rect& frame, axp::View* superview)
    : AxKeyboardView(frame, superview) {
    struct KeyDef {
        const char* input;
        int type;
    };
    static const KeyDef kKeys[20] = {
        {"1", AxKeyTypeText}, {"2", AxKeyTypeText},  {"3", AxKeyTypeText},   {"", AxKeyTypeBackspace},
        {"4", AxKeyTypeText}, {"5", AxKeyTypeText},  {"6", AxKeyTypeText},   {"600", AxKeyTypeText},
        {"7", AxKeyTypeText}, {"8", AxKeyTypeText},  {"9", AxKeyTypeText},   {"601", AxKeyTypeText},
        {".", AxKeyTypeText}, {"0", AxKeyTypeText},  {"00", AxKeyTypeText},  {"002", AxKeyTypeText},
        {"IF", AxKeyTypeText}, {"000", AxKeyTypeText}, {"300", AxKeyTypeText}, {"", AxKeyTypeReturn}};
    const double s = axp::Screen::main().width();
    const double w = (s - 36) / 4;
    for (int n = 0; n < 20; ++n) {
        const int row = n / 4, col = n % 4;
        auto* key = new AxKeyboardKey(axp::Rect(col * (w + 10) + 3, row * 41 + 8, w, 36), this);
        key->setImage(img(QStringLiteral("keyCaption_%1.png").arg(n)), axp::ControlStateNormal);
        key->setImage(img(QStringLiteral("keyCaption_%1_highlighted.png").arg(n)), axp::ControlStateHighlighted);
        const bool edge = row == 4 || col == 3;
        key->setBackgroundImage(img(edge ? QStringLiteral("keyNormal2.png") : QStringLiteral("keyNormal1.png")),
                                axp::ControlStateNormal);
        key->setBackgroundImage(img(QStringLiteral("keyHighlight.png")), axp::ControlStateHighlighted);
        key->setTag(n);
        key->setKeyType(kKeys[n].type);
        key->setInputStr(QString::fromLatin1(kKeys[n].input));
        connectKey(key);
    }
}

// ---------------------------------------------------------------- futures keyboard

AxFuturesKeyboardView::AxFuturesKeyboardView(const axp::Rect& frame, axp::View* superview)
    : AxKeyboardView(frame, superview) {
    const double W = AxPageWidth;
    auto makeKey = [&](const axp::Rect& r) {
        auto* key = new AxKeyboardKey(r, this);
        key->setTitleColor(Qt::black, axp::ControlStateNormal);
        key->setTitleColor(Qt::white, axp::ControlStateHighlighted);
        connectKey(key);
        return key;
    };
    for (int k = 0; k < 10; ++k) {
        const QString digit = QString::number((k + 1) % 10);
        AxKeyboardKey* key = makeKey(axp::Rect(k * 32 * W / 320 + 2, 8, 28 * W / 320, 39));
        key->setTitle(digit);
        key->setInputStr(digit);
        setBackgrounds(key, QStringLiteral("KBsmall"), QStringLiteral("KBsmallH"));
    }
    // Its picture (some 0.9 MB) is decoded when the keyboard is first shown.
    marketBackView_ = new axp::ImageView(axp::Rect(2, 50, W - 4, 125), this);
    static const char* const kExchanges[4] = {"大连", "郑州", "上海", "中金所"};
    for (int i = 0; i < 4; ++i) {
        AxKeyboardKey* key = makeKey(axp::Rect(i * 80 * W / 320 + 2, 134, 76 * W / 320, 39));
        key->setTitle(QString::fromUtf8(kExchanges[i]));
        key->setKeyType(AxKeyTypeMarket);
        key->setTag(i);
        if (i != 0) setBackgrounds(key, QStringLiteral("KBbig"), QStringLiteral("KBbigH"));
        marketList_.append(key);
    }
    static const struct {
        int type;
        const char* normal;
        const char* highlighted;
    } kFunctions[4] = {{AxKeyTypeSwitchKeyboard, nullptr, nullptr},
                       {AxKeyTypeExit, "keyboard_behind", "keyboard_behind_highlighted"},
                       {AxKeyTypeReturn, "keyboard_enter", "keyboard_enter_highlighted"},
                       {AxKeyTypeBackspace, "keyboard_delete", "keyboard_delete_highlighted"}};
    for (int k = 0; k < 4; ++k) {
        AxKeyboardKey* key = makeKey(axp::Rect(k * 80 * W / 320 + 2, 176, 76 * W / 320, 39));
        setBackgrounds(key, QStringLiteral("KBbig"), QStringLiteral("KBbigH"));
        key->setKeyType(kFunctions[k].type);
        if (k == 0) {
            key->setTitle(QStringLiteral("切换"));
        } else {
            key->setImage(img(QString::fromLatin1(kFunctions[k].normal)), axp::ControlStateNormal);
            key->setImage(img(QString::fromLatin1(kFunctions[k].highlighted)), axp::ControlStateHighlighted);
        }
    }
    loadKeysOfCurrentIndex();
}

QList<AxKeyboardKey*> AxFuturesKeyboardView::marketKeys() const {
    QList<AxKeyboardKey*> out;
    for (const auto& k : marketKeys_)
        if (k) out.append(k);
    return out;
}

void AxFuturesKeyboardView::loadKeysOfCurrentIndex() {
    loadChangeKeysFromArray(AxSysConfig::sharedManager().futuresKeysOfIndex(index_).value_or(QStringList()));
}

void AxFuturesKeyboardView::loadChangeKeysFromArray(const QStringList& prefixes) {
    const int n = int(prefixes.size());
    if (n == 0) return;
    const float S = float(axp::Screen::main().width());
    int c = 0;
    float d = 0, m = 0, keyWidth = 55, b = 0;
    bool oneRow = false;
    if (n <= 4) {
        c = n;
        d = S / float(n);
        m = std::trunc((d - 55) / 2);
        oneRow = true;
    } else if (n <= 10) {
        c = (n + 1) / 2;
        d = S / float(c);
        m = std::trunc((d - 55) / 2);
        b = (n % 2) ? 28 : 0;
    } else {
        c = (n + 1) / 2;
        d = 314.0f / float(c);
        m = 4;
        keyWidth = std::trunc(d - 4);
        b = (n % 2) ? float(int(std::trunc(d - 4)) / 2) : 0;
    }
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        if (oneRow) {
            x = std::trunc(m + d * float(i));
            y = 73;
        } else {
            const int r = i / c;
            x = std::trunc(m + d * float(i - r * c) + float(r) * b);
            y = 53 + 40 * r;
        }
        auto* key = new AxKeyboardKey(axp::Rect(x, y, keyWidth, 35), this);
        key->setTitleColor(Qt::black, axp::ControlStateNormal);
        key->setTitleColor(Qt::white, axp::ControlStateHighlighted);
        setBackgrounds(key, QStringLiteral("KBmid"), QStringLiteral("KBmidH"));
        key->setTitle(prefixes[i]);
        key->setInputStr(prefixes[i]);
        key->setKeyType(AxKeyTypeMarketHead);
        connectKey(key);
        marketKeys_.append(key);
    }
}

void AxFuturesKeyboardView::clearChangeKeys() {
    for (const auto& k : std::as_const(marketKeys_))
        if (k) {
            k->removeFromSuperview();
            k->deleteLater(); // it may be the key whose press is running
        }
    marketKeys_.clear();
}

void AxFuturesKeyboardView::setIndex(std::int64_t index) {
    if (index == index_) return;
    if (index_ >= 0 && index_ < marketList_.size()) {
        AxKeyboardKey* old = marketList_[int(index_)];
        setBackgrounds(old, QStringLiteral("KBbig"), QStringLiteral("KBbigH"));
        old->setNeedsLayout();
        old->setEnabled(true);
    }
    index_ = index;
    if (index_ >= 0 && index_ < marketList_.size()) {
        AxKeyboardKey* now = marketList_[int(index_)];
        now->setBackgroundImage(axp::Image(), axp::ControlStateNormal);
        now->setBackgroundImage(axp::Image(), axp::ControlStateHighlighted);
        now->setEnabled(false);
    }
    clearChangeKeys();
    const int panel = (index_ >= 1 && index_ <= 3) ? int(index_) : 0;
    marketBackView_->setImage(img(QStringLiteral("KBmarketbak%1").arg(panel)));
    loadKeysOfCurrentIndex();
}

void AxFuturesKeyboardView::willMoveToSuperview(axp::View* superview) {
    AxKeyboardView::willMoveToSuperview(superview);
    if (superview && marketBackView_->image().isNull()) {
        const int panel = (index_ >= 1 && index_ <= 3) ? int(index_) : 0;
        marketBackView_->setImage(img(QStringLiteral("KBmarketbak%1").arg(panel)));
    }
}

void AxFuturesKeyboardView::keyPressed(AxKeyboardKey* key) {
    if (!key) return;
    AxKeyboardDelegate* r = receiver();
    if (key->keyType() == AxKeyTypeMarket) {
        setIndex(key->tag());
        // A one-prefix exchange types its prefix as soon as it is chosen.
        const QList<AxKeyboardKey*> keys = marketKeys();
        r = receiver();
        if (keys.size() == 1 && r) r->keyTapWithTypeInputText(keys.first()->keyType(), keys.first()->inputStr());
        return;
    }
    if (r) r->keyTapWithTypeInputText(key->keyType(), key->inputStr());
}

} // namespace ax
