// Custom keyboards and the text field that shows them, through the UI driver.
#include "Fixture.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "widgets/keyboards/AxDefineKeyboardView.h"
#include "widgets/keyboards/AxKeyBoardForDunm.h"
#include "widgets/keyboards/AxKeyTitleObject.h"
#include "widgets/keyboards/AxStockKeyboardView.h"
#include "widgets/textfield/AxTextField.h"

using namespace ax;
using axtest::Phone;

namespace {

struct Recorder : AxTextFieldDelegate {
    QStringList log;
    QString refuse;
    bool respondedWhileFirst = false;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange r,
                                                                 const QString& s) override {
        log << QStringLiteral("ask %1,%2 '%3'").arg(r.location).arg(r.length).arg(s);
        return refuse.isEmpty() || s != refuse;
    }
    bool textFieldShouldReturn(axp::TextField* f) override {
        log << QStringLiteral("return");
        respondedWhileFirst = f->isFirstResponder();
        return false;
    }
    void textFieldDoWithExit(AxTextField* f) override {
        log << QStringLiteral("exit");
        respondedWhileFirst = f->isFirstResponder();
    }
};

struct Form : Phone {
    AxTextField* field = nullptr;
    int changed = 0;
    Form() {
        field = new AxTextField(axp::Rect(20, 100, 280, 36), window.get());
        field->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        field->setPlaceholder(QStringLiteral("股票代码"));
        field->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { ++changed; });
    }
    void tapKeys(const QStringList& labels) {
        for (const QString& l : labels) ASSERT_TRUE(ui->tapKey(l)) << l.toStdString();
    }
    AxKeyboardView* shown() const { return field->transView()->keyboardView(); }
};

TEST_F(Form, FocusedStockFieldShowsTheFileStockKeyboardAndTypesKeyByKey) {
    Recorder rec;
    field->setDelegate(&rec);
    ASSERT_TRUE(ui->tap(field));
    ASSERT_TRUE(ui->keyboardShown());
    EXPECT_EQ(ui->keyboardView(), field->transView());
    auto* kb = dynamic_cast<AxStockV2KeyboardView*>(shown());
    ASSERT_TRUE(kb);
    EXPECT_EQ(kb->name(), QStringLiteral("股票"));
    EXPECT_EQ(kb->keys().size(), 20);
    EXPECT_FALSE(kb->backgroundImageView()->image().isNull()) << "the drawn background is found";

    tapKeys({"6", "0", "0", "0", "0", "0"});
    EXPECT_EQ(field->text(), QStringLiteral("600000"));
    EXPECT_EQ(changed, 6) << "one editing-changed event per key";
    EXPECT_EQ(rec.log.first(), QStringLiteral("ask 0,0 '6'"));
    EXPECT_EQ(rec.log.last(), QStringLiteral("ask 5,0 '0'"));

    // A veto keeps the text and raises nothing.
    rec.refuse = QStringLiteral("1");
    tapKeys({"1"});
    EXPECT_EQ(field->text(), QStringLiteral("600000"));
    EXPECT_EQ(changed, 6);
    tapKeys({"backspace"});
    EXPECT_EQ(field->text(), QStringLiteral("60000"));
    EXPECT_EQ(rec.log.last(), QStringLiteral("ask 5,1 ''"));
    ui->record(QStringLiteral("keyboard_stock"));
}

TEST_F(Form, ShiftMakesOneLetterUpperCase) {
    field->setAxKeyboardType(AxKeyboardLetters);
    ASSERT_TRUE(ui->tap(field));
    auto* kb = shown();
    ASSERT_TRUE(dynamic_cast<axSystemKeyboardView*>(kb));
    EXPECT_EQ(field->switchView()->textLabel()->text(), QStringLiteral("字母"));

    tapKeys({"shift", "a", "a"});
    EXPECT_EQ(field->text(), QStringLiteral("Aa"));
    // Shift survives a backspace and ends after the next text key; twice is off.
    tapKeys({"shift", "backspace"});
    EXPECT_TRUE(kb->bShift());
    EXPECT_TRUE(kb->shiftKey()->isSelected());
    tapKeys({"b"});
    EXPECT_EQ(field->text(), QStringLiteral("AB"));
    EXPECT_FALSE(kb->shiftKey()->isSelected());
    tapKeys({"shift", "shift", "c"});
    EXPECT_EQ(field->text(), QStringLiteral("ABc"));
    tapKeys({"shift"});
    ui->record(QStringLiteral("keyboard_letters"));
    tapKeys({"switch_keyboard"});
    EXPECT_FALSE(kb->bShift()) << "a switch ends shift";
}

