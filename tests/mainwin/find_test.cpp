/*
 * Runs the Find command and checks which items it lists, the tab it adds and the text it marks in
 * the entries. A test queues the answer to the find window, and also the message when nothing
 * should match, before pressing the Find button. FindTest works on a file of four live items and a
 * deleted one whose matching texts sit in different fields. The parameterized tests look for texts
 * that run from one field into the next, where the padding between the fields counts, and for
 * letters beyond ASCII. The last test extends the search to the documents attached to an item.
 */
#include "damagedfile.h"
#include "mainwindowfixture.h"
#include "runsql.h"
#include "succeeded.h"

#include "storage/documents.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {
// Answers the find window with a text and the letter-case choice; returns what it offered.
std::shared_ptr<QString> answerFind(const QString& text, bool ignoreCase) {
    // The lambda fills this string when the window opens, long after the function has returned, so
    // both share its ownership. Callers must press Find before they read it.
    auto offered = std::make_shared<QString>();
    script().expectWindow("Find Matching Entries", [=](QDialog& d) {
        auto* entry = d.findChild<QLineEdit*>("FINDSTRING");
        *offered = entry->text();
        entry->setText(text);
        d.findChild<QCheckBox*>("IGNORECASE")->setChecked(ignoreCase);
        d.findChild<QPushButton*>("OK")->click();
        return d.result();
    });
    return offered;
}

class FindTest : public MainWindowTest {
protected:
    // Record 1 is the header, so the items are records 2 to 6: record 5 is the rug and record 6
    // the old lamp, whose last value marks it deleted. The rug gets "kitchen" in its history,
    // "zebra" and 1234 in its photo path, and a value of 123450 hundredths, which is 1234.50. The
    // file is closed before the window starts on it.
    void SetUp() override {
        writeItemFile("Items.trv", {{"Toaster", "Kitchen", "Pantry"},
                                    {"Atlas", "Books", "Study"},
                                    {"Kettle", "Appliances", "Kitchen"},
                                    {"Rug", "Decor", "Hall"},
                                    {"Old lamp", "Decor", "Attic", 1}});
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        EXPECT_TRUE(succeeded(file.get(5)));
        r.history = "Came from the kitchen of the old house";
        r.photoFile = "/photos/zebra-rug-1234.jpg";
        r.value = Amount::fromHundredths(123450);
        EXPECT_TRUE(succeeded(file.put()));
        EXPECT_TRUE(succeeded(file.get(6)));
        // A word that occurs nowhere else, so a find for it can only hit the deleted item.
        r.history = "only deleted: quokka";
        EXPECT_TRUE(succeeded(file.put()));
        file.close();
        rememberItemFile("Items.trv");
        start();
    }
    void find(const QString& text, bool ignoreCase = true) {
        answerFind(text, ignoreCase);
        press(Feq::FIND);
    }
    // The message comes after the find window has closed, so it is queued second. Its text is
    // checked too, because a failed read uses a message with the same title.
    void findNothing(const QString& text) {
        answerFind(text, true);
        script().expectMessage("Find Matching Item Entries");
        press(Feq::FIND);
        EXPECT_EQ(script().lastMessage().text, "No Matching Items Were Found");
    }
};

// Items that cannot be read are not items without the text: the failure is told.
TEST_F(FindTest, AFileThatCannotBeReadIsToldNotShownAsNothingFound) {
    // The damage comes after the check at the open, which would else find it first.
    awaitPageCheck();
    // Kept from before the damage, to show that the failed find adds no tab and removes none.
    const QStringList before = tabs();
    damageTheItemTable("Items.trv");
    answerFind("lamp", true);
    script().expectMessage("Find Matching Item Entries");
    press(Feq::FIND);
    EXPECT_TRUE(script().lastMessage().text.contains("Invalid Data File"))
        << script().lastMessage().text.toStdString();
    EXPECT_EQ(tabs(), before);
}

