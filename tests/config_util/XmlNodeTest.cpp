// The XML tree: keys and lookups, text handling, broken input, output, loaders.
#include "config/AxFileCoder.h"
#include "config/AxURLUtil.h"
#include "config/AxXmlDomPaser.h"
#include "config/AxXmlNode.h"
#include "support/TestSandbox.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace ax;

namespace {
QStringList names(const std::vector<AxXmlNode*>& nodes) {
    QStringList out;
    for (auto* n : nodes) out << n->tagName();
    return out;
}
} // namespace

TEST(XmlNode, SameNamedSiblingsKeepDocumentOrderAndChainedKeys) {
    auto root = AxXmlNode::rootNodeWithString(
        "<r><item id='1'/><item id='2'/><item id='3'/><a x='e'/></r>");
    ASSERT_TRUE(root);
    const auto items = root->getAllElementWithName("item");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->getAttributeValueWithName("id"), QString("1"));
    EXPECT_EQ(items[2]->getAttributeValueWithName("id"), QString("3"));
    EXPECT_EQ(root->getElementWithName("item"), items[0]);
    EXPECT_EQ(root->childKey(items[0]), "item_elmt");
    EXPECT_EQ(root->childKey(items[1]), "item_elmt_1");
    EXPECT_EQ(root->childKey(items[2]), "item_elmt_1_2");
    EXPECT_EQ(root->dicNodes().keys(), (QStringList{"a_elmt", "item_elmt", "item_elmt_1", "item_elmt_1_2"}));
    EXPECT_EQ(items[1]->nodeParent(), root.get());
}

TEST(XmlNode, KindsShareANameAndKindZeroPrefersElements) {
    auto root = AxXmlNode::rootNodeWithString("<r a='attr' only='x'><a/>only</r>");
    ASSERT_TRUE(root);
    AxXmlNode* any = root->getNodeWithName("a");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->nodeType(), AxXmlNodeTypeElement);
    EXPECT_EQ(root->getAllNodeWithName("a", 0).size(), 2u); // element, then attribute
    EXPECT_EQ(root->getAttributeValueWithName("a"), QString("attr"));
    // Kind 0 stops at the first kind whose base key is missing: no element "only".
    EXPECT_EQ(root->getNodeWithName("only"), nullptr);
    EXPECT_EQ(root->errorInfo().name, "get failed Exception");
    EXPECT_EQ(root->errorInfo().reason, "could not found such a node with name [only]");
    EXPECT_TRUE(root->getAttributeWithName("only"));
    EXPECT_EQ(root->getTextStringWithName("only"), QString("only"));
}

TEST(XmlNode, ChildWalkListsAttributesBeforeElementsAndTexts) {
    auto root = AxXmlNode::rootNodeWithString("<r k='v' m='w'>  before <c/> after  </r>");
    ASSERT_TRUE(root);
    const auto all = root->getALLNodes();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0]->nodeType(), AxXmlNodeTypeAttribute);
    EXPECT_EQ(all[1]->nodeType(), AxXmlNodeTypeAttribute);
    EXPECT_EQ(all[2]->tagName(), "before"); // text stored before the child element
    EXPECT_EQ(all[3]->tagName(), "c");
    EXPECT_EQ(all[4]->tagName(), "after"); // stored at the parent's end tag
    EXPECT_EQ(names(root->getALLTexts()), (QStringList{"before", "after"}));
    EXPECT_EQ(root->getALLElements().size(), 1u);
}

TEST(XmlNode, TextAndValueEdges) {
    auto root = AxXmlNode::rootNodeWithString(
        "<r e=''><t>a &amp; b</t><w>   \n  </w><c><![CDATA[raw]]><!-- note --></c></r>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttributeValueWithName("e"), QString(""));
    EXPECT_EQ(root->getAttributeValueWithName("missing"), std::nullopt);
    AxXmlNode* t = root->getElementWithName("t");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->tagValue().has_value()); // elements have no value
    ASSERT_EQ(t->getALLTexts().size(), 1u);
    // Qt's reader hands a text with entities over as one piece.
    EXPECT_EQ(t->getALLTexts()[0]->tagName(), "a & b");
    // Pieces reported separately (here around a comment) are trimmed one by one and joined.
    auto split = AxXmlNode::rootNodeWithString("<t> a <!-- c --> b </t>");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->getALLTexts().at(0)->tagName(), "ab");
    EXPECT_TRUE(root->getElementWithName("w")->getALLNodes().empty()); // white space only
    EXPECT_TRUE(root->getElementWithName("c")->getALLNodes().empty()); // CDATA and comments dropped
}