TEST_F(Form, SwitchKeyCyclesTheKeyboardsTheSettingsAllow) {
    struct Case {
        bool futures;
        const char* systemKeyboard;
        QList<int> cycle; // keyboard types after each switch; -1: the system keyboard shows
    };
    const QList<Case> cases = {{false, "false", {1, 0, 1, 0}},
                               {true, "false", {1, 2, 0, 1}},
                               {false, "true", {1, -1}},
                               {true, "true", {1, 2, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("1-13 %1, need_system_keyboard %2").arg(c.futures).arg(c.systemKeyboard).toStdString());
        feature("1-13", c.futures);
        setting("need_system_keyboard", c.systemKeyboard);
        auto* f = new AxTextField(axp::Rect(20, 150, 280, 36), window.get());
        // A page's show handler sees the field's own switch as such.
        QList<bool> innerOnShow;
        QObject::connect(&axp::KeyboardNotifications::center(), &axp::KeyboardNotifications::keyboardWillShow, f,
                         [&innerOnShow, f](const axp::KeyboardNotice&) { innerOnShow << f->innerAction(); });
        ASSERT_TRUE(ui->tap(f));
        EXPECT_EQ(innerOnShow, QList<bool>{false});
        EXPECT_EQ(f->keyboardType(), 0);
        for (int expected : c.cycle) {
            ASSERT_TRUE(ui->tapKey(QStringLiteral("switch_keyboard")));
            if (expected < 0) {
                EXPECT_EQ(ui->keyboardView(), window->keyboardArea()->systemKeyboard());
                EXPECT_EQ(f->keyboardType(), 0);
            } else {
                EXPECT_EQ(f->keyboardType(), expected);
                EXPECT_EQ(ui->keyboardView(), f->transView());
                ASSERT_TRUE(f->transView()->keyboardView());
                EXPECT_EQ(f->transView()->keyboardView(), AxSysConfig::sharedManager().keyboardOfType(expected));
            }
            EXPECT_FALSE(f->innerAction());
        }
        EXPECT_EQ(innerOnShow.size(), 1 + c.cycle.size());
        EXPECT_FALSE(innerOnShow.mid(1).contains(false));
        if (c.cycle.last() < 0) {
            // After the system keyboard the stock keyboard returns at the next focus.
            f->resignFirstResponder();
            ASSERT_TRUE(ui->tap(f));
            EXPECT_TRUE(dynamic_cast<AxStockV2KeyboardView*>(f->transView()->keyboardView()));
        }
        delete f;
    }
}

TEST_F(Form, KeyboardsMadeInAdvanceDecodeTheirFullWidthPicturesWhenFirstShown) {
    feature("1-13", true);
    auto& sys = AxSysConfig::sharedManager();
    sys.loadKeyboards();
    auto* futures = dynamic_cast<AxFuturesKeyboardView*>(sys.keyboardOfType(AxKeyboardFutures));
    ASSERT_TRUE(futures);
    EXPECT_TRUE(futures->backgroundImageView()->image().isNull());
    EXPECT_TRUE(futures->marketBackView()->image().isNull());

    field->setAxKeyboardType(AxKeyboardFutures);
    ASSERT_TRUE(ui->tap(field));
    ASSERT_EQ(shown(), futures);
    EXPECT_FALSE(futures->backgroundImageView()->image().isNull());
    EXPECT_FALSE(futures->marketBackView()->image().isNull());
}

TEST_F(Form, FuturesExchangeKeyChoosesTheExchangeAndAOnePrefixExchangeTypesIt) {
    feature("1-13", true);
    field->setAxKeyboardType(AxKeyboardFutures);
    ASSERT_TRUE(ui->tap(field));
    auto* kb = dynamic_cast<AxFuturesKeyboardView*>(shown());
    ASSERT_TRUE(kb);
    EXPECT_EQ(field->switchView()->textLabel()->text(), QStringLiteral("期货"));
    // Nine prefixes on a 320-point screen: five then four, the second row shifted 28.
    QList<axp::Point> at;
    for (AxKeyboardKey* k : kb->marketKeys()) at << k->frame().topLeft();
    EXPECT_EQ(at, (QList<axp::Point>{{4, 53}, {68, 53}, {132, 53}, {196, 53}, {260, 53},
                                     {32, 93}, {96, 93}, {160, 93}, {224, 93}}));
    tapKeys({"5", "M"});
    EXPECT_EQ(field->text(), QStringLiteral("M")) << "a contract key replaces the text";
    ui->record(QStringLiteral("keyboard_futures"));

    changed = 0;
    ASSERT_TRUE(ui->tapKey(QStringLiteral("中金所")));
    EXPECT_EQ(kb->index(), 3);
    EXPECT_EQ(field->text(), QStringLiteral("IF"));
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(kb->marketKeys().size(), 1);
    EXPECT_EQ(kb->marketKeys().first()->frame().topLeft(), axp::Point(132, 73));
    EXPECT_FALSE(kb->marketList()[3]->isEnabled());
    EXPECT_TRUE(kb->marketList()[3]->backgroundImageForState(axp::ControlStateNormal).isNull());
    // The current exchange's key is disabled: tapping it does nothing.
    ui->tapKey(QStringLiteral("中金所"));
    EXPECT_EQ(changed, 1);
    ASSERT_TRUE(ui->tapKey(QStringLiteral("上海")));
    EXPECT_TRUE(kb->marketList()[3]->isEnabled());
    EXPECT_EQ(kb->marketKeys().size(), 9);
    EXPECT_EQ(field->text(), QStringLiteral("IF"));
}

TEST_F(Phone, ContractKeysLayOutInOneOrTwoRowsByTheirCount) {
    AxFuturesKeyboardView kb(axp::Rect(0, 0, 320, 216));
    struct Case {
        QStringList prefixes;
        QList<axp::Rect> firstAndLast;
    };
    const QList<Case> cases = {
        {{"A", "B", "C"}, {{25, 73, 55, 35}, {238, 73, 55, 35}}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {{4, 53, 48, 35}, {265, 93, 48, 35}}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, {{4, 53, 48, 35}, {237, 93, 48, 35}}},
    };
    for (const Case& c : cases) {
        kb.clearChangeKeys();
        kb.loadChangeKeysFromArray(c.prefixes);
        const auto keys = kb.marketKeys();
        ASSERT_EQ(keys.size(), c.prefixes.size());
        EXPECT_EQ(keys.first()->frame(), c.firstAndLast[0]) << c.prefixes.size();
        EXPECT_EQ(keys.last()->frame(), c.firstAndLast[1]) << c.prefixes.size();
        EXPECT_EQ(keys.last()->keyType(), AxKeyTypeMarketHead);
    }
    kb.clearChangeKeys();
    kb.loadChangeKeysFromArray({});
    EXPECT_TRUE(kb.marketKeys().isEmpty());
}

TEST_F(Form, AFieldGoneWhileFocusedTakesTheKeyboardAreaDownButNotTheSharedKeyboard) {
    ASSERT_TRUE(ui->tap(field));
    QPointer<AxKeyboardView> shared = shown();
    ASSERT_TRUE(shared);
    delete field;
    ui->settle();
    EXPECT_FALSE(ui->keyboardShown());
    ASSERT_TRUE(shared) << "the keyboard is the cache's, not the field's";
    auto* next = new AxTextField(axp::Rect(20, 150, 280, 36), window.get());
    ASSERT_TRUE(ui->tap(next));
    EXPECT_EQ(next->transView()->keyboardView(), shared.data());
    ASSERT_TRUE(ui->tapKey(QStringLiteral("3")));
    EXPECT_EQ(next->text(), QStringLiteral("3"));
}

TEST_F(Form, KeyTapsFollowTheFieldRules) {
    Recorder rec;
    field->setDelegate(&rec);
    ASSERT_TRUE(ui->tap(field));
    // Backspace on an empty field asks nobody.
    field->keyTapWithTypeInputText(AxKeyTypeBackspace, QString());
    EXPECT_TRUE(rec.log.isEmpty());
    // A replace with the same text is asked, then nothing changes.
    field->keyTapWithTypeInputText(AxKeyTypeMarketHead, QStringLiteral("IF"));
    field->keyTapWithTypeInputText(AxKeyTypeMarketHead, QStringLiteral("IF"));
    EXPECT_EQ(rec.log, (QStringList{"ask 0,0 'IF'", "ask 0,2 'IF'"}));
    EXPECT_EQ(changed, 1);
    // Types 2 and 6 do nothing in the field.
    field->keyTapWithTypeInputText(AxKeyTypeMarket, QStringLiteral("x"));
    field->keyTapWithTypeInputText(AxKeyTypeShift, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("IF"));
    // Return: the field stays first responder. Exit: it resigns before the delegate hears.
    ui->tapKey(QStringLiteral("return"));
    EXPECT_TRUE(rec.respondedWhileFirst);
    EXPECT_TRUE(field->isFirstResponder());
    ui->tapKey(QStringLiteral("exit"));
    EXPECT_EQ(rec.log.last(), QStringLiteral("exit"));
    EXPECT_FALSE(rec.respondedWhileFirst);
    EXPECT_FALSE(ui->keyboardShown());
}

// A number field takes from the custom keyboards, as from typing, only the keys that
// leave an exact decimal of its places; the delegate hears of no other.
TEST_F(Form, ANumberFieldTakesOnlyTheKeysThatLeaveANumber) {
    struct Case {
        int keyboard;
        int places;
        QStringList keys;
        const char* text;
    };
    const QList<Case> cases = {
        {AxKeyboardStockKeypad, 2, {"1", "0", ".", "5", ".", "2", "9", "IF"}, "10.52"},
        {AxKeyboardStockKeypad, 0, {"600", ".", "00", "backspace"}, "6000"},
        {AxKeyboardNumber, 3, {"0", "0", "7", ".", "1", "2", "5", "00"}, "007.125"},
        {AxKeyboardStock, 0, {"600", "0", "0", "0"}, "600000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(QLatin1Char(' ')).toStdString());
        auto* f = new AxTextField(axp::Rect(20, 150, 280, 36), window.get());
        f->setAxKeyboardType(c.keyboard);
        f->setNumberInput(c.places);
        Recorder rec;
        f->setDelegate(&rec);
        ASSERT_TRUE(ui->tap(f));
        EXPECT_EQ(ui->keyboardView(), f->transView()) << "the field's own keyboard, whatever the number input";
        tapKeys(c.keys);
        EXPECT_EQ(f->text(), QString::fromLatin1(c.text));
        for (const QString& line : rec.log)
            EXPECT_FALSE(line.contains(QLatin1String("'IF'")) || (line.contains(QLatin1String("'.'")) && c.places == 0))
                << line.toStdString();
        f->resignFirstResponder();
        delete f;
    }
}

TEST_F(Form, InnerGapsMoveTheTextRectangle) {
    auto* ext = new AxTextFieldExt(axp::Rect(0, 200, 200, 30), window.get());
    const axp::Rect plain = static_cast<AxTextField*>(ext)->AxTextField::textRectForBounds(ext->bounds());
    ext->setLeftGap(10);
    ext->setRightGap(20);
    const axp::Rect r = ext->textRectForBounds(ext->bounds());
    EXPECT_EQ(r.x(), plain.x() + 10);
    EXPECT_EQ(r.width(), plain.width() - 30);
    EXPECT_EQ(ext->leftViewRectForBounds(ext->bounds()).x(),
              ext->AxTextField::leftViewRectForBounds(ext->bounds()).x() + 10);
    auto* bar = field->switchView();
    bar->setFrame(axp::Rect(5, 5, 10, 10));
    EXPECT_EQ(bar->frame(), axp::Rect(0, 0, 96, 36));
}

// ---------------------------------------------------------------- the key-definition file

struct Taps : AxKeyboardDelegate {
    QStringList got;
    void keyTapWithTypeInputText(int t, const QString& s) override { got << QStringLiteral("%1:%2").arg(t).arg(s); }
};

TEST_F(Phone, FileDefinedKeysReadTheirObjectAndShiftRulesHold) {
    const QByteArray file = R"({"stockv2": {"name": "测试", "decorators": [{"image": "KBmid", "rect": "0,0,55,35"}, 7],
      "keys": [
        {"type": "normal", "rect": "10,5,60", "input_string": "600", "bg_img": "KBbig", "text_color": "#ff0000", "tag": " 42nd"},
        {"type": "function", "input_func": "shift", "rect": "80,5,40,40", "tag": 7},
        {"type": "sys_normal", "input_func": "text", "rect": "120,5,28,40", "input_string": "q"},
        {"input_func": "backspace", "rect": "150,5,40,40"},
        {"input_func": "switch_keyboard", "rect": "190,5,40,40"},
        {"input_func": "nonsense", "rect": "230,5,40,40", "input_string": "x", "tag": {"no": 1}},
        "not a key"
      ]}})";
    AxPageWidth = 375;
    AxDefineKeyboardView kb(axp::Rect(0, 0, 375, 216), nullptr, QStringLiteral("stockv2"),
                            axKeysDefineEntry(file, QStringLiteral("stockv2")));
    AxPageWidth = 320;
    EXPECT_EQ(kb.shortName(), QStringLiteral("测试"));
    const auto keys = kb.keys();
    ASSERT_EQ(keys.size(), 6);
    EXPECT_EQ(kb.subviews().size(), 1 + 1 + 6) << "background, one decorator, six keys";
    EXPECT_EQ(keys[0]->frame(), axp::Rect(11.71875, 5, 70.3125, 0));
    EXPECT_EQ(keys[0]->keyType(), AxKeyTypeText) << "no input_func: a text key";
    EXPECT_EQ(keys[0]->tag(), 42);
    EXPECT_EQ(keys[1]->tag(), 7);
    EXPECT_EQ(keys[0]->titleColorForState(axp::ControlStateNormal), QColor(Qt::black));
    EXPECT_EQ(keys[0]->backgroundImageForState(axp::ControlStateNormal).pixels(),
              AxConfigrationHelpers::getImgFile(QStringLiteral("keyCaption_normal")).pixels());
    EXPECT_EQ(keys[5]->keyType(), AxKeyTypeText);
    EXPECT_TRUE(dynamic_cast<AxNormalKeyboardKey*>(keys[0]));
    EXPECT_TRUE(dynamic_cast<AxFunctionKeyboardKey*>(keys[1]));
    EXPECT_TRUE(dynamic_cast<AxSystemNormalKeyboardKey*>(keys[2]));

    AxKeyboardTransView host(axp::Rect(0, 0, 375, 216));
    Taps taps;
    host.setDelegate(&taps);
    host.addSubview(&kb);
    struct Step {
        QList<int> presses;
        QStringList expect;
        bool shiftAfter;
    };
    const QList<Step> steps = {
        {{1, 2}, {"0:Q"}, false},      // shift then a letter: upper case, shift ends
        {{1, 3}, {"5:"}, true},        // a backspace goes unchanged, shift stays
        {{0}, {"0:600"}, false},       // a text key without letters ends shift
        {{1, 1}, {}, false},           // twice: off, nothing typed
        {{1, 4}, {"7:"}, false},       // a switch ends shift and is sent
    };
    for (const Step& s : steps) {
        taps.got.clear();
        for (int i : s.presses) kb.keyPressed(keys[i]);
        EXPECT_EQ(taps.got, s.expect);
        EXPECT_EQ(kb.bShift(), s.shiftAfter);
        EXPECT_EQ(keys[1]->isSelected(), s.shiftAfter);
    }
    kb.removeFromSuperview();
}