TEST_F(FindTest, IgnoringCaseFindsTheTextInAnyFieldUnderATabOfItsOwn) {
    find("kitchen");
    EXPECT_EQ(tabs().last(), "Has \"kitchen\"");
    EXPECT_EQ(window->sheet()->currentIndex(), tabs().size() - 1);
    // The three items match in different fields: the kettle by its room, the rug by its history
    // and the toaster by its category.
    EXPECT_EQ(rows(), (QStringList{"Kettle (Kitchen)", "Rug (Hall)", "Toaster (Pantry)"}));
    // When case is ignored the text is kept in upper case, and the next find window offers it that
    // way. The tab caption still shows it as it was typed.
    EXPECT_EQ(window->findText().trimmed(), "KITCHEN");
    EXPECT_FALSE(window->controlEnabled(Feq::SAVE));
    EXPECT_FALSE(window->controlEnabled(Feq::ZEPHUNDO));
    const auto offered = answerFind("rug", true);
    press(Feq::FIND);
    EXPECT_EQ(*offered, "KITCHEN");
    EXPECT_EQ(tabs().last(), "Has \"rug\"");
    EXPECT_EQ(rows(), QStringList{"Rug (Hall)"});
}

TEST_F(FindTest, WithLetterCaseTheTextMustMatchExactly) {
    find("kitchen", false);
    // The toaster and the kettle hold "Kitchen" with a capital; only the rug's history has it in
    // lower case.
    EXPECT_EQ(rows(), QStringList{"Rug (Hall)"});
}

TEST_F(FindTest, ADeletedVersionIsNeverFound) {
    findNothing("quokka");
    // Five tabs are ALL and the four categories of the live items, so no find tab was added.
    EXPECT_EQ(tabs().size(), 5);
}

TEST_F(FindTest, AMatchInThePhotoPathFindsTheItemAndMarksNothing) {
    find("zebra");
    EXPECT_EQ(rows(), QStringList{"Rug (Hall)"});
    // The step of two passes over the prompts, which lie between the entries. The match is in the
    // photo path, which has no entry among these, so none may have marked text.
    for (int control = Feq::MOV_TITLE; control <= Feq::MOV_LENDDATE; control += 2)
        EXPECT_FALSE(edit(control)->hasSelectedText()) << control;
}

TEST_F(FindTest, ValueDigitsAreNotFoundInThePackedValueButAreMarkedInItsText) {
    find("1234");
    // Found through the photo path; the value is marked at the digits of 1234.5.
    EXPECT_EQ(rows(), QStringList{"Rug (Hall)"});
    EXPECT_EQ(edit(Feq::MOV_VALUE)->selectionStart(), 0);
    EXPECT_EQ(edit(Feq::MOV_VALUE)->selectedText().size(), 4);
}

TEST_F(FindTest, AMatchInTheItemFieldIsMarkedThere) {
    find("oast");
    EXPECT_EQ(fieldText(Feq::MOV_TITLE), "Toaster");
    EXPECT_EQ(edit(Feq::MOV_TITLE)->selectedText(), "oast");
}

TEST_F(FindTest, AnyOtherTabRemovesTheFindTab) {
    find("kitchen");
    clickTab(0);
    EXPECT_EQ(tabs(), (QStringList{"ALL", "Appliances", "Books", "Decor", "Kitchen"}));
    // Four rows and not five, because the deleted lamp is not listed.
    EXPECT_EQ(rows().size(), 4);
    EXPECT_FALSE(window->findTabShown());
}

TEST_F(FindTest, AFindWithoutResultsOnACategoryTabKeepsItsList) {
    // Tabs count from 0 with ALL first, so 3 is Decor. It lists the rug alone, as the other item
    // of that category is deleted.
    clickTab(3);
    EXPECT_EQ(rows(), QStringList{"Rug (Hall)"});
    findNothing("nothing like this");
    EXPECT_EQ(rows(), QStringList{"Rug (Hall)"});
}

