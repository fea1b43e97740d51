// Across the two programs: a quest written in Brindlemark's window is what Kestrune's quest logic
// loads by that name, and the list saved with it is the list Kestrune shows at its next start.

#include "tests/creator/CreatorFixture.h"

#include "viewer/QuestLoading.h"
#include "viewer/ViewerState.h"

using namespace creatortest;
using creator::CreatorWindow;

// Each row types a quest into Brindlemark's window and saves it, then reads it back through
// Kestrune's loading functions with a fresh ViewerState. Only the files written in the seeded
// folder connect the two halves.
class CreatorKestruneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(creator::kProgramName); }
    void createdQuestLoadsInKestrune_data();
    void createdQuestLoadsInKestrune();
};

void CreatorKestruneTest::createdQuestLoadsInKestrune_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "Goblin Hunt";
    // The leading blank must survive as typed in both programs, because Kestrune looks the quest
    // up by exactly the name it was given.
    QTest::newRow("apostrophe and blank in front kept") << " Balork's Revenge";
    // Windows refuses a name that ends in a blank (the store's name rules).
    if (questfiles::QuestDocumentStore::isUsableQuestName(QStringLiteral("Balork's Revenge ")))
        QTest::newRow("blank at the end kept") << "Balork's Revenge ";
}

void CreatorKestruneTest::createdQuestLoadsInKestrune() {
    QFETCH(QString, name);
    SeededFolder folder(QStringLiteral("Errand Helper"), QStringLiteral("0"));
    MessageLog messages;
    Owned<CreatorWindow> form = showCreatorWindow();

    child<QLineEdit>(form.get(), "Text1")->setText(name);
    auto* description = editor(form.get(), "RichTextBox1");
    description->setFocus();
    // The middle piece is typed with a style on, yet the questText compared below is plain, so
    // Kestrune receives the words without their formatting.
    typePieces(description, {{QStringLiteral("Find the ")},
                             {QStringLiteral("goblin chief"), Qt::Key_B},
                             {QStringLiteral(" near Lighthaven.")}});
    QTest::keyClick(description, Qt::Key_Return);
    // Braces and backslash are control characters in RTF, and the ampersand is special in HTML.
    // All of them must come back literally in questText.
    QTest::keyClicks(description, QStringLiteral("Reward: 500 gold & {a key}\\"));
    auto* list = editor(form.get(), "RichTextBox2");
    // The name goes on a new last line of the list, so the saved list reads "Errand Helper", a
    // break, then the name, which is what customListText must equal.
    list->moveCursor(QTextCursor::End);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClicks(list, name);
    child<QPushButton>(form.get(), "Command1")->click();
    QCOMPARE(messages.texts, QStringList{QStringLiteral("Your quest was successfully created!")});

    viewer::ViewerState kestrune;
    QStringList kestruneMessages;
    const viewer::MessageSink sink = [&](const QString& text) { kestruneMessages << text; };
    // Both loads report problems through the same sink, so the empty log checked next covers the
    // list and the quest together.
    viewer::loadCustomQuestList(kestrune, sink);
    viewer::loadCustomQuest(kestrune, name, sink);
    QCOMPARE(kestruneMessages, QStringList());
    QCOMPARE(kestrune.questText, QStringLiteral("Find the goblin chief near Lighthaven.\n"
                                                "Reward: 500 gold & {a key}\\"));
    QCOMPARE(kestrune.caption, viewer::customQuestCaption(name));
    QCOMPARE(kestrune.customListText, QStringLiteral("Errand Helper\n") + name);
}

QTEST_MAIN(CreatorKestruneTest)
#include "tst_creator_kestrune.moc"
