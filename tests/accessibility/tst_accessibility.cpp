// What a screen reader is told about every window of Kestrune and Brindlemark: each window is a
// window named by its caption, what is never seen or only decoration is not in the tree, labelled
// text controls carry their label's text, and the quest list's dividers and blank entries say
// what they are. Everything is read through Qt's accessibility interfaces, as a bridge reads it.
#include "creator/CreatorWindow.h"
#include "forms/MessageBox.h"
#include "questfiles/RichTextDocument.h"
#include "tests/common/TestSupport.h"
#include "viewer/MainWindow.h"
#include "viewer/QuestCatalogue.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {

using testsupport::writeDocument;

// Every interface under this one, depth first, itself included.
QList<QAccessibleInterface*> tree(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> all;
    if (!root)
        return all;
    all << root;
    for (int i = 0; i < root->childCount(); ++i)
        all << tree(root->child(i));
    return all;
}

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString name(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    testsupport::HeldFolder folder_;
    std::unique_ptr<forms::MessageInterceptor> interceptor_;
    QStringList messages_;
    std::unique_ptr<viewer::MainWindow> kestrune_;
    QPointer<creator::CreatorWindow> brindlemark_;

    // A window of either program by "program objectName", as the rows name them: both programs
    // have a Form1 and a Form2, told apart by the namespace of their classes.
    static QWidget* window(const QString& which) {
        const QStringList parts = which.split(u' ');
        const QLatin1String space(parts[0] == QLatin1String("Kestrune") ? "viewer::" : "creator::");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == parts[1] &&
                QLatin1String(w->metaObject()->className()).startsWith(space))
                return w;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.make());
        writeDocument(QStringLiteral("Data/Errand.tqd"), QStringLiteral("Errand walkthrough"));
        writeDocument(QStringLiteral("customquestlist.tqd"), QStringLiteral("Mine\nOther"));
        writeDocument(QStringLiteral("settings.tqd"), QStringLiteral("0"));
        interceptor_ = std::make_unique<forms::MessageInterceptor>(
            [this](const QString&, const QString& text) { messages_ << text; });
    }

    void cleanupTestCase() {
        interceptor_.reset();
        folder_.drop();
    }

    // Both programs with every window open.
    void init() {
        messages_.clear();
        kestrune_ = std::make_unique<viewer::MainWindow>();
        kestrune_->show();
        for (const char* command : {"o_mqs", "o_tsd", "o_Author", "o_findquest"})
            kestrune_->findChild<QAction*>(QLatin1String(command))->trigger();
        brindlemark_ = new creator::CreatorWindow;
        brindlemark_->show();
        brindlemark_->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        brindlemark_->findChild<QAction*>(QStringLiteral("o_Settings"))->trigger();
        QVERIFY(messages_.isEmpty());
    }

    void cleanup() {
        kestrune_.reset();
        delete brindlemark_.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        testsupport::flushDeletes();
    }

    void windowsAreWindowsNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("caption");
        const int window = QAccessible::Window, dialog = QAccessible::Dialog;
        QTest::newRow("Kestrune main")
            << "Kestrune Form1" << window << "Kestrune    |Current Quest: None|";
        QTest::newRow("maximized quest")
            << "Kestrune Form3" << window << "Kestrune    |Current Quest: None|";
        QTest::newRow("walkthrough")
            << "Kestrune frmDirections" << window << "Kestrune : Walkthrough";
        QTest::newRow("About") << "Kestrune Form2" << dialog << "About The Program";
        QTest::newRow("finder") << "Kestrune frmFindQuest" << dialog << "Kestrune : Find Quest";
        QTest::newRow("Brindlemark main")
            << "Brindlemark Form1" << window << "Brindlemark   --Release 2.1--";
        QTest::newRow("removal") << "Brindlemark frmQuestRemove" << dialog
                                 << "Custom Quest Removal";
        QTest::newRow("settings") << "Brindlemark Form2" << dialog << "Brindlemark Settings";
    }

    void windowsAreWindowsNamedByTheirCaptions() {
        QFETCH(QString, which);
        QFETCH(int, role);
        QFETCH(QString, caption);
        QWidget* w = window(which);
        QVERIFY2(w, qPrintable(which));
        QCOMPARE(w->windowTitle(), caption);
        QAccessibleInterface* iface = accessible(w);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), caption);
    }

    void kestruneNameFollowsTheCaption() {
        QListWidget* list = kestrune_->findChild<QListWidget*>(QStringLiteral("List1"));
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        const QString caption = QStringLiteral("Kestrune    |Current Quest: Errand|");
        QCOMPARE(kestrune_->windowTitle(), caption);
        QCOMPARE(name(kestrune_.get()), caption);
        // (The NameChanged event that goes with it reaches only a live accessibility bridge,
        // which neither the offscreen platform nor a bare X server has.)

        kestrune_->findChild<QAction*>(QStringLiteral("o_unloadq"))->trigger();
        QCOMPARE(name(kestrune_.get()), QStringLiteral("Kestrune    |Current Quest: None|"));
    }

    // Hidden fields and documents, the About window's texture and the frame lines are not in the
    // tree; the controls a user sees are.
    void treeHoldsWhatIsSeen_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("present");
        QTest::newRow("Kestrune main")
            << "Kestrune Form1" << QStringList{"Text4", "Text5", "Text6", "Line3"}
            << QStringList{"List1",    "Check1", "Label1", "Text1",
                           "Command1", "Text2",  "Text3",  "whitetheme"};
        QTest::newRow("About") << "Kestrune Form2"
                               << QStringList{"Image1", "Image2", "Image3", "Image4",
                                              "Image5", "Image6", "Image7"}
                               << QStringList{"Image8", "Label1", "Label2"};
        QTest::newRow("Brindlemark main")
            << "Brindlemark Form1"
            << QStringList{"RichTextBox3", "Line1", "Line2", "Line3", "Line4",
                           "Line5",        "Line6", "Line7", "Line8"}
            << QStringList{"Text1",    "RichTextBox1", "RichTextBox2",
                           "Command1", "Command2",     "Label2"};
        QTest::newRow("removal") << "Brindlemark frmQuestRemove"
                                 << QStringList{"Line1", "Line2", "Line3",
                                                "Line4", "Line5", "Line6"}
                                 << QStringList{"RichTextBox1", "Text1", "Command1", "Command2"};
        QTest::newRow("finder") << "Kestrune frmFindQuest" << QStringList{}
                                << QStringList{"lblFind",   "txtFind",  "lblIsland",
                                               "cboIsland", "lblCount", "lstResults"};
    }

    void treeHoldsWhatIsSeen() {
        QFETCH(QString, which);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, present);
        QWidget* w = window(which);
        QVERIFY(w);
        QStringList inTree;
        for (QAccessibleInterface* iface : tree(accessible(w)))
            if (iface->object())
                inTree << iface->object()->objectName();
        for (const QString& objectName : absent) {
            QVERIFY2(w->findChild<QWidget*>(objectName), qPrintable(objectName)); // it exists
            QVERIFY2(!inTree.contains(objectName), qPrintable(objectName));
        }
        for (const QString& objectName : present)
            QVERIFY2(inTree.contains(objectName), qPrintable(objectName));
    }

    // The pictures a screen reader meets have names of their own.
    void picturesHaveDistinctNames() {
        for (const char* which : {"Kestrune Form1", "Kestrune Form2"}) {
            QStringList names;
            for (QAccessibleInterface* iface : tree(accessible(window(QLatin1String(which))))) {
                auto* label = qobject_cast<QLabel*>(iface->object());
                if (label && !label->pixmap().isNull())
                    names << iface->text(QAccessible::Name);
            }
            QVERIFY2(!names.isEmpty(), which);
            for (const QString& n : names) {
                QVERIFY2(!n.isEmpty(), which);
                QCOMPARE(names.count(n), 1);
            }
        }
    }

    // A text control that a label names on screen has the label's text, without its colon, as
    // its name; so does a check box whose caption is a label beside it.
    void labelledControlsCarryTheirLabel_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::newRow("Kestrune list display") << "Kestrune Form1"
                                               << "Text3"
                                               << "Label8";
        QTest::newRow("Kestrune check box") << "Kestrune Form1"
                                            << "Check1"
                                            << "Label1";
        QTest::newRow("quest name") << "Brindlemark Form1"
                                    << "Text1"
                                    << "Label3";
        QTest::newRow("description") << "Brindlemark Form1"
                                     << "RichTextBox1"
                                     << "Label4";
        QTest::newRow("quest list") << "Brindlemark Form1"
                                    << "RichTextBox2"
                                    << "Label5";
        QTest::newRow("removal list") << "Brindlemark frmQuestRemove"
                                      << "RichTextBox1"
                                      << "Label5";
        QTest::newRow("removal name") << "Brindlemark frmQuestRemove"
                                      << "Text1"
                                      << "Label3";
        QTest::newRow("setting") << "Brindlemark Form2"
                                 << "Check1"
                                 << "Label1";
        QTest::newRow("finder's search box") << "Kestrune frmFindQuest"
                                             << "txtFind"
                                             << "lblFind";
    }

    void labelledControlsCarryTheirLabel() {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(QString, label);
        QWidget* w = window(which);
        QVERIFY(w);
        auto* c = w->findChild<QWidget*>(control);
        auto* l = w->findChild<QLabel*>(label);
        QVERIFY(c && l);
        QString expected = l->text().simplified();
        if (expected.endsWith(u':'))
            expected.chop(1);
        QCOMPARE(name(c), expected);
        // The label is tied to its control, so a reader can also tell the relation.
        QCOMPARE(l->buddy(), c);
    }

    // Every text control in every window has a name.
    void everyTextControlIsNamed() {
        for (const char* which : {"Kestrune Form1", "Kestrune Form3", "Kestrune frmFindQuest",
                                  "Brindlemark Form1", "Brindlemark frmQuestRemove"}) {
            int seen = 0;
            for (QAccessibleInterface* iface : tree(accessible(window(QLatin1String(which))))) {
                QObject* o = iface->object();
                if (qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) ||
                    qobject_cast<QPlainTextEdit*>(o)) {
                    ++seen;
                    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                             qPrintable(o->objectName()));
                }
            }
            QVERIFY2(seen > 0, which);
        }
    }

    void listEntriesSayWhatTheyAre() {
        QListWidget* list = kestrune_->findChild<QListWidget*>(QStringLiteral("List1"));
        QAccessibleInterface* iface = accessible(list);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        const QStringList entries = viewer::questCatalogue();
        QCOMPARE(table->rowCount(), int(entries.size()));
        int dividers = 0, blanks = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface* cell = table->cellAt(row, 0);
            QVERIFY(cell);
            QCOMPARE(cell->text(QAccessible::Name), entries[row]); // the exact text stays
            const QString description = cell->text(QAccessible::Description);
            switch (viewer::entryKind(entries[row])) {
            case viewer::EntryKind::Divider:
                ++dividers;
                QCOMPARE(description, entries[row].mid(5, entries[row].size() - 10) +
                                          QStringLiteral(": the quests of this island follow"));
                break;
            case viewer::EntryKind::Blank:
                ++blanks;
                QCOMPARE(description, QStringLiteral("Separator"));
                break;
            case viewer::EntryKind::Quest:
                QCOMPARE(description, QString());
                break;
            }
        }
        QCOMPARE(dividers, 4);
        QCOMPARE(blanks, 3);
        QCOMPARE(table->cellAt(24, 0)->text(QAccessible::Description),
                 QStringLiteral("Raven's Dust: the quests of this island follow"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