TEST_F(FindTest, AFindWithoutResultsFromTheFindTabRemovesIt) {
    find("kitchen");
    findNothing("nothing like this");
    // The find tab is gone only once the window has settled, so the tabs are counted after that.
    settle();
    EXPECT_EQ(tabs().size(), 5);
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(FindTest, AReloadRemovesTheFindTab) {
    find("kitchen");
    window->openInventory();
    settle();
    EXPECT_EQ(tabs().size(), 5);
    EXPECT_FALSE(window->findTabShown());
    EXPECT_EQ(rows().size(), 4);
}

// A find after a change of the file finds what the file holds then, however it changed.
TEST_F(FindTest, EachFindSeesTheFileAsItIsThen) {
    const QStringList before{"Kettle (Kitchen)", "Rug (Hall)", "Toaster (Pantry)"};
    find("kitchen");
    EXPECT_EQ(rows(), before);
    // Going back to the ALL tab first removes the last find tab, so the change starts from the
    // full list and the find that follows cannot show old rows. The steps build on one another:
    // each starts from the file the one before it left.
    const auto findsAfter = [&](const char* change, const std::function<void()>& act,
                                const QStringList& found) {
        clickTab(0);
        act();
        find("kitchen");
        EXPECT_EQ(rows(), found) << change;
    };
    const QStringList withAtlas{"Atlas (Kitchen)", "Kettle (Kitchen)", "Rug (Hall)",
                                "Toaster (Pantry)"};
    findsAfter(
        "save",
        [&] {
            // Rows count from 1, unlike tabs, so this is the atlas, the first by title. Its room
            // becomes "Kitchen" and makes it a fourth match.
            clickRow(1);
            typeInto(Feq::MOV_ARTIST, "Kitchen");
            press(Feq::SAVE);
        },
        withAtlas);
    findsAfter(
        "delete",
        [&] {
            clickRow(1);
            press(Feq::DELETE);
        },
        before);
    findsAfter(
        "undo", [&] { press(Feq::UNDO); }, withAtlas);
    const QStringList withoutRug{"Atlas (Kitchen)", "Kettle (Kitchen)", "Toaster (Pantry)"};
    // The change bypasses the window, which is not told of it. Emptying the contents column takes
    // the rug out of the result at the next find, so the search may not rely on texts gathered
    // earlier.
    findsAfter(
        "another connection",
        [&] { runSql("Items.trv", "UPDATE item SET contents = '' WHERE title = 'Rug'"); },
        withoutRug);
    findsAfter(
        "reload",
        [&] {
            // The word is put back behind the window's back, and this time the inventory is
            // reloaded before the find, so the rug has to turn up again.
            runSql("Items.trv", "UPDATE item SET contents = 'kitchen' WHERE title = 'Rug'");
            window->openInventory();
            settle();
        },
        withAtlas);
}

TEST_F(FindTest, CancelFindsNothing) {
    script().expectWindow("Find Matching Entries", [](QDialog& d) {
        d.findChild<QPushButton*>("CANCEL")->click();
        return d.result();
    });
    press(Feq::FIND);
    // Cancelling keeps no text for the next find and leaves the tabs alone.
    EXPECT_TRUE(window->findText().isBlank());
    EXPECT_EQ(tabs().size(), 5);
}

// The record holds a category of 78 characters and one of 75 before the room: two and
// five blanks of padding between "Decor" and "Hall".
struct AcrossFields {
    const char* text;
    // The rows expected, in title order; an empty list stands for the message that nothing was
    // found.
    QStringList found;
};

class FindAcrossFields : public MainWindowTest, public testing::WithParamInterface<AcrossFields> {};

TEST_P(FindAcrossFields, FindsTheBlanksBetweenFieldsAsTheRecordHoldsThem) {
    // The category is 80 characters wide. 73 and 5 make 78, which leaves two blanks before the
    // room; 70 and 5 make 75, which leaves five.
    startWith({{"Two", QString(73, 'x') + "Decor", "Hall"},
               {"Five", QString(70, 'y') + "Decor", "Hall"}});
    answerFind(GetParam().text, true);
    // The message is queued only when nothing should match, since a find with results shows none.
    if (GetParam().found.isEmpty())
        script().expectMessage("Find Matching Item Entries");
    press(Feq::FIND);
    const bool found = !GetParam().found.isEmpty();
    const QStringList all{"Five (Hall)", "Two (Hall)"};
    EXPECT_EQ(tabs().last().startsWith("Has "), found);
    // After a find without results the list still shows all items, so that is what is compared in
    // that case.
    EXPECT_EQ(rows(), found ? GetParam().found : all);
}

// The number of blanks must be exact when letters stand on both sides: one, three or six match
// neither item. "  hall" matches both, because the last two of five blanks are also two blanks.
INSTANTIATE_TEST_SUITE_P(Texts, FindAcrossFields,
                         testing::Values(AcrossFields{"decor  hall", {"Two (Hall)"}},
                                         AcrossFields{"decor hall", {}},
                                         AcrossFields{"decor     hall", {"Five (Hall)"}},
                                         AcrossFields{"decor      hall", {}},
                                         AcrossFields{"  hall", {"Five (Hall)", "Two (Hall)"}},
                                         AcrossFields{"r   hall", {}}));

// Letters beyond ASCII: the category of 78 characters ends in one, a long s and a dotless i
// are upper-cased to ASCII letters, an accented e is not.
struct BeyondAscii {
    // UTF-8 bytes, turned into a QString before they are typed into the window.
    const char* text;
    bool ignoreCase;
    QStringList found;
};

class FindBeyondAscii : public MainWindowTest, public testing::WithParamInterface<BeyondAscii> {};

TEST_P(FindBeyondAscii, MatchesLettersAsTheirUpperCaseDoes) {
    // The accented letter takes two bytes in UTF-8 but counts as one character: 73 and 5 are again
    // 78, so exactly two blanks follow the category.
    startWith({{"Two", QString(73, 'x') + QStringLiteral("D\u00e9cor"), "Hall"},
               {QStringLiteral("\u017fpoon"), "Kitchen", "Attic"},
               {QStringLiteral("D\u0131ning chair"), "Furniture", "Den"}});
    answerFind(QString::fromUtf8(GetParam().text), GetParam().ignoreCase);
    if (GetParam().found.isEmpty())
        script().expectMessage("Find Matching Item Entries");
    press(Feq::FIND);
    if (!GetParam().found.isEmpty())
        EXPECT_EQ(rows(), GetParam().found);
    else
        EXPECT_EQ(rows().size(), 3);
}

// The long s and the dotless i match "s" and "i" only when case is ignored, because their
// upper-case forms are the plain S and I. The upper case of the accented e keeps its accent, so
// "decor" does not find it. "spoon (attic" runs over the title and the room in parentheses, as the
// list shows them, so that line is searched as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindBeyondAscii,
    testing::Values(BeyondAscii{"cor  hall", true, {"Two (Hall)"}},
                    BeyondAscii{"cor   hall", true, {}},
                    BeyondAscii{"spoon", true, {QStringLiteral("\u017fpoon (Attic)")}},
                    BeyondAscii{"spoon", false, {}},
                    BeyondAscii{"spoon (attic", true, {QStringLiteral("\u017fpoon (Attic)")}},
                    BeyondAscii{"spoon (attic", false, {}},
                    BeyondAscii{"dining", true, {QStringLiteral("D\u0131ning chair (Den)")}},
                    BeyondAscii{"decor", true, {}}, BeyondAscii{"d\u00e9cor", true, {"Two (Hall)"}},
                    BeyondAscii{"D\u00e9cor", false, {"Two (Hall)"}}));