TEST(XmlNode, BrokenInputKeepsWhatWasReadAndNonXmlGivesNothing) {
    auto partial = AxXmlNode::rootNodeWithString("<r><a/><b/><c/><d");
    ASSERT_TRUE(partial);
    EXPECT_EQ(names(partial->getALLElements()), (QStringList{"a", "b", "c"}));

    AxXmlDomPaser mismatched(QByteArray("<r><a></b></r>"));
    ASSERT_TRUE(mismatched.root());
    EXPECT_FALSE(mismatched.finishedCleanly());

    EXPECT_FALSE(AxXmlNode::rootNodeWithString("this is not xml"));
    EXPECT_FALSE(AxXmlNode::rootNodeWithString(""));
    EXPECT_FALSE(AxXmlNode::rootNodeWithData(QByteArray("\xff\xfe\x00garbage", 10)));
}

// A document nested deeper than the reader takes gives no tree at all, whichever reader
// reads it (the in-place one, the stream one behind a document type) and whether it is
// closed or not; one at the limit reads whole.
TEST(XmlNode, ADocumentDeeperThanTheLimitIsRefusedWhole) {
    const int limit = AxXmlDomPaser::kMaxDepth;
    auto nested = [](int depth, bool closed, bool typed) {
        QByteArray d = typed ? "<!DOCTYPE e>" : "";
        d += QByteArray("<e a='1'>").repeated(depth - 1) + "<e>x</e>";
        if (closed) d += QByteArray("</e>").repeated(depth - 1);
        return d;
    };
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "stream reader" : "in-place reader");
        AxXmlDomPaser atLimit(nested(limit, true, typed));
        ASSERT_TRUE(atLimit.root());
        EXPECT_TRUE(atLimit.finishedCleanly());
        int depth = 1;
        for (AxXmlNode* n = atLimit.root(); !n->getALLElements().empty(); n = n->getALLElements().front()) ++depth;
        EXPECT_EQ(depth, limit);
        for (bool closed : {true, false}) {
            for (int over : {limit + 1, 100000}) {
                AxXmlDomPaser deeper(nested(over, closed, typed));
                EXPECT_EQ(deeper.root(), nullptr) << over << (closed ? " closed" : " open");
                EXPECT_FALSE(deeper.finishedCleanly());
            }
        }
    }
    EXPECT_FALSE(AxXmlNode::rootNodeWithString(QString::fromLatin1(nested(limit + 1, true, false))));
}

// A tree is taken down without a call per level: one 300,000 levels deep (built by hand, as
// no reader builds it) goes in a child process that would die of its stack otherwise.
TEST(XmlNode, ADeepTreeIsTornDownWithoutRecursion) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            auto root = std::make_unique<AxXmlNode>(QStringLiteral("r"), AxXmlNodeTypeElement);
            AxXmlNode* at = root.get();
            for (int i = 0; i < 300000; ++i) {
                auto child = std::make_unique<AxXmlNode>(QStringLiteral("e"), AxXmlNodeTypeElement);
                AxXmlNode* next = child.get();
                if (!at->addElementNode(std::move(child))) std::_Exit(2);
                at = next;
            }
            root.reset();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(XmlNode, RefusedOperationsRecordTheirFailure) {
    struct Case {
        const char* what;
        std::function<bool(AxXmlNode&)> op;
        const char* name;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"empty text", [](AxXmlNode& n) { return n.addText(""); }, "insert failed Exception", "add textnode without a clear text"},
        {"unnamed child", [](AxXmlNode& n) { return n.addNode(std::make_unique<AxXmlNode>()); },
         "insert failed Exception", "the inserted node without a clear name"},
        {"element of wrong kind", [](AxXmlNode& n) { return n.addElementNode(std::make_unique<AxXmlNode>("t", 3)); },
         "insert failed Exception", "the added element with type not like AxXmlNodeTypeElement"},
        {"no attributes", [](AxXmlNode& n) { return n.getAttributeWithName("k") != nullptr; },
         "get failed Exception", "there is no attribute to get"},
        {"remove missing", [](AxXmlNode& n) { return n.removeNodeWithName("zzz"); },
         "remove failed Exception", "could not found such a node to remove with name [zzz] type [0]"},
        {"remove unnamed", [](AxXmlNode& n) { return n.removeNodeWithName(""); },
         "remove failed Exception", "the removed node without a clear name"},
    };
    for (const auto& c : cases) {
        AxXmlNode node("e", AxXmlNodeTypeElement);
        node.addText("present");
        EXPECT_EQ(node.errorInfo().name, "No Occur Exception");
        EXPECT_FALSE(c.op(node)) << c.what;
        EXPECT_EQ(node.errorInfo().name, c.name) << c.what;
        EXPECT_EQ(node.errorInfo().reason, c.reason) << c.what;
    }
    auto attr = AxXmlNode::initAttributeWithName("k", "v");
    EXPECT_FALSE(attr->addText("x"));
    EXPECT_EQ(attr->errorInfo().reason, "insert to a node with type not like AxXmlNodeTypeElement");
    AxXmlNode empty("e", AxXmlNodeTypeElement);
    EXPECT_TRUE(empty.getAllNodeWithName("x", 0).empty());
    EXPECT_EQ(empty.errorInfo().reason, "there is nothing to get");
}

