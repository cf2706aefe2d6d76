// The message bus: send, post, parent/child delivery, listeners per event
// number, and that nothing ever reaches a destroyed handler or listener.
#include "config/AxMessageCenter.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using ax::AxMessage;
using ax::AxMessageCenter;

namespace {

// A component of a small page tree that records what reaches it.
class Node : public QObject, public ax::AxMessageHandleDelegate, public ax::AxComponent {
public:
    explicit Node(QString id, Node* parent = nullptr, bool answer = false) : id_(std::move(id)), answer_(answer) {
        if (parent) {
            parentNode_ = parent;
            parent->children_.insert(id_, this);
        }
    }
    ~Node() override {
        if (parentNode_) parentNode_->children_.remove(id_);
    }

    bool handleMessage(AxMessage& m) override {
        got << m.number();
        if (onMessage) onMessage(m);
        return answer_;
    }
    std::optional<bool> handleChildComponentMessage(AxMessage& m) override {
        if (!handlesChildren) return std::nullopt;
        fromChildren << m.number();
        m.results().insert("parent", id_);
        return true;
    }
    QString componentID() const override { return id_; }
    QMap<QString, QObject*> componentsDic() const override {
        QMap<QString, QObject*> out;
        for (auto it = children_.begin(); it != children_.end(); ++it) out.insert(it.key(), it.value());
        return out;
    }
    QObject* parentComponent() const override { return parentNode_.data(); }

    QList<std::uint64_t> got;
    QList<std::uint64_t> fromChildren;
    bool handlesChildren = false;
    std::function<void(AxMessage&)> onMessage;

private:
    QString id_;
    bool answer_;
    QPointer<Node> parentNode_;
    QMap<QString, Node*> children_;
};

class MessageBus : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<Node>("root", nullptr, true);
        AxMessageCenter::setDefaultHandler(root.get());
    }
    void TearDown() override {
        AxMessageCenter::setDefaultHandler(nullptr);
        AxMessageCenter::removeAllListeners();
    }
    static void drainPosted() { axp::RunLoop::runOnce(); QCoreApplication::processEvents(); }
    std::unique_ptr<Node> root;
};

} // namespace

TEST_F(MessageBus, SendGoesToTheInvokerElseTheDefaultHandler) {
    Node page("page", nullptr, false);
    page.onMessage = [](AxMessage& m) { m.results().insert("echo", m.params().value("in")); };

    // The invoker gets it even though the default handler would handle it.
    const QVariantMap results = AxMessageCenter::sendMessage(2003, &page, &page, {{"in", 7}});
    EXPECT_EQ(results.value("echo").toInt(), 7);
    EXPECT_EQ(page.got, QList<std::uint64_t>{2003});
    EXPECT_TRUE(root->got.isEmpty());

    AxMessage m(2004, &page);
    EXPECT_TRUE(AxMessageCenter::sendMessage(m));
    EXPECT_EQ(root->got, QList<std::uint64_t>{2004});

    // No handler at all, or an invoker that is not a handler: not handled.
    AxMessageCenter::setDefaultHandler(nullptr);
    QObject notAHandler;
    AxMessage none(2005, &page), wrong(2005, &page, &notAHandler);
    EXPECT_FALSE(AxMessageCenter::sendMessage(none));
    EXPECT_FALSE(AxMessageCenter::sendMessage(wrong));
}

TEST_F(MessageBus, MessageDefaultsAndWeakObjectParameters) {
    AxMessage m;
    EXPECT_EQ(m.name(), QString(""));
    EXPECT_TRUE(m.params().isEmpty());
    EXPECT_TRUE(m.results().isEmpty());

    auto page = std::make_unique<Node>("page");
    m.params().insert("targetpage", AxMessage::objectValue(page.get()));
    m.setSender(page.get());
    EXPECT_EQ(AxMessage::objectFrom<Node>(m.params().value("targetpage")), page.get());
    page.reset();
    EXPECT_EQ(AxMessage::objectFrom(m.params().value("targetpage")), nullptr);
    EXPECT_EQ(m.sender(), nullptr);
}

TEST_F(MessageBus, PostDeliversLaterOnTheMainThreadAndNeverToADestroyedTarget) {
    auto page = std::make_unique<Node>("page");
    AxMessageCenter::postMessage(2010, nullptr, page.get(), {{"network_reconnect_type", "sys-tcp-connectTried"}});
    AxMessageCenter::postMessage(2012, nullptr, nullptr, {});
    EXPECT_TRUE(page->got.isEmpty());  // never inside the call
    EXPECT_TRUE(root->got.isEmpty());
    drainPosted();
    EXPECT_EQ(page->got, QList<std::uint64_t>{2010});
    EXPECT_EQ(root->got, QList<std::uint64_t>{2012});

    AxMessageCenter::postMessage(2015, nullptr, page.get(), {});
    page.reset();
    drainPosted();  // must not touch the destroyed page
    EXPECT_EQ(root->got, QList<std::uint64_t>{2012});
}