// A category of 80 characters fills its field: the room follows it with no blank between;
// a short one is padded with 75 blanks.
class FindAtFullWidth : public MainWindowTest, public testing::WithParamInterface<BeyondAscii> {};

TEST_P(FindAtFullWidth, FindsATextRunningFromAFullFieldIntoTheNext) {
    // 75 and 5 make the full 80, so "Decor" and "Hall" touch in the first item, while 75 blanks
    // part them in the second.
    startWith({{"Full", QString(75, 'z') + "Decor", "Hall"}, {"Short", "Decor", "Hall"}});
    answerFind(GetParam().text, GetParam().ignoreCase);
    if (GetParam().found.isEmpty())
        script().expectMessage("Find Matching Item Entries");
    press(Feq::FIND);
    const QStringList all{"Full (Hall)", "Short (Hall)"};
    EXPECT_EQ(rows(), GetParam().found.isEmpty() ? all : GetParam().found);
}

// With one or two blanks neither item matches: the full one has none there and the short one has
// 75. "decorHall" fails with case respected, because the record holds "DecorHall".
INSTANTIATE_TEST_SUITE_P(Texts, FindAtFullWidth,
                         testing::Values(BeyondAscii{"decorhall", true, {"Full (Hall)"}},
                                         BeyondAscii{"DecorHall", false, {"Full (Hall)"}},
                                         BeyondAscii{"decorHall", false, {}},
                                         BeyondAscii{"decor hall", true, {}},
                                         BeyondAscii{"decor  hall", true, {}},
                                         BeyondAscii{"zdecor", true, {"Full (Hall)"}}));
} // namespace