TEST(XmlNode, RemovalLeavesNumberedKeysAndReaddFillsTheHole) {
    auto root = AxXmlNode::rootNodeWithString("<r><i n='0'/><i n='1'/><i n='2'/></r>");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->removeElementWithName("i")); // removes the one under the base key
    EXPECT_EQ(root->getNodeWithName("i"), nullptr);      // kind 0 stops at the missing base key
    auto rest = root->getAllElementWithName("i");        // a single kind still finds the others
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0]->getAttributeValueWithName("n"), QString("1"));
    auto fresh = std::make_unique<AxXmlNode>("i", AxXmlNodeTypeElement);
    AxXmlNode* raw = fresh.get();
    ASSERT_TRUE(root->addElementNode(std::move(fresh)));
    EXPECT_EQ(root->childKey(raw), "i_elmt");
    EXPECT_EQ(root->getAllElementWithName("i").front(), raw);
    ASSERT_TRUE(root->removeALLElementWithName("i"));
    EXPECT_TRUE(root->getALLNodes().empty());
}

TEST(XmlNode, OutputIsEscapedAndReadsBackTheSameTree) {
    AxXmlNode root("cfg", AxXmlNodeTypeElement);
    QMap<QString, QString> attrs{{"q", "a\"b<c>&d"}};
    ASSERT_TRUE(root.addAttributes(attrs));
    auto leaf = std::make_unique<AxXmlNode>("leaf", AxXmlNodeTypeElement);
    leaf->addAttributes(QMap<QString, QString>{{"k", "v"}});
    root.addElementNode(std::move(leaf));
    root.addText("1 < 2 & 3 > 2");
    const QString xml = root.fullXmlString();
    EXPECT_EQ(xml, "<cfg q=\"a&quot;b&lt;c&gt;&amp;d\" >\n<leaf k=\"v\" />\n1 &lt; 2 &amp; 3 &gt; 2\n</cfg>\n");
    auto back = AxXmlNode::rootNodeWithString(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getAttributeValueWithName("q"), QString("a\"b<c>&d"));
    EXPECT_EQ(back->getALLTexts().size(), 1u);
    EXPECT_EQ(back->getElementWithName("leaf")->getAttributeValueWithName("k"), QString("v"));
    EXPECT_EQ(back->fullXmlString(), xml);
}

TEST(XmlNode, LoadsPlainAndEncodedFilesDocumentsFirst) {
    axtest::TestSandbox sandbox;
    const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><entry name=\"首页\" id=\"1-21\"/></root>";
    const QByteArray key = *AxURLUtil::dataFromAxUrl(AxURLUtil::fileCoderKeyName());
    sandbox.putDocument("sample.xml.encode", AxFileCoder::encode(doc, key));
    auto enc = AxXmlNode::rootNodeWithEncodeFilePath("sample.xml.encode");
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc->getElementWithName("entry")->getAttributeValueWithName("name"), QString("首页"));

    // The shipped registry-style file of the package decodes to a tree too.
    auto shipped = AxXmlNode::rootNodeWithEncodeFilePath("requirementscfg.xml.encode");
    EXPECT_TRUE(shipped);

    EXPECT_FALSE(AxXmlNode::rootNodeWithEncodeFilePath("absent.xml.encode"));
    EXPECT_FALSE(AxXmlNode::rootNodeWithFilePath("absent.xml"));
    // A garbled encoded file gives nothing rather than garbage.
    sandbox.putDocument("garbled.xml.encode", "###not an encoding###");
    EXPECT_FALSE(AxXmlNode::rootNodeWithEncodeFilePath("garbled.xml.encode"));
}

TEST(XmlNode, LoadsPlainFileFromThePackage) {
    QTemporaryDir bundle;
    QFile f(bundle.path() + "/conf/plain.xml");
    QDir().mkpath(bundle.path() + "/conf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<list><x/><x/></list>");
    f.close();
    axtest::TestSandbox sandbox(bundle.path());
    auto root = AxXmlNode::rootNodeWithFilePath("conf/plain.xml");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAllElementWithName("x").size(), 2u);
}

