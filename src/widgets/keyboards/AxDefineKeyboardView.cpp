#include "widgets/keyboards/AxDefineKeyboardView.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxURLUtil.h"
#include "config/AxViewGeometry.h"
#include "platform/TextValues.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace ax {

namespace {
// The file is small; anything much larger is not a key-definition file.
constexpr qint64 kMaxFileBytes = 1 << 20;

axp::Image image(const QJsonObject& o, const QString& key) {
    const QString name = axJsonText(o, key);
    return name.isEmpty() ? axp::Image() : AxConfigrationHelpers::getImgFile(name);
}

void setFrameWithString(axp::View* v, const QString& text) {
    v->setFrame(axp::Rect(frameFromFrameString(text, AxPageWidth)));
}
} // namespace

QString axJsonText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString() : QString();
}

std::optional<QJsonObject> axKeysDefineEntry(const QByteArray& text, const QString& defineKey) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonValue entry = doc.object().value(defineKey);
    if (!entry.isObject()) return std::nullopt;
    return entry.toObject();
}

std::optional<QJsonObject> axKeysDefineEntryFromPackage(const QString& defineKey) {
    QFile f(AxURLUtil::appPathWithFileName(QStringLiteral("keysdefine.txt")));
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes) return std::nullopt;
    return axKeysDefineEntry(f.read(kMaxFileBytes), defineKey);
}

// ---------------------------------------------------------------- keys

void AxDefineKeyboardKey::setPropertyWithDic(const QJsonObject& dic) {
    setKeyType(axKeyTypeOfWord(axJsonText(dic, QStringLiteral("input_func"))));
    setFrameWithString(this, axJsonText(dic, QStringLiteral("rect")));
    setInputStr(axJsonText(dic, QStringLiteral("input_string")));
    setImage(image(dic, QStringLiteral("caption_image")), axp::ControlStateNormal);
    setImage(image(dic, QStringLiteral("caption_image_hi")), axp::ControlStateHighlighted);
    setImage(image(dic, QStringLiteral("caption_image_select")), axp::ControlStateSelected);
    setBackgroundImage(image(dic, QStringLiteral("bg_img")), axp::ControlStateNormal);
    setBackgroundImage(image(dic, QStringLiteral("bg_img_hi")), axp::ControlStateHighlighted);
    setBackgroundImage(image(dic, QStringLiteral("bg_img_select")), axp::ControlStateSelected);
    setTitle(axJsonText(dic, QStringLiteral("caption")), axp::ControlStateNormal);
    if (dic.value(QStringLiteral("text_color")).isString())
        setTitleColor(AxConfigrationHelpers::uiColorFromString(axJsonText(dic, QStringLiteral("text_color"))),
                      axp::ControlStateNormal);
    if (dic.value(QStringLiteral("text_color_hi")).isString())
        setTitleColor(AxConfigrationHelpers::uiColorFromString(axJsonText(dic, QStringLiteral("text_color_hi"))),
                      axp::ControlStateHighlighted);
    // The tag comes as a number or as the text of one.
    const QJsonValue tag = dic.value(QStringLiteral("tag"));
    if (tag.isDouble()) {
        const double d = tag.toDouble();
        if (d > -2147483648.0 && d < 2147483648.0) setTag(int(d));
    } else if (tag.isString()) {
        setTag(axp::intValue(tag.toString())); // leading digits, as a text's integer value
    }
}

void AxNormalKeyboardKey::setPropertyWithDic(const QJsonObject& dic) {
    AxDefineKeyboardKey::setPropertyWithDic(dic);
    setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_normal")), axp::ControlStateNormal);
    setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_click")), axp::ControlStateHighlighted);
}

void AxFunctionKeyboardKey::setPropertyWithDic(const QJsonObject& dic) {
    AxDefineKeyboardKey::setPropertyWithDic(dic);
    setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_normal_e")), axp::ControlStateNormal);
    setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_click")), axp::ControlStateHighlighted);
}

void AxSystemNormalKeyboardKey::setPropertyWithDic(const QJsonObject& dic) {
    setTitleColor(Qt::black, axp::ControlStateNormal);
    AxDefineKeyboardKey::setPropertyWithDic(dic);
    setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("KBsmall")), axp::ControlStateNormal);
    setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("KBsmallH")), axp::ControlStateHighlighted);
}

// ---------------------------------------------------------------- keyboard

AxDefineKeyboardView::AxDefineKeyboardView(const axp::Rect& frame, axp::View* superview, const QString& defineKey)
    : AxKeyboardView(frame, superview), defineKey_(defineKey) {
    build(axKeysDefineEntryFromPackage(defineKey));
}

AxDefineKeyboardView::AxDefineKeyboardView(const axp::Rect& frame, axp::View* superview, const QString& defineKey,
                                           const std::optional<QJsonObject>& entry)
    : AxKeyboardView(frame, superview), defineKey_(defineKey) {
    build(entry);
}

void AxDefineKeyboardView::build(const std::optional<QJsonObject>& entry) {
    if (!entry) return; // the background alone, no keys, no name
    name_ = axJsonText(*entry, QStringLiteral("name"));
    for (const QJsonValue& d : entry->value(QStringLiteral("decorators")).toArray()) {
        if (!d.isObject()) continue;
        const QJsonObject o = d.toObject();
        auto* iv = new axp::ImageView(axp::Rect(), this);
        iv->setImage(image(o, QStringLiteral("image")));
        setFrameWithString(iv, axJsonText(o, QStringLiteral("rect")));
    }
    for (const QJsonValue& k : entry->value(QStringLiteral("keys")).toArray()) {
        if (!k.isObject()) continue;
        AxDefineKeyboardKey* key = keyWithKeyDic(k.toObject());
        connectKey(key);
        // Every file-defined key has black titles, white when pressed.
        key->setTitleColor(Qt::black, axp::ControlStateNormal);
        key->setTitleColor(Qt::white, axp::ControlStateHighlighted);
        addSubview(key);
    }
}

AxDefineKeyboardKey* AxDefineKeyboardView::keyWithKeyDic(const QJsonObject& dic) {
    const QString type = axJsonText(dic, QStringLiteral("type"));
    AxDefineKeyboardKey* key = nullptr;
    if (type == QLatin1String("normal")) key = new AxNormalKeyboardKey();
    else if (type == QLatin1String("function")) key = new AxFunctionKeyboardKey();
    else if (type == QLatin1String("sys_normal")) key = new AxSystemNormalKeyboardKey();
    else key = new AxDefineKeyboardKey();
    key->setPropertyWithDic(dic);
    return key;
}

QList<AxKeyboardKey*> AxDefineKeyboardView::keys() const { return subviewsOfType<AxKeyboardKey>(); }

} // namespace ax