TEST_F(Phone, BrokenDefinitionFileLeavesTheBackgroundOnly) {
    for (const QByteArray& text : {QByteArray("not json"), QByteArray("[1,2]"), QByteArray(R"({"system": {}})"),
                                   QByteArray(R"({"stockv2": "x"})"), QByteArray()}) {
        AxDefineKeyboardView kb(axp::Rect(0, 0, 320, 216), nullptr, QStringLiteral("stockv2"),
                                axKeysDefineEntry(text, QStringLiteral("stockv2")));
        EXPECT_TRUE(kb.keys().isEmpty()) << text.constData();
        EXPECT_TRUE(kb.name().isEmpty());
        EXPECT_EQ(kb.subviews().size(), 1);
    }
    // An entry whose members have the wrong types still gives a keyboard.
    AxDefineKeyboardView odd(axp::Rect(0, 0, 320, 216), nullptr, QStringLiteral("stockv2"),
                             axKeysDefineEntry(R"({"stockv2": {"name": 5, "keys": {"a": 1}, "decorators": "x"}})",
                                               QStringLiteral("stockv2")));
    EXPECT_TRUE(odd.keys().isEmpty());
    // The shipped file has every keyboard with its switch, backspace, exit and return keys.
    for (const char* entry : {"stockv2", "system", "number"}) {
        AxDefineKeyboardView kb(axp::Rect(0, 0, 320, 216), nullptr, QString::fromLatin1(entry));
        QList<int> types;
        for (AxKeyboardKey* k : kb.keys()) types << k->keyType();
        for (int t : {AxKeyTypeSwitchKeyboard, AxKeyTypeBackspace, AxKeyTypeExit, AxKeyTypeReturn})
            EXPECT_TRUE(types.contains(t)) << entry << " " << t;
        for (AxKeyboardKey* k : kb.keys())
            EXPECT_TRUE(kb.bounds().contains(k->frame())) << entry << " key " << k->inputStr().toStdString();
    }
}