TEST_F(MessageBus, ParentAndChildDelivery) {
    root->handlesChildren = true;
    Node a("a", root.get(), false), b("b", root.get(), true), c("c", root.get(), true);
    Node deep("deep", &a);
    Node orphan("orphan");

    // Up: the sender's parent, or the invoker when there is one.
    EXPECT_EQ(AxMessageCenter::sendMessageToParent(4001, &a, nullptr, {}).value("parent").toString(), "root");
    EXPECT_EQ(root->fromChildren, QList<std::uint64_t>{4001});
    AxMessage up(4002, &orphan);
    EXPECT_FALSE(AxMessageCenter::sendMessageToParent(up));
    AxMessage toInvoker(4003, &orphan, &a);  // a does not answer child messages
    EXPECT_FALSE(AxMessageCenter::sendMessageToParent(toInvoker));
    AxMessage viaComponent(4004, &deep);
    EXPECT_FALSE(AxMessageCenter::dispatchMessageToParent(viaComponent, &deep));
    EXPECT_TRUE(AxMessageCenter::dispatchMessageToParent(viaComponent, &a));

    // Down: every child but the sender, until one handles it.
    AxMessage down(1001, &b);
    EXPECT_TRUE(AxMessageCenter::dispatchMessageToChild(down, root.get()));
    EXPECT_TRUE(b.got.isEmpty());
    EXPECT_EQ(a.got, QList<std::uint64_t>{1001});
    EXPECT_EQ(c.got, QList<std::uint64_t>{1001});
    AxMessage nobody(1001, &a);
    EXPECT_FALSE(AxMessageCenter::dispatchMessageToChild(nobody, &a));  // deep does not answer

    // Lookup by id, directly or deeper down.
    EXPECT_EQ(AxMessageCenter::invokerOfComponentID("c"), &c);
    EXPECT_EQ(AxMessageCenter::invokerOfComponentID("deep"), &deep);
    EXPECT_EQ(AxMessageCenter::invokerOfComponentID("none"), nullptr);
}

TEST_F(MessageBus, ListenersPerEventNumber) {
    Node x("x"), y("y"), z("z");
    AxMessageCenter::registerListener(&x, 4001);
    AxMessageCenter::registerListener(&x, 4001);  // once only
    AxMessageCenter::registerListener(&y, 4001);
    AxMessageCenter::registerListener(&y, 4002);
    AxMessageCenter::registerListener(&z, 4002);
    EXPECT_EQ(AxMessageCenter::listenerCount(4001), 2);

    QList<QString> order;
    for (Node* n : {&x, &y, &z}) n->onMessage = [&order, n](AxMessage&) { order << n->componentID(); };
    AxMessageCenter::notifyMessage(4001, nullptr, {});
    AxMessageCenter::notifyMessage(4002, nullptr, {});
    AxMessageCenter::notifyMessage(4999, nullptr, {});  // no listeners: nothing
    EXPECT_EQ(order, QList<QString>({"x", "y", "y", "z"}));

    AxMessageCenter::cancelListener(&x, 4001);
    AxMessageCenter::cancelAllEventsWithListener(&y);
    order.clear();
    AxMessageCenter::notifyMessage(4001, nullptr, {});
    AxMessageCenter::notifyMessage(4002, nullptr, {});
    EXPECT_EQ(order, QList<QString>({"z"}));
}

TEST_F(MessageBus, DestroyedListenerIsNeverReached) {
    auto gone = std::make_unique<Node>("gone");
    Node stays("stays");
    AxMessageCenter::registerListener(gone.get(), 5612);
    AxMessageCenter::registerListener(&stays, 5612);
    gone.reset();  // forgot to cancel
    EXPECT_EQ(AxMessageCenter::listenerCount(5612), 1);
    AxMessageCenter::notifyMessage(5612, nullptr, {});
    EXPECT_EQ(stays.got.size(), 1);
}

TEST_F(MessageBus, HandlersMayChangeListenersDuringNotification) {
    auto victim = std::make_unique<Node>("victim");
    Node canceller("canceller"), destroyer("destroyer"), late("late"), last("last");
    Node* victimPtr = victim.get();
    auto lateNode = std::make_unique<Node>("late2");

    // canceller cancels `last`; destroyer destroys `victim`; both also register a newcomer.
    canceller.onMessage = [&](AxMessage&) {
        AxMessageCenter::cancelListener(&last, 4003);
        AxMessageCenter::registerListener(&late, 4003);
    };
    destroyer.onMessage = [&](AxMessage&) {
        victim.reset();
        AxMessageCenter::registerListener(lateNode.get(), 4003);
    };
    AxMessageCenter::registerListener(&canceller, 4003);
    AxMessageCenter::registerListener(&destroyer, 4003);
    AxMessageCenter::registerListener(victimPtr, 4003);
    AxMessageCenter::registerListener(&last, 4003);

    AxMessageCenter::notifyMessage(4003, nullptr, {});
    EXPECT_EQ(canceller.got.size(), 1);
    EXPECT_EQ(destroyer.got.size(), 1);
    EXPECT_TRUE(last.got.isEmpty());      // cancelled before its turn
    EXPECT_TRUE(late.got.isEmpty());      // registered during the walk: from the next notify on
    EXPECT_TRUE(lateNode->got.isEmpty());

    AxMessageCenter::notifyMessage(4003, nullptr, {});
    EXPECT_EQ(late.got.size(), 1);
    EXPECT_EQ(lateNode->got.size(), 1);
    EXPECT_EQ(AxMessageCenter::listenerCount(4003), 4);  // canceller, destroyer, late, late2
}