// The in-place reader and the stream reader build the same tree: each document beside
// itself behind a document type, which only the stream reader takes. The lenient cases
// (what the stream reader refuses) stop where the stream reader stops.
TEST(XmlNode, InPlaceReaderBuildsTheStreamReadersTree) {
    const char* docs[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<components>\n  <item name=\"p1\" class=\"A\"/>\n"
        "  <item name=\"p2\" class=\"B\" selector=\"s:\"/>\n</components>\n",
        "<r k='v' m='w'>  before <c/> after  </r>",
        "<r><t>a &amp; b &lt;&gt; &quot;&apos; &#20013;&#x6587;</t><w>  \n </w></r>",
        "<t> a <!-- c --> b <?pi x?> c </t>",
        "<r a='x\ty\nz' b='&#10;&#9;' c='中文'>中<d>文</d>字</r>",
        "<r><c><![CDATA[raw]]>after</c><e></e><e/><e>x</e></r>",
        "\xEF\xBB\xBF<r x='1'/>",
        "<r>\r\nline\r\nnext\r</r>",
        "<a:b xmlns:a='u' a:c='d'><a:e/></a:b>",
    };
    for (const char* doc : docs) {
        SCOPED_TRACE(doc);
        QByteArray plain(doc);
        QByteArray typed = plain;
        const qsizetype decl = typed.indexOf("?>");
        typed.insert(decl >= 0 ? decl + 2 : (typed.startsWith("\xEF\xBB\xBF") ? 3 : 0), "<!DOCTYPE any>");
        AxXmlDomPaser fast(plain), stream(typed);
        ASSERT_TRUE(fast.root());
        ASSERT_TRUE(stream.root());
        EXPECT_TRUE(fast.finishedCleanly());
        EXPECT_TRUE(stream.finishedCleanly());
        EXPECT_EQ(fast.root()->fullXmlString(), stream.root()->fullXmlString());
    }
    // What the stream reader refuses stops as it does, with the same tree read up to
    // there: an undeclared entity, a bare '&', a control character, a second root, an
    // attribute twice, a '<' in a value, another encoding; a character no name may
    // hold, "--" inside a comment, "]]>" in text, bytes that are not UTF-8 (in text, a
    // value, a comment), a noncharacter. Beside them what it takes that looks alike:
    // names in Chinese, "]]>" in a value, a single '-' in a comment.
    const char* refused[] = {
        "<r><a/>&nbsp;<b/></r>", "<r><a/>x & y<b/></r>", "<r><a/>\x01<b/></r>", "<r><a/></r><s/>",
        "<r><a/><b k='1' k='2'/></r>", "<r><a/><b k='<'/></r>", "<r><a/><b>&#1;</b></r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v='\xe9'/>",
        "<r><a/><b\xc3\x97/></r>", "<r><a/><b\xe3\x80\x80/></r>", "<r><a/><!-- a -- b --><b/></r>",
        "<r><a/><!-- a ---><b/></r>", "<r><a/>x ]]> y<b/></r>", "<r><a/>\xed\xa0\x80<b/></r>",
        "<r><a/>\xc0\xaf<b/></r>", "<r><a/><b k='\xe4\xb8'/></r>", "<r><a/><!-- \xff --><b/></r>",
        "<r><a/>\xef\xbf\xbf<b/></r>", "<r><a/><\xe4\xb8\xad\xe6\x96\x87 \xe5\x90\x8d='v'/></r>",
        "<r><a/><b k=']]>'/></r>", "<r><a/><!-- a - b --><b/></r>", "<r><a/><![CDATA[ ]] ]]><b/></r>",
    };
    for (const char* doc : refused) {
        SCOPED_TRACE(doc);
        AxXmlDomPaser reader{QByteArray(doc)};
        QXmlStreamReader qt{QByteArray(doc)};
        while (!qt.atEnd()) qt.readNext();
        const bool qtClean = !qt.hasError();
        reader.root();
        EXPECT_EQ(reader.finishedCleanly(), qtClean);
        // The stream reader's own tree, behind a document type only it takes.
        QByteArray typed(doc);
        const qsizetype decl = typed.indexOf("?>");
        typed.insert(decl >= 0 ? decl + 2 : 0, "<!DOCTYPE any>");
        AxXmlDomPaser stream(typed);
        ASSERT_EQ(!reader.root(), !stream.root());
        if (reader.root()) EXPECT_EQ(reader.root()->fullXmlString(), stream.root()->fullXmlString());
    }
    // The encoded value of the other encoding, as the stream reader decodes it.
    auto latin = AxXmlNode::rootNodeWithData(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v='\xe9'/>"));
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->getAttributeValueWithName("v"), QString(QChar(0xe9)));
}