TEST_F(Phone, HostSetWhileOffScreenShowsItsNewKeyboardOnEntering) {
    AxKeyboardTransView host(axp::Rect(0, 0, 320, 216));
    host.setKeyboardType(AxKeyboardNumber);
    EXPECT_EQ(host.keyboardView(), nullptr);
    window->addSubview(&host);
    ASSERT_TRUE(host.keyboardView());
    EXPECT_EQ(host.keyboardView()->shortName(), QStringLiteral("数字"));
    EXPECT_EQ(host.keyboardView()->superview(), &host);
    // The shared keyboard moves to the host that shows it last.
    AxKeyboardTransView other(axp::Rect(0, 0, 320, 216));
    other.setKeyboardType(AxKeyboardNumber);
    window->addSubview(&other);
    EXPECT_EQ(other.keyboardView(), host.keyboardView());
    EXPECT_EQ(host.keyboardView()->superview(), &other);
    other.removeFromSuperview();
    host.removeFromSuperview();
}

TEST_F(Phone, StockKeypadSendsItsKeysAndLaysOutOnTheScreenWidth) {
    AxStockKeyboardView kb(axp::Rect(0, 0, 320, 216));
    const auto keys = kb.keys();
    ASSERT_EQ(keys.size(), 20);
    EXPECT_EQ(keys[5]->frame(), axp::Rect(84, 49, 71, 36));
    EXPECT_EQ(keys[19]->frame(), axp::Rect(246, 172, 71, 36));
    AxKeyboardTransView host(axp::Rect(0, 0, 320, 216));
    Taps taps;
    host.setDelegate(&taps);
    host.addSubview(&kb);
    for (int i : {3, 19, 7, 16}) kb.keyPressed(keys[i]);
    EXPECT_EQ(taps.got, (QStringList{"5:", "4:", "0:600", "0:IF"}));
    EXPECT_EQ(kb.shortName(), QStringLiteral("股票"));
    EXPECT_FALSE(keys[0]->imageForState(axp::ControlStateNormal).isNull()) << "the caption picture is drawn";
    kb.removeFromSuperview();
}