namespace {
// The evidence of an item is searched with it: its documents' names and notes.
TEST_F(MainWindowTest, FindMatchesTheNamesAndNotesOfTheItemsDocuments) {
    writeItemFile("Items.trv", {{"Toaster", "Kitchen", "Pantry"}, {"Atlas", "Books", "Study"}});
    {
        ItemRecord r;
        ItemFile file(r);
        file.setName("Items.trv");
        EXPECT_TRUE(succeeded(file.open()));
        // Stamps of their own, which name each item in the documents table.
        for (std::int64_t position : {2, 3}) {
            EXPECT_TRUE(succeeded(file.get(position)));
            r.createdDate = 90000;
            // Records 2 and 3 get the stamps {90000, 2} and {90000, 3}, so the document added
            // below under {90000, 3} belongs to the atlas and not to the toaster.
            r.createdTime = std::int32_t(position);
            EXPECT_TRUE(succeeded(file.put()));
        }
        QFile receipt("atlas-receipt.pdf");
        ASSERT_TRUE(receipt.open(QIODevice::WriteOnly));
        receipt.write("%PDF-1.4 receipt");
        receipt.close();
        Documents documents(file.file());
        std::vector<Document> added;
        ASSERT_EQ(documents.add({90000, 3}, {"atlas-receipt.pdf"}, &added), "");
        // The note is changed on the entry that add() returned and reaches the file only through
        // update().
        added.front().note = "Paid at Quillfeather Books";
        ASSERT_EQ(documents.update(added.front()), "");
        file.close();
    }
    rememberItemFile("Items.trv");
    start();
    // The first two texts occur only in the note, once with case ignored and once in its exact
    // case; the third is the document's name in capitals.
    const std::pair<const char*, bool> finds[] = {
        {"quillfeather", true}, {"Quillfeather", false}, {"ATLAS-RECEIPT", true}};
    for (const auto& [text, ignoreCase] : finds) {
        answerFind(text, ignoreCase);
        press(Feq::FIND);
        EXPECT_EQ(rows(), QStringList{"Atlas (Study)"}) << text;
    }
    // The note has a capital Q, so with case respected the lower-case text finds nothing: letter
    // case counts in documents as it does in fields.
    answerFind("quillfeather", false);
    script().expectMessage("Find Matching Item Entries");
    press(Feq::FIND);
    EXPECT_EQ(script().lastMessage().text, "No Matching Items Were Found");
}
} // namespace