struct DigitsOnly : AxKeyboardDelegateForDunm {
    QStringList got;
    void keyBoardReturnValue(const QString& d) override { got << d; }
};

TEST_F(Phone, EditionKeypadPlacesItsKeysByPageWidthAndReportsDigitsOnly) {
    struct Case {
        double page;
        axp::Rect five, zero, del;
    };
    for (const Case& c : {Case{320, {83, 58, 73, 48}, {83, 164, 151, 48}, {239, 5, 73, 100}},
                          Case{375, {97, 58, 87, 48}, {97, 164, 179, 48}, {281, 5, 87, 100}}}) {
        const auto recs = AxKeyBoardForDunm::keyRecords(c.page);
        auto byTag = [&](int tag) {
            for (const auto& r : recs)
                if (r.tag == tag) return r.frame;
            return axp::Rect();
        };
        EXPECT_EQ(byTag(105), c.five);
        EXPECT_EQ(byTag(100), c.zero);
        EXPECT_EQ(byTag(111), c.del);
    }
    auto* pad = new AxKeyBoardForDunm(axp::Rect(0, 352, 320, 216), window.get());
    DigitsOnly d;
    pad->setDelegate(&d);
    for (int tag : {105, 100, 110, 111, 112}) ui->tap(pad->viewWithTag(tag));
    EXPECT_EQ(d.got, (QStringList{"5", "0"}));
    auto* next = dynamic_cast<axp::Button*>(pad->viewWithTag(112));
    pad->keyBoardStatChangeWithType(0);
    EXPECT_FALSE(next->isEnabled());
    pad->keyBoardStatChangeWithType(2);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->backgroundImageForState(axp::ControlStateNormal).pixels(),
              AxConfigrationHelpers::getImgFile(QStringLiteral("keboard_enter")).pixels());
    ui->record(QStringLiteral("keyboard_edition_digits"));
    const AxKeyTitleObject pair = AxKeyTitleObject::keyTitleWithKeyAndTitile(QStringLiteral("1"), QString());
    EXPECT_EQ(pair.key(), QStringLiteral("1"));
    EXPECT_TRUE(pair.title().isEmpty());
}

} // namespace
